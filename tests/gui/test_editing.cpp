// Typing into the edit grid: lengths worked out from the letters, texts cut
// back, the saved row texts and Esc, the editing switch by column and the
// pop-up menu kept away from an open editor. Driven by real keys and clicks.
#include "CellText.h"
#include "EditGridHelpers.h"
#include "EditorFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

using namespace EditGrid;

// Each slot loads words through the fixture, puts focus on a cell of the edit grid and checks its
// cell texts and FormMain's saved texts and flags.
class TestEditing : public EditorFixture
{
    Q_OBJECT
private slots:
    void typingWorksOutLengths();
    void typedLetterReplacesClosedCell();
    void wordStringRules_data();
    void wordStringRules();
    void sixtyFirstTypedLetter();
    void typingPastAnEscapeAtTheLimitDropsIt();
    void numberCellsKeepFourCharacters_data();
    void numberCellsKeepFourCharacters();
    void emptyingWordString_data();
    void emptyingWordString();
    void fullOfThreeDigits();
    void escRestoresWordString();
    void escRestoresFontOnly();
    void escInWordColumnChangesNothing();
    void escWithoutEditorChangesNothing();
    void addWordOnHeadRowKeepsSavedTexts();
    void editingSwitchByColumn_data();
    void editingSwitchByColumn();
    void rightClickWhileEditingShowsNoMenu();
    void everyEditEventRaisesEdited();
    void keysNeedFocusOrEditor();

private:
    // The edit grid, as opposed to StringGridEng, the default grid.
    StringGrid *grid() const { return FormMain->StringGrid1; }
    // The grid's editor, which the tests use only while editorMode() is true.
    QLineEdit *editor() const { return grid()->inplaceEditor(); }
    void focusAt(int column, int row);
    void openEditor();
    void replaceEditorText(const QString &text);
};

// Clicks the cell and then checks that the grid's current cell really moved there.
void TestEditing::focusAt(int column, int row)
{
    QVERIFY(showWithFocus(grid()));
    clickCell(grid(), column, row);
    QCOMPARE(grid()->row(), row);
    QCOMPARE(grid()->col(), column);
}

// F2 opens the editor on the current cell and moves keyboard focus into it.
void TestEditing::openEditor()
{
    pressKey(grid(), Qt::Key_F2);
    QVERIFY(grid()->editorMode());
    QCOMPARE(QApplication::focusWidget(), editor());
}

// Selects the whole text and pastes 'text' over it: one edit event.
void TestEditing::replaceEditorText(const QString &text)
{
    // Through the clipboard, the whole replacement arrives as one paste, not one event per letter.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
}

void TestEditing::typingWorksOutLengths()
{
    // Word 2 has parts "Menu" and "abc", so its head row 2 has a Full of 4 + 3 = 7.
    loadEdit({partsWord({"W1"}), partsWord({"Menu", "abc"}), partsWord({"W3"})});
    grid()->setCells(ColFont, 3, QStringLiteral("0x03"));
    focusAt(ColString, 3);
    // The click saved the cell's Font in OldFont, and nothing counts as edited yet.
    QCOMPARE(FormMain->OldFont, QStringLiteral("0x03"));
    QCOMPARE(FormMain->Edited, false);
    openEditor();

    // "abcde" has 5 letters, so Word becomes 0x05 and Full on head row 2 becomes 4 + 5 = 9, while
    // Font is left alone.
    QTest::keyClicks(editor(), QStringLiteral("de"));

    QCOMPARE(grid()->cells(ColString, 3), QStringLiteral("abcde"));
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x05"));
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x09"));
    QCOMPARE(grid()->cells(ColFont, 3), QStringLiteral("0x03"));
    QCOMPARE(FormMain->Edited, true);

    // Three backspaces leave "ab": Word 0x02 and Full 4 + 2 = 6.
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x02"));
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x06"));
    // Single-part words above and below keep a Full of 0x02.
    QCOMPARE(grid()->cells(ColFull, 1), QStringLiteral("0x02"));
    QCOMPARE(grid()->cells(ColFull, 4), QStringLiteral("0x02"));
}

