// Saving the edit language: the guard, the proposed name, the bytes written
// from the grid's texts, every refusal, the save question and its outcome,
// and that a failed save never touches an existing file.
#include "SaveFixture.h"

#include "EditGridHelpers.h"
#include "LangDocument.h"
#include "LoadSaveProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace Probe;
using Shown = FakePrompter::Shown;
using Rows = QList<QStringList>;

using namespace SaveTest;

namespace {

// The text of the message a save gives when nothing saveable is loaded.
const QString kGuard = QStringLiteral("You must load some .bin/lang data first.");

void setRows(StringGrid *grid, const Rows &rows)
{
    // The grid keeps at least 11 rows (the header plus ten) however few rows are given; cells are
    // set from row 1, below the header.
    grid->setRowCount(qMax(11, int(rows.size()) + 1));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            grid->setCells(c, r + 1, rows.at(r).value(c));
}

} // namespace

class TestSave : public SaveFixture
{
    Q_OBJECT
private slots:
    void guard_data();
    void guard();
    void proposedName_data();
    void proposedName();
    void cancelledDialogWritesNothing();
    void savesLoadedTable();
    void savesWhenNotEdited();
    void encodesGridTexts_data();
    void encodesGridTexts();
    void writesTheWordsTheGridShows_data();
    void writesTheWordsTheGridShows();
    void refusals_data();
    void refusals();
    void firstRefusalEndsTheSave();
    void refusalSelectsTheRowThatStopsIt_data();
    void refusalSelectsTheRowThatStopsIt();

};

// Three cases must all be refused: nothing loaded, a word count set by hand with nothing loaded,
// and a loaded file of no words. A nonzero WordCount alone does not get past the guard.
void TestSave::guard_data()
{
    QTest::addColumn<QByteArray>("loaded");  // empty: nothing loaded
    QTest::addColumn<int>("wordCount");
    QTest::newRow("at start") << QByteArray() << 0;
    QTest::newRow("at start, with a word count") << QByteArray() << 3;
    QTest::newRow("a table of no words") << hex("00000000") << 0;
}

void TestSave::guard()
{
    QFETCH(QByteArray, loaded);
    QFETCH(int, wordCount);
    if (!loaded.isEmpty())
        openEdit(prompter(), writeLanguage("none.bin", loaded));
    // Clearing the record drops any boxes from the load, so only what the save shows is counted.
    prompter().shown.clear();
    FormMain->WordCount = wordCount;
    FormMain->Edited = true;

    // A single recorded box of the message kind shows the guard answers before the save dialog is
    // opened.
    saveAs(prompter(), filePath("guarded.vkl"));

    QCOMPARE(prompter().shown.size(), 1);
    const Shown &box = prompter().shown.first();
    QCOMPARE(box.kind, Shown::Message);
    QCOMPARE(box.text, kGuard);
    QCOMPARE(box.caption, QStringLiteral("Can't save"));
    QCOMPARE(box.buttons, Prompter::Buttons(Prompter::Ok));
    QVERIFY(!QFileInfo::exists(filePath("guarded.vkl")));
    // A refused save leaves Edited set.
    QCOMPARE(FormMain->Edited, true);
}

// Each how is a comma-separated list of steps, each step a kind and a file name. The kind is edit
// or default, or file for openEditFile, which opens without a dialog.
void TestSave::proposedName_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("proposed");  // file name within the directory
    QTest::newRow("edit language eng.bin") << "edit eng.bin" << "eng-Mod";
    QTest::newRow("edit language eng.vkl") << "edit eng.vkl" << "eng-Mod";
    // The edit language's own file, not the one opened into the other grid.
    QTest::newRow("default language opened last") << "edit eng.bin, default deu.bin" << "eng-Mod";
    QTest::newRow("default language into a blank editor") << "default fra.bin" << "fra-Mod";
    QTest::newRow("edit file named at start") << "file ita.bin" << "ita-Mod";
    QTest::newRow("name without an extension") << "edit langs" << "l-Mod";
}

