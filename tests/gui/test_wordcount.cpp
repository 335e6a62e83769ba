// The Word Count dialog, driven through its field and buttons from the main
// window's Word Count action.
#include "EditorFixture.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "SetItemsForm.h"
#include "StatusPanels.h"
#include "StringGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "DesignedPlacement.h"

#include <QtTest>

#include <functional>

namespace {

using Rows = QVector<CellStore::Row>;

// Word n has 1 + (n + 1) % 3 parts, so words with one, two and three parts
// alternate; the letters tell the word and part apart.
QVector<LangWord> partedWords(int count)
{
    // Word n builds parts 0 to (n + 1) % 3. For example, word 1 gets three parts with letters
    // "w1p0" to "w1p2", each 4 long, so its full length is 12. Word 2 gets one part and word 3
    // gets two.
    QVector<LangWord> words;
    for (int n = 1; n <= count; ++n) {
        LangWord w;
        int full = 0;
        for (int p = 0; p <= (n + 1) % 3; ++p) {
            LangPart part;
            part.font = quint8(p);
            part.letters = QStringLiteral("w%1p%2").arg(n).arg(p).toLatin1();
            part.length = quint8(part.letters.size());
            full += part.length;
            w.parts.append(part);
        }
        w.full = quint8(full);
        words.append(w);
    }
    return words;
}

// Each word has a single part whose text is "word" followed by its number.
QVector<LangWord> singlePartWords(int count)
{
    QVector<LangWord> words;
    for (int n = 1; n <= count; ++n)
        words.append(Fixtures::textWord(QStringLiteral("word%1").arg(n)));
    return words;
}

// Copies every row from row 0, so whole grids can be compared before and after an operation.
Rows gridRows(const StringGrid *grid)
{
    Rows rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append(grid->store().row(r));
    return rows;
}

// The head row of word 'number' and the last row of that word in 'rows'.
int headRow(const Rows &rows, int number)
{
    // The search starts at row 1 and matches the number cell as text. It returns -1 if no row has
    // that number.
    for (int r = 1; r < rows.size(); ++r)
        if (rows[r][ColNro] == QString::number(number))
            return r;
    return -1;
}

// Moves past the following rows whose number cell is empty: the word's part rows and any blank
// rows after it.
int lastRowOfWord(const Rows &rows, int number)
{
    int r = headRow(rows, number);
    while (r + 1 < rows.size() && rows[r + 1][ColNro].isEmpty())
        ++r;
    return r;
}

CellStore::Row newWordRow(int number, const QString &item)
{
    // The row a newly added word is expected to have: its number, the given item, "0x00" and three
    // empty cells.
    return CellStore::Row{QString::number(number), item, QStringLiteral("0x00"), {}, {}, {}};
}

} // namespace

class TestWordCount : public EditorFixture
{
    Q_OBJECT
private slots:
    void init();

    void components();
    void fieldTakesNineDigitsAndBlanks();
    void largeTableShownWhole();
    void rowOperationsForgetCutWords_data();
    void rowOperationsForgetCutWords();
    void showPutsWordCountIntoFocusedField();
    void cutThenGrowBringsBackWordsAndParts();
    void growAddsEmptyWordsAfterBlankRows_data();
    void growAddsEmptyWordsAfterBlankRows();
    void countZeroThenGrow();
    void growPassesOverRowsWithWordOrText();
    void acceptedTexts_data();
    void acceptedTexts();
    void refusedTextKeepsDialogOpen_data();
    void refusedTextKeepsDialogOpen();
    void okWithSameNumberSetsEditedOnly();
    void enterPressesOk();
    void closingWithoutOk_data();
    void closingWithoutOk();

private:
    // Sets WordCount to the number of words and clears Edited, so each test starts unedited with
    // the count matching the grid.
    void load(const QVector<LangWord> &words);
    // Runs the Word Count action; 'interact' runs while the dialog is up.
    void runDialog(const std::function<void()> &interact);
    // Opens the dialog, types 'text' over the field and clicks OK.
    void setCount(const QString &text);
    static void typeIntoField(const QString &text);

