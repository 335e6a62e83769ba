// Adding and deleting words and parts in the edit grid, with renumbering,
// through the actions and the quick keys of the real window.
#include "EditGridHelpers.h"
#include "EditorFixture.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"

#include <QSignalSpy>

using namespace EditGrid;

// Drives StringGrid1 of the fixture's main window through ActionAddWord, ActionDelWord and the
// Ctrl shortcuts. Each slot reads the rows right after setting up the grid, then compares whole
// row texts after one operation.
class TestRows : public EditorFixture
{
    Q_OBJECT
private slots:
    void addWord_data();
    void addWord();
    void addWordOnBlankRowBelowLastWord();
    void deleteWordInTheMiddle_data();
    void deleteWordInTheMiddle();
    void deleteLastWordTakesBlankRowsAlong();
    void ctrlDeleteOnHeadRowDeletesWord();
    void ctrlDeleteOnPartRowDeletesRowOnly_data();
    void ctrlDeleteOnPartRowDeletesRowOnly();
    void deletePartOnBlankRow();
    void addPart_data();
    void addPart();
    void addPartBelowHeadRowKeepsFull();
    void addPartOnLastRow_data();
    void addPartOnLastRow();
    void addPartThenDeletePartRestoresRows();
    void deletedRowsDoNotComeBackOnGrowth_data();
    void deletedRowsDoNotComeBackOnGrowth();
    void noWordMeansNoAddOrDelete();
    void removingOnlyWordLeavesHeader();
    void headerAloneStillEdits();
    void headerAloneGrowsByWordCount();
    void headerAloneLoads();
    void addWordStopsAtMalformedNumber();
    void deleteWordStopsAtMalformedNumber();

private:
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // Shows the grid with focus, clicks the cell and checks that the current cell is that cell. If
    // the click lands elsewhere, a failure is recorded before any operation runs from the wrong
    // row.
    void focusAt(int column, int row);
};

void TestRows::focusAt(int column, int row)
{
    QVERIFY(showWithFocus(grid()));
    clickCell(grid(), column, row);
    QCOMPARE(grid()->row(), row);
    QCOMPARE(grid()->col(), column);
}

// Each data row says how Add Word is started and from which row. clickExpected says whether that
// path raises one cellClick: the part-row cases do, and Ctrl+Insert or Ctrl+Shift+Insert on a head
// row do not.
void TestRows::addWord_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<bool>("clickExpected");

    // 20 words, word 5 has three parts on rows 5 to 7.
    QTest::newRow("action, part row") << "action" << 6 << true;
    QTest::newRow("action, last part row") << "action" << 7 << true;
    QTest::newRow("Ctrl+Insert, part row") << "key" << 6 << true;
    // "editor" first opens the in-place editor with F2, so Ctrl+Insert is pressed while the editor
    // is open.
    QTest::newRow("Ctrl+Insert in editor, part row") << "editor" << 7 << true;
    QTest::newRow("Ctrl+Insert, head row") << "key" << 5 << false;
    QTest::newRow("Ctrl+Shift+Insert, head row") << "shift" << 5 << false;
}