void TestSave::proposedName()
{
    QFETCH(QString, how);
    QFETCH(QString, proposed);
    const QString dir = folderPath();
    const QByteArray bytes = Fixtures::fileBytes(threeWords());
    // section(' ', 1) keeps everything after the first space as the file name written and opened.
    for (const QString &step : how.split(", ")) {
        const QString kind = step.section(' ', 0, 0);
        const QString path = writeLanguage(step.section(' ', 1), bytes);
        if (kind == "edit")
            openEdit(prompter(), path);
        else if (kind == "default")
            openDefault(prompter(), path);
        else
            FormMain->openEditFile(path);
    }
    QVERIFY(messageBoxes(prompter()).isEmpty());
    // After loading, the save dialog's stored file name is still Mod.vkl.
    QCOMPARE(FormMain->SaveDialog.fileName(), QStringLiteral("Mod.vkl"));

    // Accepting the proposed name: the default extension is added.
    prompter().answerFile(QDir(dir).filePath(proposed));
    FormMain->ActionSaveEditExecute(nullptr);

    const Shown &dialog = prompter().shown.last();
    QCOMPARE(dialog.kind, Shown::SaveDialog);
    QCOMPARE(dialog.text, QDir(dir).filePath(proposed));
    QCOMPARE(dialog.caption, QStringLiteral("Save Binary File"));
    QCOMPARE(dialog.request.defaultSuffix, QStringLiteral("vkl"));
    QVERIFY(dialog.request.confirmOverwrite);
    // The file written under the proposed name holds exactly the loaded bytes.
    QCOMPARE(readFile(QDir(dir).filePath(proposed + ".vkl")), bytes);
    QVERIFY(messageBoxes(prompter()).isEmpty());
}

void TestSave::cancelledDialogWritesNothing()
{
    loadThreeWords();
    FormMain->Edited = true;
    const QString dir = saveFolder();
    prompter().cancelFile();
    FormMain->ActionSaveEditExecute(nullptr);
    QCOMPARE(dialogsShown(prompter(), Shown::SaveDialog), 1);
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->Edited, true);
    // A cancelled save dialog leaves the save folder empty and Edited set.
    QVERIFY(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // Buff is empty afterwards here, as it is after a successful save.
    QVERIFY(FormMain->Buff.isEmpty());
}

void TestSave::savesLoadedTable()
{
    loadThreeWords();
    FormMain->Edited = true;
    const Rows editRows = allRows(FormMain->StringGrid1);
    const QString path = savePath("out.vkl");
    saveAs(prompter(), path);

    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(readFile(path),
             hex("03000000 00000000 09000000 10000000 04 0200476F 0201A1B2 04 0400 53746F70 00"));
    // A successful save clears Edited.
    QCOMPARE(FormMain->Edited, false);
    QVERIFY(FormMain->Buff.isEmpty());
    // A save changes neither the grid, nor the count, nor the status bar.
    QCOMPARE(allRows(FormMain->StringGrid1), editRows);
    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 3"));
}

// Save Edit writes even when nothing was edited, and the output equals the file that was loaded.
void TestSave::savesWhenNotEdited()
{
    loadThreeWords();
    QCOMPARE(FormMain->Edited, false);
    const QString path = savePath("same.vkl");
    saveAs(prompter(), path);
    QCOMPARE(readFile(path), Fixtures::fileBytes(threeWords()));
    QCOMPARE(FormMain->Edited, false);
}