void TestEditing::typedLetterReplacesClosedCell()
{
    // Row 2 holds word "0001" with the text "W2a".
    loadEdit(numberedWords(3));
    focusAt(ColString, 2);
    QVERIFY(!grid()->editorMode());

    // Keys go where the focus is: the first opens the editor.
    for (const QChar c : QStringLiteral("Next"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());

    // The first key opened the editor with its own letter in place of "W2a", and the later keys
    // went into the editor.
    QVERIFY(grid()->editorMode());
    QCOMPARE(editor()->text(), QStringLiteral("Next"));
    // Columns run: row, word number, Full, Word, Font, Word String; "Next" has 4 letters, so Full
    // and Word are both 0x04.
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x04", "0x04", "0x00", "Next"}));
}

void TestEditing::wordStringRules_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("word");

    // Strings of 56 to 60 letters, for cases at the 60-letter limit.
    const QString a56(56, QLatin1Char('a'));
    const QString a57(57, QLatin1Char('a'));
    const QString a58(58, QLatin1Char('a'));
    const QString a59(59, QLatin1Char('a'));
    const QString a60(60, QLatin1Char('a'));
    // The row starts as "Menu", Word 0x04: a cut leaves that Word.
    QTest::newRow("Next") << "Next" << "Next" << "0x04";
    // A \x code with two hex digits counts as one letter: two codes give 0x02.
    QTest::newRow("two codes") << "\\x41\\x42" << "\\x41\\x42" << "0x02";
    // A \x without digits counts as no letter.
    QTest::newRow("bare codes") << "\\x\\x" << "\\x\\x" << "0x00";
    QTest::newRow("bar") << "A|B" << "A|B" << "0x03";
    // An x that does not follow a backslash, and a backslash at the very end, each count as one
    // letter.
    QTest::newRow("x is a letter") << "xx\\" << "xx\\" << "0x03";
    // 60 letters fit exactly: Word 0x3C.
    QTest::newRow("60 letters") << a60 << a60 << "0x3C";
    // 56 + one code + 3 = 60 letters, so the text stays.
    QTest::newRow("60 with a code") << a56 + "\\x41bcd" << a56 + "\\x41bcd" << "0x3C";
    // 61 letters: the text is cut back to its first 60 characters, and Word stays 0x04.
    QTest::newRow("61 letters") << a60 + "b" << a60 << "0x04";
    // The first 60 characters end in "\x" of the code, so the broken code is dropped as well,
    // leaving the 58 letters.
    QTest::newRow("code inside the cut, 58") << a58 + "\\x41bcd" << a58 << "0x04";
    // The first 60 characters end in "\x4", so the broken code goes, leaving the 57 letters.
    QTest::newRow("code inside the cut, 57") << a57 + "\\x41bcd" << a57 << "0x04";
    // The first 60 characters end in "\", which is dropped.
    QTest::newRow("backslash last of the cut") << a59 + "\\x41bc" << a59 << "0x04";
    // 56 + 1 + 4 = 61 letters; the first 60 characters end just after "\x41", so the whole code
    // stays.
    QTest::newRow("code just inside") << a56 + "\\x41bcde" << a56 + "\\x41" << "0x04";
    // The first 60 characters are all letters, so the code after them goes.
    QTest::newRow("code past the cut") << a60 + "\\x41" << a60 << "0x04";
}

void TestEditing::wordStringRules()
{
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, word);

    loadEdit({partsWord({"W1"}), partsWord({"Menu", "xy"})});
    focusAt(ColString, 2);
    openEditor();

    replaceEditorText(pasted);

    QCOMPARE(grid()->cells(ColString, 2), cell);
    QCOMPARE(grid()->cells(ColWord, 2), word);
    const bool cut = cell != pasted;
    // Part "xy" adds 2 letters, and a cut leaves Word at 0x04, so Full stays 4 + 2 = 6; otherwise
    // Full is the pasted text's letters plus 2.
    QCOMPARE(grid()->cells(ColFull, 2),
             cut ? QStringLiteral("0x06") : CellText::hexForm(quint32(CellText::partLength(cell) + 2)));
    QVERIFY(grid()->editorMode());
    QCOMPARE(editor()->text(), cell);
    QCOMPARE(FormMain->Edited, true);
    if (cut) {
        // What a cut leaves can be saved.
        QByteArray letters;
        // The cut text must encode without an error to at most 60 bytes.
        QCOMPARE(CellText::textToLetters(cell, &letters), CellText::EncodeError::None);
        QVERIFY(letters.size() <= 60);
    }
}