void TestRows::addWord()
{
    QFETCH(QString, via);
    QFETCH(int, startRow);
    QFETCH(bool, clickExpected);

    // 20 words, two extra part rows of word 5 and the header give the 23 rows checked below.
    loadEdit(numberedWords(20, {{5, 3}}));
    // The old count is set by hand, so the check at the end shows that Add Word rewrote the panel.
    FormMain->StatusBar->setPanelText(1, QStringLiteral("Edit Language : Words = 20"));
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before.size(), 23);
    focusAt(ColString, startRow);
    if (via == QLatin1String("editor")) {
        pressKey(grid(), Qt::Key_F2);
        QVERIFY(grid()->editorMode());
    }

    // The spy starts after focusAt, so the click that placed the cursor is not counted.
    QSignalSpy clicks(grid(), &StringGrid::cellClick);
    if (via == QLatin1String("action"))
        FormMain->ActionAddWord->trigger();
    else if (via == QLatin1String("shift"))
        pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    else
        pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);

    const QList<QStringList> after = allRows(grid());
    QCOMPARE(after.size(), 24);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(after[row], before[row]);
    // Whether the cursor was on the head row or a part row of word 5, the new word goes above word
    // 5's head row and takes number 5. Its Item is the number less one in four hex digits, so 5
    // gives "0004".
    QCOMPARE(after[5], (QStringList{"5", "0004", "0x08", "0x08", "0x00", "New Word"}));
    // Each row from 6 on is the row one above it before. Part rows, with an empty Nro, move
    // unchanged; head rows move with Nro raised by one.
    for (int row = 6; row < 24; ++row) {
        const QStringList &moved = before[row - 1];
        if (moved[ColNro].isEmpty())
            QCOMPARE(after[row], moved);
        else
            QCOMPARE(after[row], withNumber(moved, moved[ColNro].toInt() + 1));
    }
    // Old word 20 ends on row 23 as word 21, and its Item follows: 21 less one is 20, which is
    // "0014" in hex.
    QCOMPARE(after[23][ColNro], QStringLiteral("21"));
    QCOMPARE(after[23][ColItem], QStringLiteral("0014"));

    QCOMPARE(FormMain->WordCount, 21);
    QCOMPARE(grid()->row(), 5);
    QCOMPARE(grid()->col(), int(ColString));
    // The new word's String cell is left open in the in-place editor, holding "New Word".
    QVERIFY(grid()->editorMode());
    QCOMPARE(grid()->inplaceEditor()->text(), QStringLiteral("New Word"));
    QCOMPARE(clicks.count(), clickExpected ? 1 : 0);
    QCOMPARE(FormMain->Edited, true);  // the table changed
    // The word count shows as soon as it changes.
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 21"));
    QVERIFY(prompter().shown.isEmpty());
}

void TestRows::addWordOnBlankRowBelowLastWord()
{
    // Three words leave the grid at 11 rows, with the rows below word 3 blank.
    loadEdit(numberedWords(3));
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before.size(), 11);
    // Row 8 is blank, yet the new word goes in at row 3, above word 3, because the blank rows
    // below a word count as part of it.
    focusAt(ColFont, 8);

    FormMain->ActionAddWord->trigger();

    const QList<QStringList> after = allRows(grid());
    QCOMPARE(after.size(), 12);
    QCOMPARE(after[2], before[2]);
    QCOMPARE(after[3], (QStringList{"3", "0002", "0x08", "0x08", "0x00", "New Word"}));
    QCOMPARE(after[4], withNumber(before[3], 4));
    // The blank rows all move down one and stay blank, seven of them both before and after.
    for (int row = 5; row < 12; ++row)
        QCOMPARE(after[row], QStringList(QList<QString>(GridColumnCount)));
    QCOMPARE(grid()->row(), 3);
    QCOMPARE(FormMain->WordCount, 4);
}

void TestRows::deleteWordInTheMiddle_data()
{
    // Each data row starts from a different row of word 3, head or part; the result must be the
    // same.
    QTest::addColumn<int>("startRow");
    QTest::newRow("head row") << 3;
    QTest::newRow("second part") << 4;
    QTest::newRow("third part") << 5;
}

void TestRows::deleteWordInTheMiddle()
{
    QFETCH(int, startRow);
    // Words 1 and 2 on rows 1 and 2, word 3 on rows 3 to 5, words 4 to 6 on
    // rows 6 to 8, blank rows 9 and 10.
    loadEdit(numberedWords(6, {{3, 3}}));
    FormMain->StatusBar->setPanelText(1, QStringLiteral("Edit Language : Words = 6"));
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before.size(), 11);
    focusAt(ColString, startRow);

    FormMain->ActionDelWord->trigger();

    // Removing word 3's three rows takes the grid from 11 rows to 8.
    const QList<QStringList> after = allRows(grid());
    QCOMPARE(after.size(), 8);
    QCOMPARE(after.mid(0, 3), before.mid(0, 3));
    // Words 4 to 6 move up from rows 6 to 8 to rows 3 to 5 and take the number of their new row,
    // so word 4 on row 6 becomes word 3 on row 3.
    for (int row = 3; row <= 5; ++row)
        QCOMPARE(after[row], withNumber(before[row + 3], row));
    // The two blank rows at the end move up unchanged.
    QCOMPARE(after.mid(6), before.mid(9));
    QCOMPARE(FormMain->WordCount, 5);
    QCOMPARE(FormMain->Edited, true);  // the table changed
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 5"));
    // Delete Word does not set the current row itself.
    QCOMPARE(grid()->row(), startRow);
    QVERIFY(prompter().shown.isEmpty());
}