    // The edit grid, taken from FormMain in init.
    StringGrid *m_grid = nullptr;
};

void TestWordCount::init()
{
    // The fixture's own init runs first, so FormMain exists when the grid is read.
    EditorFixture::init();
    m_grid = FormMain->StringGrid1;
}

void TestWordCount::load(const QVector<LangWord> &words)
{
    Fixtures::fillGrid(m_grid, words);
    FormMain->WordCount = words.size();
    FormMain->Edited = false;
    FormMain->enableEditing();
}

void TestWordCount::runDialog(const std::function<void()> &interact)
{
    bool ran = false;
    // trigger() blocks in the dialog's modal loop. The zero timer, with FormSetItems as its
    // context, runs interact from inside that loop.
    QTimer::singleShot(0, FormSetItems, [&] {
        ran = true;
        interact();
    });
    // A dialog left open by a failed step must not hang the test.
    QTimer safety;
    safety.setSingleShot(true);
    // If interact leaves the dialog open, the dialog is rejected after 10 s.
    connect(&safety, &QTimer::timeout, FormSetItems, &QDialog::reject);
    safety.start(10000);
    FormMain->ActionSetCount->trigger();
    // The safety timer is single-shot, so it is no longer active only if it has fired. Firing
    // means the dialog had to be closed by force.
    const bool timedOut = !safety.isActive();
    safety.stop();
    QVERIFY(ran);
    QVERIFY2(!timedOut, "the dialog did not close");
    QVERIFY(!FormSetItems->isVisible());
}