void TestEditing::sixtyFirstTypedLetter()
{
    // A word of one part with exactly 60 letters.
    const QString a60(60, QLatin1Char('a'));
    loadEdit({partsWord({a60}), partsWord({"W2"})});
    focusAt(ColString, 1);
    openEditor();

    // A 61st letter is cut off at once: the cell and Word stay as they were.
    QTest::keyClick(editor(), Qt::Key_B);

    QCOMPARE(grid()->cells(ColString, 1), a60);
    QCOMPARE(grid()->cells(ColWord, 1), QStringLiteral("0x3C"));
    QVERIFY(grid()->editorMode());
    QCOMPARE(editor()->text(), a60);
    // The cursor stays at the end with nothing selected, so further typing again lands past the
    // limit.
    QCOMPARE(editor()->cursorPosition(), 60);
    QVERIFY(!editor()->hasSelectedText());

    // Typing on at the end keeps cutting.
    QTest::keyClicks(editor(), QStringLiteral("cd"));
    QCOMPARE(grid()->cells(ColString, 1), a60);
}

void TestEditing::typingPastAnEscapeAtTheLimitDropsIt()
{
    // 57 + 2 = 59 letters, one short of the limit.
    const QString start = QString(57, QLatin1Char('a')) + QStringLiteral("bc");
    loadEdit({partsWord({start})});
    focusAt(ColString, 1);
    openEditor();

    // The code counts as one letter, which makes 60.
    QTest::keyClicks(editor(), QStringLiteral("\\x41"));
    QCOMPARE(grid()->cells(ColString, 1), start + QStringLiteral("\\x41"));
    QCOMPARE(grid()->cells(ColWord, 1), QStringLiteral("0x3C"));

    // The 61st letter: the first 60 characters end in the "\" of the code.
    QTest::keyClick(editor(), Qt::Key_D);
    // The first 60 characters end in the code's backslash, so the cut drops the whole code; Word
    // is not counted again and keeps 0x3C.
    QCOMPARE(grid()->cells(ColString, 1), start);
    QCOMPARE(grid()->cells(ColWord, 1), QStringLiteral("0x3C"));

    // The next edit counts the text as it now is.
    QTest::keyClick(editor(), Qt::Key_E);
    // "e" brings the count back to 60: the text stays and Word is 0x3C again.
    QCOMPARE(grid()->cells(ColString, 1), start + QStringLiteral("e"));
    QCOMPARE(grid()->cells(ColWord, 1), QStringLiteral("0x3C"));
}

void TestEditing::numberCellsKeepFourCharacters_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("Font") << int(ColFont);
    QTest::newRow("Word") << int(ColWord);
}

void TestEditing::numberCellsKeepFourCharacters()
{
    QFETCH(int, column);

    // The default grid is loaded too, since a click in it is the way to put the edit grid into the
    // Word column.
    loadDefault(numberedWords(3));
    loadEdit(numberedWords(3));
    grid()->setCells(column, 2, QStringLiteral("0x1F"));
    focusAt(ColFont, 2);
    if (column == ColWord) {
        // A click in the default grid moves the edit grid into the Word
        // column and leaves its editing option on.
        clickCell(FormMain->StringGridEng, ColWord, 2);
        QCOMPARE(grid()->col(), int(ColWord));
        QVERIFY(grid()->editingOption());
        QVERIFY(showWithFocus(grid()));
    }
    // The whole row before the editor opens, to show that the cut key changes nothing.
    const QStringList before = rowTexts(grid(), 2);
    openEditor();

    // A fifth character is cut off, keeping "0x1F", yet the edit still sets Edited.
    QTest::keyClick(editor(), Qt::Key_Z);

    QCOMPARE(rowTexts(grid(), 2), before);
    QVERIFY(grid()->editorMode());
    QCOMPARE(editor()->text(), QStringLiteral("0x1F"));
    QCOMPARE(FormMain->Edited, true);

    // No test of the value: "zz" stays as typed.
    replaceEditorText(QStringLiteral("zz"));
    // A two-character text that is not a number is kept in the cell as typed.
    QCOMPARE(grid()->cells(column, 2), QStringLiteral("zz"));
    QStringList expected = before;
    expected[column] = QStringLiteral("zz");
    QCOMPARE(rowTexts(grid(), 2), expected);
}