void TestRows::deleteLastWordTakesBlankRowsAlong()
{
    loadEdit(numberedWords(6, {{3, 3}}));
    const QList<QStringList> before = allRows(grid());
    focusAt(ColString, 9);  // a blank row: it belongs to word 6

    FormMain->ActionDelWord->trigger();

    // Word 6's head row and both blank rows go, leaving the first 8 rows exactly as they were.
    QCOMPARE(allRows(grid()), before.mid(0, 8));
    // GetItemRow finds word 5 on row 7 and reports -1 for word 6, which no row holds any more.
    QCOMPARE(FormMain->GetItemRow(grid(), 5), 7);
    QCOMPARE(FormMain->GetItemRow(grid(), 6), -1);
    QCOMPARE(FormMain->WordCount, 5);
    // The current row went with the rows below it.
    QCOMPARE(grid()->row(), 7);
}

void TestRows::ctrlDeleteOnHeadRowDeletesWord()
{
    // The same load and Ctrl+Delete run once with the editor closed and once with it open. Each
    // pass reloads, so the second pass does not see the first pass's deletion.
    for (const bool editorOpen : {false, true}) {
        loadEdit(numberedWords(6, {{3, 3}}));
        const QList<QStringList> before = allRows(grid());
        focusAt(ColString, 3);
        if (editorOpen)
            pressKey(grid(), Qt::Key_F2);
        QCOMPARE(grid()->editorMode(), editorOpen);

        pressKey(grid(), Qt::Key_Delete, Qt::ControlModifier);

        // On a head row, Ctrl+Delete gives the same rows as Delete Word: all of word 3 goes, and
        // words 4 to 6 are renumbered.
        QList<QStringList> expected = before.mid(0, 3);
        for (int row = 3; row <= 5; ++row)
            expected << withNumber(before[row + 3], row);
        expected << before.mid(9);
        QCOMPARE(allRows(grid()), expected);
        QCOMPARE(FormMain->WordCount, 5);
        QVERIFY(prompter().shown.isEmpty());
    }
}

void TestRows::ctrlDeleteOnPartRowDeletesRowOnly_data()
{
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("grid, Ctrl") << false << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("editor, Ctrl") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
    // Adding Alt to Ctrl still counts as Ctrl+Delete here.
    QTest::newRow("grid, Ctrl+Alt")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier);
}

void TestRows::ctrlDeleteOnPartRowDeletesRowOnly()
{
    QFETCH(bool, editorOpen);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    loadEdit(numberedWords(6, {{3, 3}}));
    const QList<QStringList> before = allRows(grid());
    // Row 4 is the second row of word 3, a part row.
    focusAt(ColString, 4);
    if (editorOpen)
        pressKey(grid(), Qt::Key_F2);
    QCOMPARE(grid()->editorMode(), editorOpen);

    pressKey(grid(), Qt::Key_Delete, modifiers);

    // Only row 4 goes; word 3's other rows and everything below move up without any number
    // changing.
    QList<QStringList> expected = before;
    expected.removeAt(4);
    QCOMPARE(allRows(grid()), expected);
    // The word keeps its Full; numbers and the word count stay.
    QCOMPARE(grid()->cells(ColFull, 3), before[3][ColFull]);
    QCOMPARE(FormMain->WordCount, 6);
    // The cursor keeps row 4, which now holds word 3's third row.
    QCOMPARE(grid()->row(), 4);
}

void TestRows::deletePartOnBlankRow()
{
    loadEdit(numberedWords(3));
    const QList<QStringList> before = allRows(grid());
    // Row 6 is one of the blank rows below word 3.
    focusAt(ColFont, 6);

    pressKey(grid(), Qt::Key_Delete, Qt::ControlModifier);

    // Ctrl+Delete removes the blank row as it would a part row, taking the grid from 11 rows to 10
    // without touching any word.
    QCOMPARE(grid()->rowCount(), 10);
    QCOMPARE(allRows(grid()), before.mid(0, 10));
    QCOMPARE(FormMain->WordCount, 3);
}