void TestWordCount::typeIntoField(const QString &text)
{
    QLineEdit *field = FormSetItems->MaskEditItems;
    // Clearing and typing through keystrokes makes the field's input rules apply to the text,
    // which setText would bypass.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void TestWordCount::setCount(const QString &text)
{
    runDialog([&] {
        typeIntoField(text);
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
}

void TestWordCount::components()
{
    QCOMPARE(FormSetItems->windowTitle(), QStringLiteral("Word Count"));
    // The window must be at least 193 by 74.
    QVERIFY(atLeast(FormSetItems->size(), QSize(193, 74)));
    QVERIFY(FormSetItems->isModal());
    const Qt::WindowFlags flags = FormSetItems->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(FormSetItems->Label1->text(), QStringLiteral("Number of Words :"));
    QCOMPARE(FormSetItems->Label1->pos(), QPoint(16, 14));
    QCOMPARE(FormSetItems->MaskEditItems->objectName(), QStringLiteral("MaskEditItems"));
    QVERIFY(placedAsDesigned(FormSetItems->MaskEditItems, QRect(120, 8, 57, 21)));
    QCOMPARE(FormSetItems->MaskEditItems->maxLength(), 9);
    QCOMPARE(FormSetItems->ButtonOk->text(), QStringLiteral("OK"));
    QVERIFY(placedAsDesigned(FormSetItems->ButtonOk, QRect(16, 40, 75, 25)));
    QVERIFY(FormSetItems->ButtonOk->isDefault());
    QCOMPARE(FormSetItems->ButtonCancel->text(), QStringLiteral("Cancel"));
    QVERIFY(placedAsDesigned(FormSetItems->ButtonCancel, QRect(104, 40, 75, 25)));
    QVERIFY(!FormSetItems->ButtonCancel->isDefault());

    // Tab order runs from the field to OK and then to Cancel.
    QCOMPARE(FormSetItems->MaskEditItems->nextInFocusChain(), FormSetItems->ButtonOk);
    QCOMPARE(FormSetItems->ButtonOk->nextInFocusChain(), FormSetItems->ButtonCancel);
}

void TestWordCount::fieldTakesNineDigitsAndBlanks()
{
    QLineEdit *field = FormSetItems->MaskEditItems;
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1234567890"));
    // The tenth digit is dropped because the field holds at most 9 characters.
    QCOMPARE(field->text(), QStringLiteral("123456789"));

    field->clear();
    QTest::keyClicks(field, QStringLiteral("a1-b+2x$"));
    // Letters and signs are ignored, so only the digits 1 and 2 are kept.
    QCOMPARE(field->text(), QStringLiteral("12"));

    // An unfilled position between digits is possible; at the end it is
    // not part of the field's text.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1 2 "));
    QCOMPARE(field->text(), QStringLiteral("1 2 "));
    // fieldText drops the trailing blank, so "1 2 " becomes "1 2".
    QCOMPARE(FormSetItems->fieldText(), QStringLiteral("1 2"));
}

void TestWordCount::largeTableShownWhole()
{
    // Five digits used to show as four, and OK then cut the table.
    load(singlePartWords(10005));
    // OK without typing keeps the shown count, so the grid must come back unchanged.
    const Rows before = gridRows(m_grid);
    QString shown;
    runDialog([&] {
        shown = FormSetItems->MaskEditItems->text();
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
    QCOMPARE(shown, QStringLiteral("10005"));
    QCOMPARE(gridRows(m_grid), before);
    QCOMPARE(FormMain->WordCount, 10005);
}

void TestWordCount::rowOperationsForgetCutWords_data()
{
    // A row of -1 means the grid's last row.
    QTest::addColumn<int>("operation");  // 0 Delete Word, 1 Add Word, 2 Add Part, 3 Delete Part
    QTest::addColumn<int>("row");        // current row for it
    QTest::newRow("Delete Word of three rows") << 0 << 3;
    QTest::newRow("Add Word") << 1 << 3;
    QTest::newRow("Add Part on the last row") << 2 << -1;
    QTest::newRow("Delete Part") << 3 << 2;
}

void TestWordCount::rowOperationsForgetCutWords()
{
    // Once rows have moved, words cut earlier would come back with numbers
    // that repeat or leave gaps; the grow adds new words instead.
    QFETCH(int, operation);
    QFETCH(int, row);
    load(partedWords(8));
    // Cutting to 5 leaves words 6 to 8 as cut words that a later grow could bring back.
    setCount(QStringLiteral("5"));
    QCOMPARE(FormMain->WordCount, 5);

    m_grid->setRow(row < 0 ? m_grid->rowCount() - 1 : row);
    switch (operation) {
    case 0:
        FormMain->ActionDelWordExecute(nullptr);
        break;
    case 1:
        FormMain->ActionAddWordExecute(nullptr);
        break;
    case 2:
        FormMain->AddPart();
        break;
    default:
        FormMain->DeletePart();
        break;
    }
    // The count right after the operation. The words from there up to 9 must be new ones.
    const int words = FormMain->WordCount;
    setCount(QStringLiteral("9"));

    QStringList numbers;
    QStringList expected;
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        // Only head rows have a number cell, so the list holds one number per word. It must read 1
        // to 9 in order, with no repeats or gaps.
        if (!m_grid->cells(ColNro, r).isEmpty())
            numbers << m_grid->cells(ColNro, r);
    }
    for (int n = 1; n <= 9; ++n)
        expected << QString::number(n);
    QCOMPARE(numbers, expected);
    QCOMPARE(FormMain->WordCount, 9);
    // The words after the operation's own are new and empty.
    for (int n = words + 1; n <= 9; ++n) {
        const int head = FormMain->GetItemRow(m_grid, n);
        // The item is n - 1 as four uppercase hex digits. For example, word 11 gets "000A".
        QCOMPARE(m_grid->store().row(head), newWordRow(n, QStringLiteral("%1").arg(n - 1, 4, 16, QLatin1Char('0')).toUpper()));
    }
}

void TestWordCount::showPutsWordCountIntoFocusedField()
{
    load(singlePartWords(12));
    FormMain->WordCount = 37;  // the field shows the field, not the grid
    QString shown;
    QWidget *focused = nullptr;
    runDialog([&] {
        shown = FormSetItems->MaskEditItems->text();
        focused = FormSetItems->focusWidget();
        FormSetItems->ButtonCancel->click();
    });
    // The field showed 37, which is WordCount, not the 12 words in the grid.
    QCOMPARE(shown, QStringLiteral("37"));
    QCOMPARE(focused, static_cast<QWidget *>(FormSetItems->MaskEditItems));

    // Each showing starts again from WordCount, whatever was typed last.
    FormMain->WordCount = 5;
    runDialog([&] {
        shown = FormSetItems->MaskEditItems->text();
        typeIntoField(QStringLiteral("99"));
        FormSetItems->ButtonCancel->click();
    });
    QCOMPARE(shown, QStringLiteral("5"));
    runDialog([&] {
        shown = FormSetItems->MaskEditItems->text();
        FormSetItems->ButtonCancel->click();
    });
    QCOMPARE(shown, QStringLiteral("5"));
}

void TestWordCount::cutThenGrowBringsBackWordsAndParts()
{
    load(partedWords(100));
    const Rows before = gridRows(m_grid);
    // For word 45, (45 + 1) % 3 is 1, so it has two parts and its last row is the one after its
    // head row.
    QCOMPARE(headRow(before, 45) + 1, lastRowOfWord(before, 45));  // word 45 has parts

    // Cutting to 40 keeps rows 0 up to the end of word 40. It also sets Edited and rewrites the
    // status panel.
    setCount(QStringLiteral("40"));
    const int end40 = lastRowOfWord(before, 40);
    QCOMPARE(m_grid->rowCount(), end40 + 1);
    QCOMPARE(gridRows(m_grid), before.mid(0, end40 + 1));
    QCOMPARE(FormMain->WordCount, 40);
    QVERIFY(FormMain->Edited);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 40"));

    // Growing back to 45 restores word 45 only up to its head row.
    setCount(QStringLiteral("45"));
    const int head45 = headRow(before, 45);
    QCOMPARE(m_grid->rowCount(), head45 + 1);
    QCOMPARE(gridRows(m_grid), before.mid(0, head45 + 1));
    QCOMPARE(FormMain->WordCount, 45);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 45"));

    // The part rows of word 45 come back with the next grow, ahead of the
    // words that were cut after it.
    setCount(QStringLiteral("46"));
    QCOMPARE(gridRows(m_grid), before.mid(0, headRow(before, 46) + 1));
}

void TestWordCount::growAddsEmptyWordsAfterBlankRows_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("firstNewRow");
    QTest::addColumn<QStringList>("items");

    // In the first row, words 1 to 3 take rows 1 to 3, and the blank rows up to row 10 stay. New
    // words 4 and 5 start at row 11 with items "0003" and "0004".
    QTest::newRow("3 words in 11 rows, to 5") << 3 << "5" << 11 << QStringList{"0003", "0004"};
    QTest::newRow("10 words filling the grid, to 12")
        << 10 << "12" << 11 << QStringList{"000A", "000B"};
    QTest::newRow("10 words, to 17") << 10 << "17" << 11
                                     << QStringList{"000A", "000B", "000C", "000D", "000E",
                                                    "000F", "0010"};
    // With 12 words, rows 0 to 12 are filled, so word 13 goes at row 13 with item "000C".
    QTest::newRow("12 words past the blank rows, to 13") << 12 << "13" << 13 << QStringList{"000C"};
}

void TestWordCount::growAddsEmptyWordsAfterBlankRows()
{
    QFETCH(int, words);
    QFETCH(QString, count);
    QFETCH(int, firstNewRow);
    QFETCH(QStringList, items);

    load(singlePartWords(words));
    const Rows before = gridRows(m_grid);
    setCount(count);

    const int target = count.toInt();
    // One new row is added after the kept rows for each new word.
    QCOMPARE(m_grid->rowCount(), firstNewRow + items.size());
    QCOMPARE(FormMain->WordCount, target);
    // Blank rows stay between the old last word and the first new one.
    for (int r = 0; r < firstNewRow; ++r)
        QCOMPARE(m_grid->store().row(r), before.at(r));
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(m_grid->store().row(firstNewRow + i), newWordRow(words + 1 + i, items.at(i)));
}

void TestWordCount::countZeroThenGrow()
{
    load(partedWords(4));
    const Rows before = gridRows(m_grid);
    // 4 words in rows 1 to 9, a blank row 10.
    QCOMPARE(before.size(), 11);
    QCOMPARE(lastRowOfWord(before, 4), 10);
    QCOMPARE(headRow(before, 4), 7);

    // A count of 0 leaves only row 0.
    setCount(QStringLiteral("0"));
    QCOMPARE(m_grid->rowCount(), 1);
    QCOMPARE(m_grid->store().row(0), before.at(0));
    QCOMPARE(FormMain->WordCount, 0);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 0"));

    // Growing to 4 restores rows 0 to 7, which ends at the head row of word 4.
    setCount(QStringLiteral("4"));
    QCOMPARE(FormMain->WordCount, 4);
    QCOMPARE(gridRows(m_grid), before.mid(0, 8));

    // The part rows of word 4 come back as they were; the blank row cut
    // with them comes back empty and takes the first new word.
    setCount(QStringLiteral("6"));
    QCOMPARE(FormMain->WordCount, 6);
    // Rows 0 to 9 are the old rows, and rows 10 and 11 hold new words 5 and 6.
    QCOMPARE(m_grid->rowCount(), 12);
    QCOMPARE(gridRows(m_grid).mid(0, 10), before.mid(0, 10));
    QCOMPARE(m_grid->store().row(10), newWordRow(5, QStringLiteral("0004")));
    QCOMPARE(m_grid->store().row(11), newWordRow(6, QStringLiteral("0005")));
}

void TestWordCount::growPassesOverRowsWithWordOrText()
{
    // Word 2 ends in an empty part (a Word cell and no text), and a row with
    // a text and no Word cell follows it.
    load({Fixtures::textWord("one"), Fixtures::word({{0, "ab"}, {0, ""}}),
          Fixtures::textWord("three")});
    // Word 1 is row 1 and word 2 is rows 2 and 3. The inserted row 4 holds only the text "zz", and
    // word 3 moves to row 5.
    m_grid->store().insertRow(4);
    m_grid->setCells(ColString, 4, QStringLiteral("zz"));
    const Rows before = gridRows(m_grid);
    QCOMPARE(before.at(3)[ColWord], QStringLiteral("0x00"));
    QVERIFY(before.at(3)[ColString].isEmpty());
    QCOMPARE(before.at(5)[ColNro], QStringLiteral("3"));

    // A count of 1 keeps only row 0 and word 1's row.
    setCount(QStringLiteral("1"));
    QCOMPARE(m_grid->rowCount(), 2);
    // Growing to 3 must restore rows 0 to 5, including word 2's empty part row and the row with
    // only text.
    setCount(QStringLiteral("3"));
    QCOMPARE(gridRows(m_grid), before.mid(0, 6));
}

void TestWordCount::acceptedTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");

    QTest::newRow("digits") << "4" << 4;
    QTest::newRow("leading zeros") << "0004" << 4;
    // Blanks before or after the digits are accepted, and leading zeros are read as decimal.
    QTest::newRow("blanks at the end") << "6  " << 6;
    QTest::newRow("a blank ahead") << " 3" << 3;
}

void TestWordCount::acceptedTexts()
{
    QFETCH(QString, typed);
    QFETCH(int, count);

    load(singlePartWords(5));
    setCount(typed);
    QVERIFY(prompter().messages().isEmpty());
    QCOMPARE(FormMain->WordCount, count);
    // The last row must belong to word 'count', so the cut kept exactly that many words.
    QCOMPARE(FormMain->GetRowNumber(m_grid, m_grid->rowCount() - 1), count);
}

void TestWordCount::refusedTextKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // For empty and blanks-only input the message quotes '', and the trailing blank is gone from
    // the quoted text. The upper limit is 10000000.
    QTest::newRow("empty") << "" << "'' is not a valid integer value";
    QTest::newRow("blanks only") << "  " << "'' is not a valid integer value";
    QTest::newRow("gap between digits") << "1 2" << "'1 2' is not a valid integer value";
    QTest::newRow("gap, blank at the end") << "1 2 " << "'1 2' is not a valid integer value";
    QTest::newRow("more words than can be added")
        << "10000001" << "'10000001' is more words than Lexigrid can add (at most 10000000)";
    QTest::newRow("nine digits") << "999999999" << "'999999999' is more words than Lexigrid can add (at most 10000000)";
}

void TestWordCount::refusedTextKeepsDialogOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);

    load(partedWords(20));
    const Rows before = gridRows(m_grid);
    bool openAfterOk = false;
    runDialog([&] {
        typeIntoField(typed);
        // A refused text shows one error box and leaves the dialog open. Cancel then closes it,
        // and the grid, the count and Edited must be unchanged.
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
        openAfterOk = FormSetItems->isVisible();
        FormSetItems->ButtonCancel->click();
    });

    QVERIFY(openAfterOk);
    QCOMPARE(prompter().shown.size(), 1);
    const FakePrompter::Shown &box = prompter().shown.first();
    QCOMPARE(box.kind, FakePrompter::Shown::ErrorBox);
    QCOMPARE(box.text, message);
    QCOMPARE(gridRows(m_grid), before);
    QCOMPARE(FormMain->WordCount, 20);
    QVERIFY(!FormMain->Edited);
}