void TestEditing::emptyingWordString_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("restoredFont");
    QTest::newRow("saved font") << "0x05" << "0x05";
    QTest::newRow("no saved font") << "" << "0x00";
}

void TestEditing::emptyingWordString()
{
    QFETCH(QString, font);
    QFETCH(QString, restoredFont);

    // Word 2: parts of 3, 5 and 2 letters on rows 2 to 4.
    loadEdit({partsWord({"W1"}), partsWord({"abc", "defgh", "ij"}), partsWord({"W3"})});
    // 3 + 5 + 2 = 10 letters make 0x0A.
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x0A"));
    grid()->setCells(ColFont, 3, font);
    focusAt(ColString, 3);
    openEditor();

    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A and Backspace leave the part empty, which blanks every cell of the row.
    QTest::keyClick(editor(), Qt::Key_Backspace);

    QCOMPARE(rowTexts(grid(), 3), (QStringList{"", "", "", "", "", ""}));
    // The sum now stops at the emptied part.
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x03"));

    // The next letter fills the row again: Word 0x01, the Font saved at the click or 0x00, and
    // Full 3 + 1 + 2 = 6.
    QTest::keyClick(editor(), Qt::Key_Q);
    QCOMPARE(rowTexts(grid(), 3), (QStringList{"", "", "", "0x01", restoredFont, "q"}));
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x06"));
}

void TestEditing::fullOfThreeDigits()
{
    const QString a60(60, QLatin1Char('a'));
    // Four parts of 60 letters and one of 59 make 299 letters.
    loadEdit({partsWord({a60, a60, a60, a60, QString(59, QLatin1Char('b'))})});
    focusAt(ColString, 5);
    openEditor();

    QTest::keyClick(editor(), Qt::Key_C);

    QCOMPARE(grid()->cells(ColWord, 5), QStringLiteral("0x3C"));
    // 4 × 60 + 60 = 300 letters, 0x12C: Full grows to three hex digits, while Word stays at the
    // 60-letter limit.
    QCOMPARE(grid()->cells(ColFull, 1), QStringLiteral("0x12C"));
}

void TestEditing::escRestoresWordString()
{
    loadEdit({partsWord({"W1"}), partsWord({"Menu", "abc"}), partsWord({"W3"})});
    // The Font is set before the click, so the click saves 0x02 as the Font to restore.
    grid()->setCells(ColFont, 3, QStringLiteral("0x02"));
    const QList<QStringList> before = allRows(grid());
    focusAt(ColString, 3);
    openEditor();
    replaceEditorText(QStringLiteral("Hello world"));
    // "Hello world" has 11 letters, 0x0B, and Full becomes 4 + 11 = 15, 0x0F.
    QCOMPARE(grid()->cells(ColWord, 3), QStringLiteral("0x0B"));
    QCOMPARE(grid()->cells(ColFull, 2), QStringLiteral("0x0F"));
    // A Font changed outside the editor, to show that Esc puts back the saved Font as well.
    grid()->setCells(ColFont, 3, QStringLiteral("0x09"));

    QTest::keyClick(editor(), Qt::Key_Escape);

    // Esc puts back every cell of the grid, Full of the head row included, and returns focus to
    // the grid.
    QCOMPARE(allRows(grid()), before);
    QVERIFY(!grid()->editorMode());
    QCOMPARE(QApplication::focusWidget(), grid());
}