void TestRows::addPart_data()
{
    QTest::addColumn<bool>("editorOpen");
    // The key is stored as an int and cast back to Qt::Key before it is pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("closed, Ctrl+Enter") << false << int(Qt::Key_Return) << ctrl;
    QTest::newRow("open, Ctrl+Enter") << true << int(Qt::Key_Return) << ctrl;
    QTest::newRow("closed, Ctrl+Shift+Enter")
            << false << int(Qt::Key_Return) << (ctrl | Qt::ShiftModifier);
    QTest::newRow("open, Ctrl+Shift+Enter")
            << true << int(Qt::Key_Return) << (ctrl | Qt::ShiftModifier);
    QTest::newRow("open, Ctrl+Alt+Enter") << true << int(Qt::Key_Return) << (ctrl | Qt::AltModifier);
    // The keypad Enter key comes with KeypadModifier, as a press on a real keypad would.
    QTest::newRow("closed, Ctrl+keypad Enter")
            << false << int(Qt::Key_Enter) << (ctrl | Qt::KeypadModifier);
}

void TestRows::addPart()
{
    QFETCH(bool, editorOpen);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // Word 2 holds rows 2 and 3.
    loadEdit(numberedWords(5, {{2, 2}}));
    const QList<QStringList> before = allRows(grid());
    // The cursor starts on word 2's head row. The new part goes directly below it, ahead of word
    // 2's existing part on row 3.
    focusAt(ColString, 2);
    if (editorOpen)
        pressKey(grid(), Qt::Key_F2);
    QCOMPARE(grid()->editorMode(), editorOpen);
    QSignalSpy clicks(grid(), &StringGrid::cellClick);

    pressKey(grid(), Qt::Key(key), modifiers);

    QList<QStringList> expected = before;
    // A new part row has no Nro, Item or Full, so it adds no word and renumbers nothing; its Font
    // is "0x00".
    expected.insert(3, QStringList{"", "", "", "0x08", "0x00", "New Part"});
    QCOMPARE(allRows(grid()), expected);
    QCOMPARE(grid()->row(), 3);
    QCOMPARE(grid()->col(), int(ColString));
    // The editor ends opposite to how the key found it.
    QCOMPARE(grid()->editorMode(), !editorOpen);
    if (!editorOpen) {
        QCOMPARE(grid()->inplaceEditor()->text(), QStringLiteral("New Part"));
        QCOMPARE(QApplication::focusWidget(), grid()->inplaceEditor());
    } else {
        QCOMPARE(QApplication::focusWidget(), grid());
    }
    // One click event, raised inside the key handler while the new row held
    // only its Font cell.
    QCOMPARE(clicks.count(), 1);
    // The Old values are what the click saw on the new row: only its Font cell, "0x00", was set,
    // so the others read empty.
    QCOMPARE(FormMain->OldWordLen, QString());
    QCOMPARE(FormMain->OldFont, QStringLiteral("0x00"));
    QCOMPARE(FormMain->OldString, QString());
    QVERIFY(grid()->editingOption());
    // The word count stays at 5 because a part row carries no number.
    QCOMPARE(FormMain->WordCount, 5);
    QCOMPARE(FormMain->Edited, true);  // the table changed
}

void TestRows::addPartBelowHeadRowKeepsFull()
{
    loadEdit(numberedWords(3));
    // Word 1 is a single row with Full "0x03".
    focusAt(ColFont, 1);
    QCOMPARE(grid()->cells(ColFull, 1), QStringLiteral("0x03"));

    pressKey(grid(), Qt::Key_Return, Qt::ControlModifier);

    QCOMPARE(rowTexts(grid(), 2), (QStringList{"", "", "", "0x08", "0x00", "New Part"}));
    // GetRowNumber places the new row 2 in word 1.
    QCOMPARE(FormMain->GetRowNumber(grid(), 2), 1);
    // GetFullLength gives 11, the 0x03 of the head row plus the 0x08 of the new part, while the
    // Full cell itself stays "0x03".
    QCOMPARE(FormMain->GetFullLength(grid(), 1), 11);
    QCOMPARE(grid()->cells(ColFull, 1), QStringLiteral("0x03"));
    // Word 2, moved to row 3, keeps Nro "2", since adding a part renumbers nothing.
    QCOMPARE(grid()->cells(ColNro, 3), QStringLiteral("2"));
}