// Each row lists the grid texts of one word, in the order Nro, Item, Full, Word, Font, String.
// record is that word's bytes, which the test wraps with table() into a whole file.
void TestSave::encodesGridTexts_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("letters and | in font 0")
        << Rows{{"1", "0000", "0x03", "0x03", "0x00", "A|B"}} << hex("03 0300 41FF42");
    QTest::newRow("lower-case hex code") << Rows{{"1", "0000", "0x01", "0x01", "0x01", "\\xa1"}}
                                         << hex("01 0101 A1");
    QTest::newRow("upper-case hex code") << Rows{{"1", "0000", "0x01", "0x01", "0x01", "\\xA1"}}
                                         << hex("01 0101 A1");
    QTest::newRow("backslash and capital X are letters")
        << Rows{{"1", "0000", "0x04", "0x04", "0x00", "\\X41"}} << hex("04 0400 5C583431");
    QTest::newRow("one hex digit at the end") << Rows{{"1", "0000", "0x02", "0x02", "0x02", "A\\x4"}}
                                              << hex("02 0202 4104");
    QTest::newRow("font text 0x1A") << Rows{{"1", "0000", "0x01", "0x01", "0x1A", "a"}} << hex("01 011A 61");
    // The Font cell takes 0x-hex, decimal and $-hex forms alike, as the three rows giving the same
    // font show.
    QTest::newRow("font text 26") << Rows{{"1", "0000", "0x01", "0x01", "26", "a"}} << hex("01 011A 61");
    QTest::newRow("font text $1A") << Rows{{"1", "0000", "0x01", "0x01", "$1A", "a"}} << hex("01 011A 61");
    // A Font text that is not a number is written as font 0, not refused.
    QTest::newRow("font text not a number") << Rows{{"1", "0000", "0x01", "0x01", "zz", "a"}}
                                            << hex("01 0100 61");
    // Only the low 8 bits of a larger font number are written, so 0x1FF becomes FF.
    QTest::newRow("font low 8 bits") << Rows{{"1", "0000", "0x01", "0x01", "0x1FF", "a"}}
                                     << hex("01 01FF 61");
    // The Word cell is not used for the part length; the letters themselves are counted.
    QTest::newRow("Word cell is not written") << Rows{{"1", "0000", "0x02", "0x09", "0x00", "ab"}}
                                              << hex("02 0200 6162");
    // Full decides only whether the word is empty. A stated 0x63 still yields a word of the 2 + 1
    // letters its two parts hold.
    QTest::newRow("Full counts only as zero or not")
        << Rows{{"1", "0000", "0x63", "0x02", "0x00", "ab"}, {"", "", "", "0x01", "0x03", "\\x10"}}
        << hex("03 0200 6162 0103 10");
    QTest::newRow("Full not a number, no part data")
        << Rows{{"1", "0000", "none", "", "", ""}} << hex("00");
    QTest::newRow("empty word") << Rows{{"1", "0000", "0x00", "", "", ""}} << hex("00");
    // A part row with no letters is dropped, so the word keeps only its two lettered parts.
    QTest::newRow("part row without letters adds nothing")
        << Rows{{"1", "0000", "0x02", "0x01", "0x00", "a"}, {"", "", "", "0x00", "0x05", ""},
                {"", "", "", "0x01", "0x01", "\\x62"}}
        << hex("02 0100 61 0101 62");
    QTest::newRow("Latin-1 letters") << Rows{{"1", "0000", "0x02", "0x02", "0x00", QString::fromLatin1("\xE9\xFF")}}
                                     << hex("02 0200 E9FF");
    // 150 letters is the longest word written; the refusals test shows 151 is refused.
    QTest::newRow("150 letters") << Rows{{"1", "0000", "0x96", "0x96", "0x00", QString(150, 'q')}}
                                 << hex("96 9600") + QByteArray(150, 'q');
    // Forty codes of four characters each make 160 characters of text but only 40 letters, so the
    // length limit counts letters, not characters.
    QTest::newRow("a part text above 149 characters")
        << Rows{{"1", "0000", "0x28", "0x28", "0x03", QString("\\xAB").repeated(40)}}
        << hex("28 2803") + QByteArray(40, '\xAB');
}

void TestSave::encodesGridTexts()
{
    QFETCH(Rows, rows);
    QFETCH(QByteArray, record);
    loadThreeWords();
    // Loading first gets past the guard, and clearing the rows below the header leaves only the
    // test's rows to be saved.
    FormMain->StringGrid1->store().clearBelowHeader();
    setRows(FormMain->StringGrid1, rows);
    FormMain->WordCount = 1;
    const QString path = savePath("encoded.vkl");
    saveAs(prompter(), path);
    QCOMPARE(prompter().messages(), QStringList());
    QCOMPARE(readFile(path), table({record}));
}