void TestEditing::escRestoresFontOnly()
{
    loadEdit({partsWord({"W1"}), partsWord({"Menu", "abc"})});
    grid()->setCells(ColFont, 3, QStringLiteral("0x02"));
    focusAt(ColFont, 3);
    // A change of the Word String made elsewhere stays.
    grid()->setCells(ColString, 3, QStringLiteral("abcdef"));
    grid()->setCells(ColWord, 3, QStringLiteral("0x06"));
    const QStringList before = rowTexts(grid(), 3);
    openEditor();
    // "0x7" fits the four-character limit, so it stays in the cell.
    replaceEditorText(QStringLiteral("0x7"));
    QCOMPARE(grid()->cells(ColFont, 3), QStringLiteral("0x7"));

    QTest::keyClick(editor(), Qt::Key_Escape);

    // Only the Font goes back; the Word String and Word set before the editor opened stay.
    QCOMPARE(rowTexts(grid(), 3), before);
    QVERIFY(!grid()->editorMode());
}

void TestEditing::escInWordColumnChangesNothing()
{
    // The default grid is loaded for the click that moves the edit grid into the Word column.
    loadDefault(numberedWords(3));
    loadEdit(numberedWords(3));
    focusAt(ColString, 2);
    clickCell(FormMain->StringGridEng, ColWord, 2);
    QVERIFY(showWithFocus(grid()));
    QCOMPARE(grid()->col(), int(ColWord));
    openEditor();
    // Typed into the Word column, "0x7" is kept in the cell.
    replaceEditorText(QStringLiteral("0x7"));

    QTest::keyClick(editor(), Qt::Key_Escape);

    // Esc keeps the typed Word, and Full keeps its old 0x03.
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x03", "0x7", "0x00", "W2a"}));
    QVERIFY(!grid()->editorMode());
}

void TestEditing::escWithoutEditorChangesNothing()
{
    loadEdit(numberedWords(3));
    focusAt(ColString, 2);
    openEditor();
    replaceEditorText(QStringLiteral("Hello"));
    // Return closes the editor and keeps the text, so Word and Full become 0x05.
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(!grid()->editorMode());
    const QList<QStringList> before = allRows(grid());
    QCOMPARE(before[2], (QStringList{"2", "0001", "0x05", "0x05", "0x00", "Hello"}));

    // Esc with no editor open finds nothing to restore.
    QTest::keyClick(grid(), Qt::Key_Escape);

    QCOMPARE(allRows(grid()), before);
}

void TestEditing::addWordOnHeadRowKeepsSavedTexts()
{
    // Font 0x07 on head row 2, saved by the click together with "Menu".
    loadEdit({partsWord({"W1"}), partsWord({"Menu", "abc"}), partsWord({"W3"})});
    grid()->setCells(ColFont, 2, QStringLiteral("0x07"));
    focusAt(ColString, 2);
    QCOMPARE(FormMain->OldString, QStringLiteral("Menu"));

    // Ctrl+Insert on the head row puts a new word on row 2 and opens its editor.
    pressKey(grid(), Qt::Key_Insert, Qt::ControlModifier);

    // "New Word" has 8 letters: Full and Word 0x08, Font 0x00.
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x08", "0x08", "0x00", "New Word"}));
    QCOMPARE(grid()->row(), 2);
    QVERIFY(grid()->editorMode());
    // No click came: the saved texts are those of the word now on row 3.
    QCOMPARE(FormMain->OldWordLen, QStringLiteral("0x04"));
    QCOMPARE(FormMain->OldFont, QStringLiteral("0x07"));
    QCOMPARE(FormMain->OldString, QStringLiteral("Menu"));

    // The Font rule puts that word's font back.
    QTest::keyClick(editor(), Qt::Key_S);
    // "New Words" has 9 letters, and the Font cell takes the saved 0x07.
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x09", "0x09", "0x07", "New Words"}));

    // Esc brings back that word's texts into the new word's row.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QCOMPARE(rowTexts(grid(), 2), (QStringList{"2", "0001", "0x04", "0x04", "0x07", "Menu"}));
    // The word that moved to row 3 keeps its parts: Full 4 + 3 = 7.
    QCOMPARE(rowTexts(grid(), 3), (QStringList{"3", "0002", "0x07", "0x04", "0x07", "Menu"}));
}