void TestRows::addPartOnLastRow_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("lastWord");
    // Three words leave blank rows at the end of the 11 rows; twelve words fill rows 1 to 12 with
    // no blank row.
    QTest::newRow("blank rows below the last word") << 3 << 3;
    QTest::newRow("last word on the last row") << 12 << 12;
}

void TestRows::addPartOnLastRow()
{
    QFETCH(int, words);
    QFETCH(int, lastWord);

    loadEdit(numberedWords(words));
    const QList<QStringList> before = allRows(grid());
    // In the first case the last row is blank row 10, which belongs to word 3; in the second it is
    // word 12's head row.
    const int last = grid()->rowCount() - 1;
    focusAt(ColString, last);

    pressKey(grid(), Qt::Key_Return, Qt::ControlModifier);

    QList<QStringList> expected = before;
    // The part is appended as a new last row rather than inserted, and it joins the last word.
    expected << QStringList{"", "", "", "0x08", "0x00", "New Part"};
    QCOMPARE(allRows(grid()), expected);
    QCOMPARE(grid()->row(), last + 1);
    QCOMPARE(FormMain->GetRowNumber(grid(), last + 1), lastWord);
}

void TestRows::addPartThenDeletePartRestoresRows()
{
    loadEdit(numberedWords(12, {{2, 2}}));
    const QList<QStringList> before = allRows(grid());
    focusAt(ColString, 2);

    // Ctrl+Enter on word 2's head row adds a part at row 3 and leaves the cursor there with the
    // editor open, so Ctrl+Delete then removes that same row.
    pressKey(grid(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(grid()->row(), 3);
    QVERIFY(grid()->editorMode());
    pressKey(grid(), Qt::Key_Delete, Qt::ControlModifier);

    QCOMPARE(allRows(grid()), before);
    // Nothing of the removed row waits past the end.
    grid()->setRowCount(before.size() + 1);
    QCOMPARE(rowTexts(grid(), before.size()), QStringList(QList<QString>(GridColumnCount)));
}

void TestRows::deletedRowsDoNotComeBackOnGrowth_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("removed");
    // removed is the number of rows each operation takes away.
    QTest::newRow("Delete Word of three rows") << "word" << 3;
    QTest::newRow("Delete Part") << "part" << 1;
    QTest::newRow("DeleteRow renumbering") << "renumber" << 1;
    QTest::newRow("DeleteRow of the last row") << "last" << 1;
}

void TestRows::deletedRowsDoNotComeBackOnGrowth()
{
    QFETCH(QString, operation);
    QFETCH(int, removed);

    // 12 words, word 3 on rows 3 to 5: no blank row at the end.
    loadEdit(numberedWords(12, {{3, 3}}));
    const int rows = grid()->rowCount();
    // 12 words, the two extra rows of word 3 and the header make 15, filling the grid to its last
    // row.
    QCOMPARE(rows, 15);
    // Delete Word starts from row 4, a part row of word 3; the others start from row 5.
    focusAt(ColString, operation == QLatin1String("word") ? 4 : 5);

    // "word" deletes word 3's three rows, "part" removes row 5 with Ctrl+Delete, "renumber" calls
    // DeleteRow on row 6 with renumbering, and "last" calls DeleteRow on the last row without it.
    if (operation == QLatin1String("word"))
        FormMain->ActionDelWord->trigger();
    else if (operation == QLatin1String("part"))
        pressKey(grid(), Qt::Key_Delete, Qt::ControlModifier);
    else if (operation == QLatin1String("renumber"))
        FormMain->DeleteRow(grid(), 6, true);
    else
        FormMain->DeleteRow(grid(), rows - 1, false);
    QCOMPARE(grid()->rowCount(), rows - removed);
    const QList<QStringList> kept = allRows(grid());

    // The grid grows two rows past its starting size, so the rows freed by the delete and two rows
    // never used both come back into view.
    grid()->setRowCount(rows + 2);
    QCOMPARE(allRows(grid()).mid(0, rows - removed), kept);
    // Every row from the first freed one to the new end must be blank.
    for (int row = rows - removed; row < rows + 2; ++row)
        QCOMPARE(rowTexts(grid(), row), QStringList(QList<QString>(GridColumnCount)));
}

void TestRows::noWordMeansNoAddOrDelete()
{
    // enableEditing without a load leaves WordCount at 0. The grid's rows, whatever they hold, are
    // taken as the expected result.
    FormMain->enableEditing();
    const QList<QStringList> before = allRows(grid());
    focusAt(ColString, 4);

    // Add Word, Ctrl+Insert and Delete Word must each leave every row as it was and show no prompt
    // when there are no words.
    FormMain->ActionAddWord->trigger();
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);
    FormMain->ActionDelWord->trigger();

    QCOMPARE(allRows(grid()), before);
    QCOMPARE(FormMain->WordCount, 0);
    QVERIFY(prompter().shown.isEmpty());
}