void TestWordCount::okWithSameNumberSetsEditedOnly()
{
    load(partedWords(10));
    const Rows before = gridRows(m_grid);
    // OK with the shown count changes no rows but still sets Edited.
    runDialog([&] { QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton); });
    QCOMPARE(gridRows(m_grid), before);
    QCOMPARE(FormMain->WordCount, 10);
    QVERIFY(FormMain->Edited);

    // A word count out of step with the grid is set back to the grid's.
    FormMain->Edited = false;
    // WordCount is put out of step on purpose. Typing the grid's own 10 sets it back without
    // changing any rows.
    FormMain->WordCount = 7;
    setCount(QStringLiteral("10"));
    QCOMPARE(gridRows(m_grid), before);
    QCOMPARE(FormMain->WordCount, 10);
    QVERIFY(FormMain->Edited);
}

void TestWordCount::enterPressesOk()
{
    load(singlePartWords(8));
    runDialog([&] {
        typeIntoField(QStringLiteral("2"));
        // Return in the field activates the default OK button. With single-part words, count 2
        // leaves rows 0 to 2.
        QTest::keyClick(FormSetItems->MaskEditItems, Qt::Key_Return);
    });
    QCOMPARE(FormMain->WordCount, 2);
    QCOMPARE(m_grid->rowCount(), 3);
}

void TestWordCount::closingWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestWordCount::closingWithoutOk()
{
    QFETCH(QString, how);

    load(partedWords(10));
    // The stale text shows that every way of closing rewrites the status panel with the unchanged
    // count.
    FormMain->StatusBar->setPanelText(1, QStringLiteral("stale"));
    const Rows before = gridRows(m_grid);
    runDialog([&] {
        typeIntoField(QStringLiteral("3"));
        if (how == "cancel")
            QTest::mouseClick(FormSetItems->ButtonCancel, Qt::LeftButton);
        else if (how == "esc")
            QTest::keyClick(FormSetItems->MaskEditItems, Qt::Key_Escape);
        else
            FormSetItems->close();
    });
    QCOMPARE(gridRows(m_grid), before);
    QCOMPARE(FormMain->WordCount, 10);
    QVERIFY(!FormMain->Edited);
    QCOMPARE(FormMain->StatusBar->panelText(1), QStringLiteral("Edit Language : Words = 10"));
}

QTEST_MAIN(TestWordCount)
#include "test_wordcount.moc"