void TestEditing::editingSwitchByColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editable");
    QTest::newRow("Full") << int(ColFull) << false;
    QTest::newRow("Word") << int(ColWord) << false;
    QTest::newRow("Font") << int(ColFont) << true;
    QTest::newRow("Word String") << int(ColString) << true;
}

void TestEditing::editingSwitchByColumn()
{
    QFETCH(int, column);
    QFETCH(bool, editable);

    // numberedWords gives three single-part words, so any row can be clicked.
    loadEdit(numberedWords(3));
    // The option starts on; a click on the other kind of column first, so
    // that the click under test has to switch it.
    focusAt(editable ? ColWord : ColString, 1);
    QCOMPARE(grid()->editingOption(), !editable);
    const QList<QStringList> before = allRows(grid());

    // The click on the column under test sets the option: off for Full and Word, on for Font and
    // Word String.
    clickCell(grid(), column, 2);
    QCOMPARE(grid()->editingOption(), editable);
    // With the option on, a key opens the editor with that letter; with it off, the key changes
    // nothing.
    QTest::keyClick(grid(), Qt::Key_Q);

    QCOMPARE(grid()->editorMode(), editable);
    if (editable)
        QCOMPARE(grid()->cells(column, 2), QStringLiteral("q"));
    else
        QCOMPARE(allRows(grid()), before);
}

void TestEditing::rightClickWhileEditingShowsNoMenu()
{
    // Row 2 is focused through a left click before the editor opens.
    loadEdit(numberedWords(3));
    focusAt(ColString, 2);
    // The left click found no editor open.
    QVERIFY(grid()->autoPopup());
    openEditor();

    // A right click in the open editor turns autoPopup off, so neither this click nor the next one
    // in the grid shows the menu.
    QTest::mouseClick(editor(), Qt::RightButton, Qt::NoModifier, editor()->rect().center());
    QVERIFY(!FormMain->PopupMenu1->isVisible());
    QVERIFY(!grid()->autoPopup());
    clickCell(grid(), ColFont, 3, Qt::RightButton);
    QVERIFY(!FormMain->PopupMenu1->isVisible());
    QVERIFY(grid()->editorMode());

    // Once the editor is closed, a right click turns autoPopup on and shows the menu.
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(!grid()->editorMode());
    clickCell(grid(), ColFont, 3, Qt::RightButton);
    QVERIFY(grid()->autoPopup());
    QTRY_VERIFY(FormMain->PopupMenu1->isVisible());
    // Hidden so that no open popup is left behind.
    FormMain->PopupMenu1->hide();
}

void TestEditing::everyEditEventRaisesEdited()
{
    // Opening the editor alone leaves Edited false.
    loadEdit(numberedWords(3));
    focusAt(ColFont, 2);
    const QList<QStringList> before = allRows(grid());
    openEditor();
    QCOMPARE(FormMain->Edited, false);

    // Closing the editor without a change is an edit event too.
    QTest::keyClick(editor(), Qt::Key_Return);

    QVERIFY(!grid()->editorMode());
    QCOMPARE(allRows(grid()), before);
    // The rows are the same, yet Edited is set.
    QCOMPARE(FormMain->Edited, true);
}

void TestEditing::keysNeedFocusOrEditor()
{
    loadDefault(numberedWords(3));
    loadEdit(numberedWords(3));
    focusAt(ColString, 2);
    QVERIFY(showWithFocus(FormMain->StringGridEng));
    QVERIFY(!grid()->isFocused());
    const QList<QStringList> before = allRows(grid());

    // The handler is called with the key and modifier while the grid has no focus and no editor is
    // open.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Insert), int(Qt::Key_Delete)})
        FormMain->StringGrid1KeyDown(grid(), key, Qt::ControlModifier);

    QCOMPARE(allRows(grid()), before);
    // None of the keys added or removed a word.
    QCOMPARE(FormMain->WordCount, 3);
}

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