void TestRows::removingOnlyWordLeavesHeader()
{
    // One word of two rows: "Only" on row 1 and its part "Word" on row 2.
    loadEdit({partsWord({"Only", "Word"})});
    focusAt(ColString, 2);

    // Delete Word from the part row removes both rows of the word.
    FormMain->ActionDelWord->trigger();

    // The grid counts the header as a row while the model holds none, so only the header is left.
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(grid()->gridModel()->rowCount(), 0);
    // The header labels read back both through rowTexts for row 0 and through headerData for the
    // String column.
    QCOMPARE(rowTexts(grid(), 0), (QStringList{"Nro", "Item", "Full", "Word", "Font", "Word String"}));
    QCOMPARE(grid()->model()->headerData(ColString, Qt::Horizontal).toString(),
             QStringLiteral("Word String"));
    QCOMPARE(FormMain->WordCount, 0);
    QVERIFY(!grid()->editorMode());
    QVERIFY(prompter().shown.isEmpty());
    // Pending events run while only the header is left, so anything they do with the removed rows
    // happens inside this test.
    QApplication::processEvents();
}

void TestRows::headerAloneStillEdits()
{
    loadDefault(numberedWords(3));
    loadEdit({partsWord({"Only"})});
    focusAt(ColString, 1);
    // Deleting the only word leaves just the header.
    FormMain->ActionDelWord->trigger();
    QCOMPARE(grid()->rowCount(), 1);

    // Every path that adds or deletes runs on the bare header: both actions, Ctrl with Insert,
    // Return, Delete and Escape, typing in the in-place editor, a click on the other grid, and
    // both click handlers called with no sender.
    FormMain->ActionAddWord->trigger();
    FormMain->ActionDelWord->trigger();
    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Escape})
        pressKey(grid(), key, Qt::ControlModifier);
    pressKey(grid(), Qt::Key_F2);
    QTest::keyClicks(grid(), QStringLiteral("ab"));
    clickCell(FormMain->StringGridEng, ColFont, 2);
    FormMain->StringGrid1Click(nullptr);
    FormMain->StringGridEngClick(nullptr);

    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(FormMain->WordCount, 0);
    QVERIFY(prompter().shown.isEmpty());
    // Nothing was written past the header either.
    grid()->setRowCount(4);
    for (int row = 1; row < 4; ++row)
        QCOMPARE(rowTexts(grid(), row), QStringList(QList<QString>(GridColumnCount)));
}

void TestRows::headerAloneGrowsByWordCount()
{
    loadEdit({partsWord({"Only"})});
    focusAt(ColString, 1);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(grid()->rowCount(), 1);

    // ApplyCount(2) grows the bare header into two words, on rows 1 and 2.
    FormSetItems->ApplyCount(2);

    QCOMPARE(FormMain->WordCount, 2);
    QCOMPARE(FormMain->GetItemRow(grid(), 1), 1);
    QCOMPARE(FormMain->GetItemRow(grid(), 2), 2);
    clickCell(grid(), ColString, 2);
    // Adding on row 2 inserts a new word 2 with Item "0001" and moves the old word 2 to row 3 as
    // word 3.
    FormMain->ActionAddWord->trigger();
    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x08", "0x08", "0x00", "New Word"}));
    QCOMPARE(grid()->cells(ColNro, 3), QStringLiteral("3"));
}