void TestSave::writesTheWordsTheGridShows_data()
{
    QTest::addColumn<int>("wordCount");
    QTest::newRow("word count below the words") << 2;
    QTest::newRow("word count above the words") << 4;
    QTest::newRow("word count far above the words") << 40;
    QTest::newRow("word count 0") << 0;
}

// The stated counts, 0, 2, 4 and 40, all give the same three-word file.
void TestSave::writesTheWordsTheGridShows()
{
    // Whatever the word count says, the file holds the grid's words, and
    // the count follows them again.
    QFETCH(int, wordCount);
    loadThreeWords();
    FormMain->WordCount = wordCount;
    const QString path = savePath("three.vkl");
    saveAs(prompter(), path);
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(readFile(path), Fixtures::fileBytes(threeWords()));
    QCOMPARE(FormMain->WordCount, 3);
}

// The test starts from the loaded three-word grid, changes one cell, and expects one message and
// the row selected afterwards.
void TestSave::refusals_data()
{
    QTest::addColumn<int>("row");  // the row changed; 0 changes nothing
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<QString>("message");
    // The row the refusal goes to: the misnumbered head row, or the row of
    // the refused word that stops it.
    QTest::addColumn<int>("selected");

    // Rows: 1-2 word 1 (two parts), 3 word 2 "Stop", 4 word 3 (empty).
    // Words not numbered 1 to N in grid order are refused, never cut short.
    const QString misnumbered = QStringLiteral("Error in item numbers !");
    // With row 3's number blank, row 4 is the next numbered row. Its 3 comes where 2 was due, so
    // row 4 is selected.
    QTest::newRow("head row without its number") << 3 << int(ColNro) << "" << 3 << misnumbered << 4;
    // Row 4 repeats word 2's number, and that row is the one selected.
    QTest::newRow("a word numbered twice") << 4 << int(ColNro) << "2" << 3 << misnumbered << 4;
    // Row 4 numbered 4 skips 3, which is refused rather than saved as three words.
    QTest::newRow("a gap before the last word") << 4 << int(ColNro) << "4" << 3 << misnumbered << 4;
    QTest::newRow("first word not 1") << 1 << int(ColNro) << "0" << 3 << misnumbered << 1;
    QTest::newRow("Nro not a number") << 3 << int(ColNro) << "two" << 3 << misnumbered << 3;
    // A number on word 1's second-part row is refused, and row 3, the next head row, is selected.
    QTest::newRow("a part row with a number") << 2 << int(ColNro) << "2" << 3 << misnumbered << 3;
    // A number 3 placed on row 7, past blank rows, makes a second word 3 and is refused at row 7.
    QTest::newRow("a kept word after a blank row") << 7 << int(ColNro) << "3" << 3 << misnumbered << 7;
    // Full 0 means empty, so a word with letters and a Full of zero is refused, even though a
    // wrong nonzero Full is ignored.
    QTest::newRow("Full 0 with letters") << 3 << int(ColFull) << "0x00" << 3
                                         << "Error word nro 2 full length mismatch to attribute." << 3;
    QTest::newRow("Full not a number with letters")
        << 1 << int(ColFull) << "x" << 3 << "Error word nro 1 full length mismatch to attribute." << 1;
    // An empty word must have blank Word, Font and String cells; any one of them filled is a
    // mismatch for word 3.
    QTest::newRow("empty word with a Word cell")
        << 4 << int(ColWord) << "0x00" << 3 << "Error word nro 3 full length mismatch to attribute." << 4;
    QTest::newRow("empty word with a Font cell")
        << 4 << int(ColFont) << "0x01" << 3 << "Error word nro 3 full length mismatch to attribute." << 4;
    QTest::newRow("empty word with letters")
        << 4 << int(ColString) << "a" << 3 << "Error word nro 3 full length mismatch to attribute." << 4;
    // A Font in a blank row after the last word counts as a part of word 3, the empty word, so it
    // is refused.
    QTest::newRow("blank row after the last word with a Font")
        << 7 << int(ColFont) << "0x00" << 3 << "Error word nro 3 full length mismatch to attribute." << 7;
    // Messages give the word number and the 1-based part in which the bad escape sits.
    QTest::newRow("bad hex digits") << 2 << int(ColString) << "\\xG1" << 3
                                    << "Error word nro 1 incorrect \\x hex value. '\\xG1' in part 2." << 2;
    QTest::newRow("text ends after \\x") << 3 << int(ColString) << "ab\\x" << 3
                                         << "Error word nro 2 incorrect \\x hex value. '\\x' in part 1." << 3;
    // A letter outside the single-byte range is refused, and the message names the letter and its
    // code point.
    QTest::newRow("letter without a single-byte code")
        << 3 << int(ColString) << QString::fromUtf8("St\u0100p") << 3
        << QString::fromUtf8("Error word nro 2 has a letter without a single-byte code. '\u0100' U+0100 in part 1.") << 3;
    QTest::newRow("151 letters") << 3 << int(ColString) << QString(151, 'a') << 3
                                 << "Error word nro 2 is too long." << 3;
    // The 149 codes in word 1's second part, together with its first part, exceed 150 letters. The
    // selection goes to the head row 1, not the part row edited.
    QTest::newRow("151 letters over two parts")
        << 2 << int(ColString) << QString("\\x41").repeated(149) << 3 << "Error word nro 1 is too long." << 1;
}

void TestSave::refusals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, wordCount);
    QFETCH(QString, message);
    QFETCH(int, selected);

    loadThreeWords();
    if (row > 0)
        FormMain->StringGrid1->setCells(column, row, text);
    FormMain->WordCount = wordCount;
    FormMain->Edited = true;
    const QString dir = saveFolder();
    // Saving over an existing file checks that a refused save keeps its old contents and leaves no
    // other file in the folder.
    const QString existing = writeInSaveFolder("old.vkl", "old contents");

    saveAs(prompter(), existing);

    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, message);
    QCOMPARE(boxes.first().caption, QStringLiteral("Save Error"));
    // A refusal offers Ok and Cancel, unlike the guard, which offers only Ok.
    QCOMPARE(boxes.first().buttons, Prompter::Buttons(Prompter::Ok | Prompter::Cancel));
    QCOMPARE(readFile(existing), QByteArray("old contents"));
    QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"old.vkl"});
    QCOMPARE(FormMain->Edited, true);
    QVERIFY(FormMain->Buff.isEmpty());
    // The selected row is the one each data row names, not the one edited, which can differ.
    QCOMPARE(FormMain->StringGrid1->row(), selected);
}

// Two bad escapes, in words 1 and 2: only the first is reported and no file is written.
void TestSave::firstRefusalEndsTheSave()
{
    loadThreeWords();
    FormMain->StringGrid1->setCells(ColString, 1, QStringLiteral("\\xZZ"));
    FormMain->StringGrid1->setCells(ColString, 3, QStringLiteral("\\xYY"));
    const QString path = savePath("none.vkl");
    saveAs(prompter(), path);
    QCOMPARE(prompter().messages(), QStringList{"Error word nro 1 incorrect \\x hex value. '\\xZZ' in part 1."});
    QVERIFY(!QFileInfo::exists(path));
}

void TestSave::refusalSelectsTheRowThatStopsIt_data()
{
    // The test words take rows 1 to 7, so the bad escape goes into a head row or a second-part row
    // of word 2 or word 4.
    QTest::addColumn<int>("row");  // the part made unsaveable
    QTest::addColumn<bool>("typed");  // typed into the cell, else written through the document
    QTest::addColumn<QString>("message");
    // Rows: 1 word 1, 2-3 word 2, 4 word 3, 5-6 word 4, 7 word 5.
    QTest::newRow("second part of word 4, typed") << 6 << true
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 2.";
    QTest::newRow("second part of word 4, through the document") << 6 << false
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 2.";
    QTest::newRow("head row of word 4, typed") << 5 << true
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 1.";
    QTest::newRow("second part of word 2, typed") << 3 << true
        << "Error word nro 2 incorrect \\x hex value. '\\xZZ' in part 2.";
    QTest::newRow("second part of word 4, editor left open") << 6 << true
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 2.";
    QTest::newRow("head row of word 2, editor left open") << 2 << true
        << "Error word nro 2 incorrect \\x hex value. '\\xZZ' in part 1.";
    QTest::newRow("second part of word 4, a reference of two words") << 6 << true
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 2.";
    QTest::newRow("second part of word 4, a reference of five one-part words") << 6 << true
        << "Error word nro 4 incorrect \\x hex value. '\\xZZ' in part 2.";
}