void TestRows::headerAloneLoads()
{
    loadEdit({partsWord({"Only"})});
    focusAt(ColString, 1);
    FormMain->ActionDelWord->trigger();
    QCOMPARE(grid()->rowCount(), 1);

    // The file is written from the same rows that numberedWords(3) gives, so opening it must fill
    // the grid as a load of three words does, with 11 rows.
    const QString path = Fixtures::writeTempFile(
            QStringLiteral("three.vkl"), Fixtures::fileBytes(numberedWords(3)));
    FormMain->openEditFile(path);

    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(grid()->rowCount(), 11);
    QCOMPARE(rowTexts(grid(), 3), (QStringList{"3", "0002", "0x03", "0x03", "0x00", "W3a"}));
    // Adding on row 2 pushes words 2 and 3 down, so the old word 3 ends on row 4 as word 4.
    clickCell(grid(), ColString, 2);
    FormMain->ActionAddWord->trigger();
    QCOMPARE(FormMain->WordCount, 4);
    QCOMPARE(grid()->cells(ColNro, 4), QStringLiteral("4"));
}

void TestRows::addWordStopsAtMalformedNumber()
{
    loadEdit(numberedWords(10));
    // Row 7's Nro "7a" cannot be read as a number.
    grid()->setCells(ColNro, 7, QStringLiteral("7a"));
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before.size(), 11);
    focusAt(ColString, 3);

    // Ctrl+Insert on row 3 has to move rows 3 to 10 down and renumber them.
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);

    // The malformed number raises one error box and no other prompt.
    QCOMPARE(prompter().messages(), QStringList{"Error in item numbers !"});
    QCOMPARE(prompter().shown.first().kind, FakePrompter::Shown::ErrorBox);
    // Rows are copied from the bottom up; the copy of the malformed row
    // stops the move. The row count was raised first.
    const QList<QStringList> after = allRows(grid());
    QCOMPARE(after.size(), 12);
    QCOMPARE(after.mid(0, 8), before.mid(0, 8));
    // Row 8 holds the copy of the malformed row 7, not renumbered. The move stopped there, so row
    // 7 still holds the original too.
    QCOMPARE(after[8], before[7]);
    // Rows 9 to 11 were moved before the stop and took the number of their new row, so words 8 to
    // 10 became 9 to 11.
    for (int row = 9; row <= 11; ++row)
        QCOMPARE(after[row], withNumber(before[row - 1], row));
    // The new word's cells were not reached; the word count follows the
    // head rows the grid now shows, the malformed one's copy among them.
    QCOMPARE(FormMain->WordCount, 11);
    QCOMPARE(FormMain->Edited, true);
    // Row 3 still holds word 3, because the new word's cells were never written.
    QCOMPARE(after[3], before[3]);
    // Drawing and the store's update state are restored even though the move stopped early.
    QVERIFY(grid()->viewport()->updatesEnabled());
    QVERIFY(!grid()->store().isUpdating());
}

void TestRows::deleteWordStopsAtMalformedNumber()
{
    // Word 3 on rows 3 and 4; word 7's head row is row 8.
    loadEdit(numberedWords(10, {{3, 2}}));
    // Word 7's head row, row 8, gets the unreadable Nro "7a".
    grid()->setCells(ColNro, 8, QStringLiteral("7a"));
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before.size(), 12);
    focusAt(ColString, 3);

    FormMain->ActionDelWord->trigger();

    QCOMPARE(prompter().messages(), QStringList{"Error in item numbers !"});
    // The part row went; the head row's move stopped at the malformed row,
    // before the row count was lowered.
    QList<QStringList> expected = before.mid(0, 3);
    // Words 4 to 6, from rows 5 to 7, end up on rows 3 to 5 with numbers 3 to 5.
    for (int row = 3; row <= 5; ++row)
        expected << withNumber(before[row + 2], row);
    // The malformed row appears twice, on rows 6 and 7, followed by the old rows 9 to 11
    // unchanged, 11 rows in all.
    expected << before[8] << before[8] << before.mid(9);
    QCOMPARE(allRows(grid()), expected);
    // Ten head rows remain: rows 1 to 5, both copies of "7a", and the last three rows.
    QCOMPARE(FormMain->WordCount, 10);
    QVERIFY(grid()->viewport()->updatesEnabled());
    QVERIFY(!grid()->store().isUpdating());
}

QTEST_MAIN(TestRows)
#include "test_rows.moc"