// The refused word's row that stops the save is the one selected, whatever
// row was current before.
void TestSave::refusalSelectsTheRowThatStopsIt()
{
    // Whatever row was current before the save, the refusal must select the row holding the bad
    // part.
    QFETCH(int, row);
    QFETCH(bool, typed);
    QFETCH(QString, message);
    const QVector<LangWord> words = {Fixtures::textWord("one"), Fixtures::word({{0, "tw"}, {1, "o"}}),
                                     Fixtures::textWord("three"), Fixtures::word({{0, "fo"}, {0, "ur"}}),
                                     Fixtures::textWord("five")};
    openEdit(prompter(), writeLanguage("five.bin", words));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    StringGrid *grid = FormMain->StringGrid1;
    // Confirms the layout the data rows rely on: word 4 starts at row 5 and word 5 at row 7.
    QCOMPARE(grid->cells(ColNro, 5), QStringLiteral("4"));
    QCOMPARE(grid->cells(ColNro, 7), QStringLiteral("5"));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The reference rows open a default language of a different shape into the other grid; the
    // selected row must still follow the edit grid's rows.
    if (tag.contains("reference")) {
        const QVector<LangWord> reference = tag.contains("two words")
                ? QVector<LangWord>{Fixtures::textWord("one"), Fixtures::textWord("two")}
                : QVector<LangWord>{Fixtures::textWord("a"), Fixtures::textWord("b"), Fixtures::textWord("c"),
                                    Fixtures::textWord("d"), Fixtures::textWord("e")};
        openDefault(prompter(), writeLanguage("reference.bin", reference));
        QVERIFY(messageBoxes(prompter()).isEmpty());
    }
    if (typed) {
        // Typing path: focus the grid, click the string cell, open the editor with F2 if it is not
        // already open, replace its text and type the bad escape.
        QVERIFY(EditGrid::showWithFocus(grid));
        EditGrid::clickCell(grid, ColString, row);
        if (!grid->editorMode())
            EditGrid::pressKey(grid, Qt::Key_F2);
        grid->inplaceEditor()->selectAll();
        QTest::keyClicks(grid->inplaceEditor(), QStringLiteral("\\xZZ"));
        // Left open, the editor's typing is saved as it stands; else the
        // editor is closed and another row made current.
        if (!tag.contains("left open")) {
            // Return commits the text; clicking row 1 then makes another row current, so the save
            // must move the selection back.
            EditGrid::pressKey(grid, Qt::Key_Return);
            EditGrid::clickCell(grid, ColFont, 1);
        }
    } else {
        // Document path: the text is set through the edit document and row 1 is made current, with
        // no editor involved.
        FormMain->editDocument()->setCell(row, ColString, QStringLiteral("\\xZZ"));
        grid->setRow(1);
    }
    QCOMPARE(grid->cells(ColString, row), QStringLiteral("\\xZZ"));
    // With the editor left open, the current row is still the edited one, so the check that row 1
    // is current applies only when the editor has closed.
    if (!grid->editorMode())
        QCOMPARE(grid->row(), 1);
    prompter().shown.clear();

    saveAs(prompter(), savePath("five.vkl"));

    QCOMPARE(prompter().messages(), QStringList{message});
    // The save selects the row holding the refused part, the same row that was changed.
    QCOMPARE(grid->row(), row);
}

QTEST_MAIN(TestSave)
#include "test_loadsave_save.moc"
