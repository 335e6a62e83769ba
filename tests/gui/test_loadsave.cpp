// Opening language files into the two grids: the rows written, the status
// texts, the mirroring between the grids, enabling, and every refusal.
#include "EditorFixture.h"
#include "LoadSaveProbe.h"
#include "RaisedError.h"

#include <QDir>
#include <QtTest>

using namespace Probe;
using Shown = FakePrompter::Shown;

namespace {

// Message for files taken as a firmware image. refusals_data expects it for a VEKOSD header and
// for tables whose first byte is 2 but whose offsets or records do not hold together.
const QString kFirmware = QStringLiteral("Don't edit VEK or OSD .bin file. Use splitted Lang files.");
// Message for files that end before the word table they announce, down to the empty file.
const QString kTooShort = QStringLiteral("File is too short for its word table.");

// Word 1 has the parts G o (font 0) and A1 B2 (font 1); words 2 and 3 are
// empty.
const char *const kThreeWords =
    "03000000 00000000 09000000 0A000000 04 0200476F 0201A1B2 00 00";

// Builds the word described by kThreeWords' first record. Several tests reuse it to build tables
// and to compare its two grid rows.
LangWord twoPartWord()
{
    return Fixtures::word({{0, "Go"}, {1, "\xA1\xB2"}});
}

} // namespace

// Loads files through the open helpers, or straight through ReadFile and ReadToList. Then compares
// both grids, the status panels, WordCount, Edited, Buff and the enabled state with fixed
// expectations.
class TestLoad : public EditorFixture
{
    Q_OBJECT
private slots:
    void threeWordExample();
    void consistentTableWithFirstByteTwoLoads();
    void refusals_data();
    void refusals();
    void cannotOpen_data();
    void cannotOpen();
    void failureKeepsEarlierState_data();
    void failureKeepsEarlierState();
    void zeroWords();
    void zeroWordEditFileTakesDefaultLanguage();
    void editIntoBlankDefault();
    void defaultIntoBlankEdit();
    void bothLoadedNothingCopied();
    void firstWordWithTwoPartsHoldsLanguage();
    void oneWordHoldsLanguage();
    void letterTexts_data();
    void letterTexts();
    void gridGrowsByWholeRows();
    void currentCellsAfterLoad();
    void cancelledOpenChangesNothing_data();
    void cancelledOpenChangesNothing();
    void openEditFileSkipsDialog();
    void readToListRefusesBeforeWriting_data();
    void readToListRefusesBeforeWriting();
    void readToListAppendsAfterLoadRow();
};

void TestLoad::threeWordExample()
{
    const QByteArray bytes = hex(kThreeWords);
    // The hex text is checked against its byte count and against what Fixtures::fileBytes builds,
    // so the literal and the fixture writer cannot drift apart.
    QCOMPARE(bytes.size(), 27);
    QCOMPARE(bytes, Fixtures::fileBytes({twoPartWord(), Fixtures::emptyWord(), Fixtures::emptyWord()}));
    const QString path = Fixtures::writeTempFile("three.bin", bytes);

    openEdit(prompter(), path);

    QVERIFY(messageBoxes(prompter()).isEmpty());
    StringGrid *grid = FormMain->StringGrid1;
    // 11 rows are the header plus ten rows. Four of them hold words: word 1 takes a head row and a
    // part row, and words 2 and 3 take one row each, which is why LoadRow is 4.
    QCOMPARE(grid->rowCount(), 11);
    const QList<QStringList> expected{
        {"1", "0000", "0x04", "0x02", "0x00", "Go"},
        {"", "", "", "0x02", "0x01", "\\xA1\\xB2"},
        {"2", "0001", "0x00", "", "", ""},
        {"3", "0002", "0x00", "", "", ""},
    };
    QCOMPARE(gridRows(grid, 1, 4), expected);
    QVERIFY(rowsEmpty(grid, 5, 10));
    QCOMPARE(rowTexts(grid, 0), QStringList({"Nro", "Item", "Full", "Word", "Font", "Word String"}));
    QCOMPARE(FormMain->LoadRow, 4);
    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(FormMain->Edited, false);
    // Panel 1 reports the edit language and panel 0 the default language.
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 3"));
    // The blank default grid takes a copy.
    QCOMPARE(allRows(FormMain->StringGridEng), allRows(grid));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 3"));
    QVERIFY(editingEnabled());
    // Buff, the buffer ReadToList reads from, is left empty after a finished load.
    QVERIFY(FormMain->Buff.isEmpty());
    // OpenDialog keeps the path that was chosen, and later tests compare it to see whether an open
    // went through.
    QCOMPARE(FormMain->OpenDialog.fileName(), path);
    // The open dialog was shown with its fixed settings.
    QCOMPARE(dialogsShown(prompter(), Shown::OpenDialog), 1);
    QCOMPARE(prompter().shown.first().request.title, QStringLiteral("Open Binary File"));
    QCOMPARE(prompter().shown.first().request.defaultSuffix, QStringLiteral("bin"));
}

void TestLoad::consistentTableWithFirstByteTwoLoads()
{
    // The two-word table the saver writes: the first byte is 2, but its
    // offsets and records hold together, so it is no firmware image.
    const QByteArray two = hex("02000000 00000000 09000000 04 0200476F 0201A1B2 00");
    QCOMPARE(two, Fixtures::fileBytes({twoPartWord(), Fixtures::emptyWord()}));
    openEdit(prompter(), Fixtures::writeTempFile("two.bin", two));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->WordCount, 2);
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 2"));

    // A much larger generated table of 258 words must also load whole and match expectedGrid row
    // for row.
    QVector<LangWord> words = Fixtures::generatedWords(258, 7);
    openEdit(prompter(), Fixtures::writeTempFile("w258.bin", Fixtures::fileBytes(words)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->WordCount, 258);
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(words));
}

void TestLoad::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("wordsBefore");  // words of 'prefix' loaded before the refusal
    QTest::addColumn<QString>("message");

    // hi and go are records that load without complaint. Placed before a refused record, they push
    // its number up, so the message names for example word 3 after hi and go.
    const QByteArray hi = record(Fixtures::textWord("Hi"));
    const QByteArray go = record(twoPartWord());

    // Each firmware row is refused before any word is read, so wordsBefore is 0. A VEKOSD prefix
    // is refused even with a readable table behind it.
    QTest::newRow("VEKOSD") << QByteArray("VEKOSD") + hex("01000000") << 0 << kFirmware;
    QTest::newRow("VEKOSD with a valid table after it")
        << QByteArray("VEKOSD") + table({hi}) << 0 << kFirmware;
    QTest::newRow("first byte 2, offset table past the end") << hex("02000000 00000000") << 0 << kFirmware;
    QTest::newRow("first byte 2, record past the end")
        << hex("02000000 00000000 05000000 00") << 0 << kFirmware;
    QTest::newRow("first byte 2, part past the end")
        << hex("02000000 00000000 01000000 00 03 03 00 41") << 0 << kFirmware;
    // Files too short for the table they announce are refused, starting from zero bytes.
    QTest::newRow("empty file") << QByteArray() << 0 << kTooShort;
    QTest::newRow("three bytes") << hex("010000") << 0 << kTooShort;
    QTest::newRow("offset table past the end") << hex("05000000 00000000") << 0 << kTooShort;

    // Word numbers in these messages count from 1.
    QTest::newRow("word 1 too long") << table({hex("97 00")}) << 0 << "Readed word 1 is too long !";
    QTest::newRow("word 3 too long, FF")
        << table({hi, go, hex("FF 01 00 41")}) << 2 << "Readed word 3 is too long !";
    // F above 150 is told before F above the record byte count.
    QTest::newRow("too long and past its byte count")
        << table({hi, hex("97")}) << 1 << "Readed word 2 is too long !";
    QTest::newRow("F above the record byte count")
        << table({hi, go, hex("04 0200"), hex("00")}) << 2 << "Readed word 3 incorrect attribute !";
    QTest::newRow("record of word 2 past the end")
        << hex("03000000 00000000 64000000 04000000") + hi << 1 << "Readed word 2 incorrect attribute !";
    QTest::newRow("parts of the last word past the end")
        << table({hi, go, hex("05 0500 4142")}) << 2 << "Readed word 3 incorrect attribute !";
    QTest::newRow("second part runs past the end")
        << table({hi, go, hex("04 0100 41 0300 42")}) << 2 << "Readed word 3 incorrect attribute !";
}

void TestLoad::refusals()
{
    // Each byte string gives exactly one File Error box with Ok and Cancel, checked from a fresh
    // editor.
    QFETCH(QByteArray, bytes);
    QFETCH(int, wordsBefore);
    QFETCH(QString, message);

    const QVector<LangWord> prefix{Fixtures::textWord("Hi"), twoPartWord()};
    openEdit(prompter(), Fixtures::writeTempFile("refused.bin", bytes));

    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, message);
    QCOMPARE(boxes.first().caption, QStringLiteral("File Error"));
    QCOMPARE(boxes.first().buttons, Prompter::Buttons(Prompter::Ok | Prompter::Cancel));

    // A refused file leaves the editor as it was: here, blank. Not even the
    // words before the refused one are taken.
    StringGrid *grid = FormMain->StringGrid1;
    QCOMPARE(grid->rowCount(), 11);
    QVERIFY(rowsEmpty(grid, 1, 10));
    QCOMPARE(panel(1), QString());
    QCOMPARE(panel(0), QString());
    QCOMPARE(FormMain->WordCount, 0);
    QCOMPARE(FormMain->Edited, false);
    QVERIFY(editingDisabled());
    QVERIFY(rowsEmpty(FormMain->StringGridEng, 1, 10));
    QVERIFY(FormMain->Buff.isEmpty());

    // Rows brought back later are empty: nothing of the load waits beyond
    // the end of the grid.
    grid->setRowCount(60);
    QVERIFY(rowsEmpty(grid, 1, 59));
    Q_UNUSED(wordsBefore);
}

void TestLoad::cannotOpen_data()
{
    QTest::addColumn<QString>("path");
    // Paths that cannot be read as a language file: a directory, a missing file, a path through a
    // plain file, and two special files.
    QTest::newRow("a directory") << QDir(Fixtures::tempPath("")).absolutePath();
    QTest::newRow("a file that does not exist") << Fixtures::tempPath("no-such-file.bin");
    QTest::newRow("a path below a file") << Fixtures::writeTempFile("plain.bin", hex("00000000")) + "/x.bin";
    // Neither may hang the editor or be read without end.
    QTest::newRow("a FIFO without a writer") << Fixtures::makeFifo("nowriter.bin");
    QTest::newRow("a device without end") << QStringLiteral("/dev/zero");
}

void TestLoad::cannotOpen()
{
    QFETCH(QString, path);
    // Opens through Open Default. The box text quotes the path exactly as given, and neither grid
    // nor the default panel changes.
    openDefault(prompter(), path);
    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, "Can't open file " + path + ".");
    QCOMPARE(boxes.first().caption, QStringLiteral("File Error"));
    QCOMPARE(boxes.first().buttons, Prompter::Buttons(Prompter::Ok | Prompter::Cancel));
    QCOMPARE(panel(0), QString());
    QVERIFY(editingDisabled());
    QVERIFY(rowsEmpty(FormMain->StringGridEng, 1, 10));
    QVERIFY(rowsEmpty(FormMain->StringGrid1, 1, 10));
}

void TestLoad::failureKeepsEarlierState_data()
{
    QTest::addColumn<int>("target");
    // Target 0 loads into the default grid and 1 into the edit grid, matching the argument
    // ReadFile takes.
    QTest::newRow("failed default load") << 0;
    QTest::newRow("failed edit load") << 1;
}

void TestLoad::failureKeepsEarlierState()
{
    QFETCH(int, target);
    // Loads both languages, marks them changed and moves both current rows, then takes a snapshot
    // of everything a failed load could touch.
    const QVector<LangWord> defaults = Fixtures::generatedWords(5, 11);
    const QVector<LangWord> edits = Fixtures::generatedWords(4, 12);
    openDefault(prompter(), Fixtures::writeTempFile("def.bin", Fixtures::fileBytes(defaults)));
    openEdit(prompter(), Fixtures::writeTempFile("edit.bin", Fixtures::fileBytes(edits)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    // Setting Edited directly makes the next open ask the save question, which is answered No
    // below.
    FormMain->Edited = true;
    FormMain->StringGrid1->setRow(3);
    FormMain->StringGridEng->setRow(2);
    const int editRow = FormMain->StringGrid1->row();
    const int defaultRow = FormMain->StringGridEng->row();
    const QList<QStringList> editRows = allRows(FormMain->StringGrid1);
    const QList<QStringList> defaultRows = allRows(FormMain->StringGridEng);

    // Word 2 is too long: word 1 is loaded, then the load stops.
    const QByteArray bad = table({record(Fixtures::textWord("ok")), hex("97")});
    // Answers are queued in the order the prompts appear: first the save question, then the file
    // dialog.
    prompter().answerMessage(Prompter::No);  // the save question comes first
    prompter().answerFile(Fixtures::writeTempFile("bad.bin", bad));
    FormMain->ReadFile(target);

    const QList<Shown> boxes = messageBoxes(prompter());
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).caption, QStringLiteral("Save changes"));
    QCOMPARE(boxes.at(1).text, QStringLiteral("Readed word 2 is too long !"));

    // Both grids, the panels, the word count, the changed state and the
    // current cells are as they were before the open.
    QCOMPARE(allRows(FormMain->StringGrid1), editRows);
    QCOMPARE(allRows(FormMain->StringGridEng), defaultRows);
    // These two checks also prove the snapshots were taken of the loaded files and not of blank
    // grids.
    QCOMPARE(editRows, expectedGrid(edits));
    QCOMPARE(defaultRows, expectedGrid(defaults));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 5"));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 4"));
    QCOMPARE(FormMain->WordCount, 4);
    QCOMPARE(FormMain->Edited, true);
    QVERIFY(editingEnabled());
    QCOMPARE(FormMain->StringGrid1->row(), editRow);
    QCOMPARE(FormMain->StringGridEng->row(), defaultRow);
    QVERIFY(FormMain->Buff.isEmpty());
}

void TestLoad::zeroWords()
{
    // A zero-word table loads, and the grid keeps its 11 empty rows. Panel 0 stays empty because a
    // language without words is not copied into the blank default grid.
    openEdit(prompter(), Fixtures::writeTempFile("zero.bin", hex("00000000")));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->WordCount, 0);
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 0"));
    QCOMPARE(panel(0), QString());
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QVERIFY(rowsEmpty(FormMain->StringGrid1, 1, 10));
    QVERIFY(!TFormMain::holdsLanguage(FormMain->StringGrid1));
    // A loaded edit file enables editing even when it holds no word.
    QVERIFY(editingEnabled());
}

void TestLoad::zeroWordEditFileTakesDefaultLanguage()
{
    // This is the reverse of zeroWords. A zero-word edit file over a loaded default shows the
    // default words in the edit grid, while panel 1 still reports the file's own 0 words.
    const QVector<LangWord> defaults = Fixtures::generatedWords(3, 5);
    openDefault(prompter(), Fixtures::writeTempFile("def3.bin", Fixtures::fileBytes(defaults)));
    openEdit(prompter(), Fixtures::writeTempFile("zero.bin", hex("00000000")));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    // The edit grid, holding no language, takes part in the mirroring.
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(defaults));
    QCOMPARE(allRows(FormMain->StringGrid1), allRows(FormMain->StringGridEng));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 0"));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 3"));
    // The word count is that of the words the edit grid now shows.
    QCOMPARE(FormMain->WordCount, 3);
}

void TestLoad::editIntoBlankDefault()
{
    // An edit file over a blank default grid fills both grids with the same rows, header and row
    // count, so both panels report 12.
    const QVector<LangWord> words = Fixtures::generatedWords(12, 3);
    openEdit(prompter(), Fixtures::writeTempFile("e12.bin", Fixtures::fileBytes(words)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(words));
    QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(words));
    QCOMPARE(FormMain->StringGridEng->rowCount(), FormMain->StringGrid1->rowCount());
    QCOMPARE(rowTexts(FormMain->StringGridEng, 0), rowTexts(FormMain->StringGrid1, 0));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 12"));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 12"));
    QCOMPARE(FormMain->WordCount, 12);
}

void TestLoad::defaultIntoBlankEdit()
{
    const QVector<LangWord> words = Fixtures::generatedWords(7, 4);
    FormMain->Edited = true;  // not a language yet: no question is asked
    openDefault(prompter(), Fixtures::writeTempFile("d7.bin", Fixtures::fileBytes(words)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(words));
    QCOMPARE(allRows(FormMain->StringGrid1), allRows(FormMain->StringGridEng));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 7"));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 7"));
    QCOMPARE(FormMain->WordCount, 7);
    // The load clears Edited, which was set true above without a question being asked.
    QCOMPARE(FormMain->Edited, false);
    QVERIFY(editingEnabled());
}

void TestLoad::bothLoadedNothingCopied()
{
    // With both grids holding languages, no open copies rows from one to the other.
    const QVector<LangWord> first = Fixtures::generatedWords(6, 21);
    const QVector<LangWord> second = Fixtures::generatedWords(9, 22);
    const QVector<LangWord> third = Fixtures::generatedWords(2, 23);
    openDefault(prompter(), Fixtures::writeTempFile("first.bin", Fixtures::fileBytes(first)));
    openEdit(prompter(), Fixtures::writeTempFile("second.bin", Fixtures::fileBytes(second)));
    QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(first));
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(second));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 6"));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 9"));
    QCOMPARE(FormMain->WordCount, 9);

    // A new default language leaves the edit language and its count alone.
    FormMain->Edited = true;
    // Answering No to the save question lets the open go on. Edited stays true because the edit
    // language was not replaced.
    prompter().answerMessage(Prompter::No);
    openDefault(prompter(), Fixtures::writeTempFile("third.bin", Fixtures::fileBytes(third)));
    QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(third));
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(second));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 2"));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 9"));
    QCOMPARE(FormMain->WordCount, 9);
    QCOMPARE(FormMain->Edited, true);
}

void TestLoad::firstWordWithTwoPartsHoldsLanguage()
{
    // A first word with two parts still counts as a language. Its part row carries empty Nro, Item
    // and Full cells.
    const QVector<LangWord> words{twoPartWord(), Fixtures::textWord("x"), Fixtures::emptyWord()};
    openEdit(prompter(), Fixtures::writeTempFile("twoparts.bin", Fixtures::fileBytes(words)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QVERIFY(TFormMain::holdsLanguage(FormMain->StringGrid1));
    QCOMPARE(rowTexts(FormMain->StringGrid1, 2), QStringList({"", "", "", "0x02", "0x01", "\\xA1\\xB2"}));
    // Row 3 is word 2 because word 1 takes rows 1 and 2, so its Item is 0001.
    QCOMPARE(rowTexts(FormMain->StringGrid1, 3), QStringList({"2", "0001", "0x01", "0x01", "0x00", "x"}));
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(words));
    QCOMPARE(allRows(FormMain->StringGridEng), expectedGrid(words));
    QCOMPARE(panel(0), QStringLiteral("Default Language : Words = 3"));
}

void TestLoad::oneWordHoldsLanguage()
{
    // A single one-letter word is enough for holdsLanguage on both grids; the edit grid passes
    // through the copy made into it.
    openDefault(prompter(), Fixtures::writeTempFile("one.bin", Fixtures::fileBytes({Fixtures::textWord("A")})));
    QCOMPARE(FormMain->StringGridEng->cells(ColNro, 1), QStringLiteral("1"));
    QVERIFY(TFormMain::holdsLanguage(FormMain->StringGridEng));
    QVERIFY(TFormMain::holdsLanguage(FormMain->StringGrid1));
    QCOMPARE(FormMain->StringGridEng->rowCount(), 11);
    QVERIFY(rowsEmpty(FormMain->StringGridEng, 2, 10));
}

void TestLoad::letterTexts_data()
{
    // Each row is a one-part word with the given font and letter bytes, and the text expected in
    // its Word String cell. Font 0 shows printable letters as they are, while other fonts and some
    // font 0 bytes are written as backslash-x escapes.
    QTest::addColumn<int>("font");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QString>("text");

    QTest::newRow("font 0 letters") << 0 << QByteArray("Go") << "Go";
    // In font 0, FF shows as a vertical bar. A real 7C letter is therefore written escaped, and
    // the two bytes never share a text.
    QTest::newRow("font 0 FF") << 0 << hex("FF") << "|";
    QTest::newRow("font 0 7C") << 0 << hex("7C") << "\\x7C";
    QTest::newRow("font 1 7C") << 1 << hex("7C") << "\\x7C";
    QTest::newRow("font 2 FF") << 2 << hex("41FF42") << "\\x41|\\x42";
    QTest::newRow("font 1 A1 B2") << 1 << hex("A1B2") << "\\xA1\\xB2";
    QTest::newRow("font 3 low codes") << 3 << hex("000F10") << "\\x00\\x0F\\x10";
    QTest::newRow("font 80") << 0x80 << hex("41") << "\\x41";
    QTest::newRow("font FF") << 0xFF << QByteArray("a") << "\\x61";
    QTest::newRow("font 0 control letters") << 0 << hex("00 1F 41 7F") << "\\x00\\x1FA\\x7F";
    // A backslash followed by x is escaped so the text cannot be read as an escape, while a
    // backslash followed by A stays as it is.
    QTest::newRow("font 0 backslash x") << 0 << hex("5C78 5C41") << "\\x5Cx\\A";
    // Font 0 bytes above 7F that are not FF show as their Latin-1 characters.
    QTest::newRow("font 0 Latin-1") << 0 << hex("E9A0") << QString::fromLatin1("\xE9\xA0");
}

void TestLoad::letterTexts()
{
    QFETCH(int, font);
    QFETCH(QByteArray, letters);
    QFETCH(QString, text);

    const QByteArray bytes = Fixtures::fileBytes({Fixtures::word({{font, letters}})});
    openEdit(prompter(), Fixtures::writeTempFile("letters.bin", bytes));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    // For a one-part word, the Full and Word cells both hold the letter count, for example 0x02
    // for A1 B2.
    const QString length = hexCell(int(letters.size()));
    QCOMPARE(rowTexts(FormMain->StringGrid1, 1),
             QStringList({"1", "0000", length, length, hexCell(font), text}));
}

void TestLoad::gridGrowsByWholeRows()
{
    // 15 words, every third with two parts: 20 rows.
    QVector<LangWord> words;
    // i % 3 == 0 picks words 1, 4, 7, 10 and 13, which adds five part rows. That gives 15 + 5 = 20
    // word rows, and with the header the grid has 21.
    for (int i = 0; i < 15; ++i)
        words << (i % 3 == 0 ? Fixtures::word({{0, "ab"}, {2, "\x01"}}) : Fixtures::textWord("w"));
    openEdit(prompter(), Fixtures::writeTempFile("w15.bin", Fixtures::fileBytes(words)));
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->StringGrid1->rowCount(), 21);
    QCOMPARE(FormMain->LoadRow, 20);
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(words));
    // Row 20 is word 15. It has one part because 14 % 3 is 2, and its Item is 14 written as 000E.
    QCOMPARE(FormMain->StringGrid1->cells(ColItem, 20), QStringLiteral("000E"));

    // A shorter table afterwards: the grid is emptied back to 11 rows and no
    // earlier row comes back when it grows again.
    openEdit(prompter(), Fixtures::writeTempFile("w1.bin", Fixtures::fileBytes({Fixtures::textWord("z")})));
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QVERIFY(rowsEmpty(FormMain->StringGrid1, 2, 10));
    // Growing the grid again shows only empty rows, so the shorter load cleared those cells and
    // did not just hide them.
    FormMain->StringGrid1->setRowCount(21);
    QVERIFY(rowsEmpty(FormMain->StringGrid1, 2, 20));
}

void TestLoad::currentCellsAfterLoad()
{
    // The edit grid goes on from the first word's Full cell to its
    // letters, the default grid beside it.
    openDefault(prompter(), Fixtures::writeTempFile("cur.bin", Fixtures::fileBytes(Fixtures::generatedWords(30, 9))));
    QCOMPARE(FormMain->StringGrid1->row(), 1);
    QCOMPARE(FormMain->StringGrid1->col(), int(ColString));
    QCOMPARE(FormMain->StringGridEng->row(), 1);
    QCOMPARE(FormMain->StringGridEng->col(), int(ColString));
    // The keyboard focus follows to the edit grid even though the file went into the default grid.
    QCOMPARE(FormMain->focusWidget(), FormMain->StringGrid1);
}

void TestLoad::cancelledOpenChangesNothing_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<bool>("edited");
    QTest::newRow("at start") << false << false;
    QTest::newRow("after a load") << true << false;
    QTest::newRow("after a load, with changes, answering No") << true << true;
}

void TestLoad::cancelledOpenChangesNothing()
{
    QFETCH(bool, loadedBefore);
    QFETCH(bool, edited);
    if (loadedBefore)
        openEdit(prompter(), Fixtures::writeTempFile("before.bin", Fixtures::fileBytes(Fixtures::generatedWords(4, 2))));
    FormMain->Edited = edited;
    const QList<QStringList> editRows = allRows(FormMain->StringGrid1);
    const QList<QStringList> defaultRows = allRows(FormMain->StringGridEng);
    const QString panel0 = panel(0), panel1 = panel(1);
    const int wordCount = FormMain->WordCount;
    const QString fileName = FormMain->OpenDialog.fileName();
    const bool enabled = editingEnabled();
    const int shownBefore = int(prompter().shown.size());

    // Tries both targets. With Edited set, each ReadFile first asks the save question, answered
    // No, and then each shows the open dialog, which is cancelled.
    for (int target : {0, 1}) {
        if (edited)
            prompter().answerMessage(Prompter::No);
        prompter().cancelFile();
        FormMain->ReadFile(target);
    }

    // Two dialogs come from the loop, plus one from the earlier openEdit when loadedBefore is set.
    QCOMPARE(dialogsShown(prompter(), Shown::OpenDialog), loadedBefore ? 3 : 2);
    QCOMPARE(int(messageBoxes(prompter()).size()), edited ? 2 : 0);
    // Each pass adds one dialog and, with changes, one question: 2 passes give 4 new prompts with
    // changes, or 2 without.
    QCOMPARE(int(prompter().shown.size()) - shownBefore, edited ? 4 : 2);
    QCOMPARE(allRows(FormMain->StringGrid1), editRows);
    QCOMPARE(allRows(FormMain->StringGridEng), defaultRows);
    QCOMPARE(panel(0), panel0);
    QCOMPARE(panel(1), panel1);
    QCOMPARE(FormMain->WordCount, wordCount);
    // Answering No and then cancelling the dialog leaves Edited set, which is why the second pass
    // asks again.
    QCOMPARE(FormMain->Edited, edited);
    QCOMPARE(FormMain->OpenDialog.fileName(), fileName);
    QCOMPARE(editingEnabled(), enabled);
}

void TestLoad::openEditFileSkipsDialog()
{
    const QVector<LangWord> words = Fixtures::generatedWords(3, 31);
    const QString path = Fixtures::writeTempFile("cmdline.vkl", Fixtures::fileBytes(words));
    // openEditFile loads a path without showing the open dialog, yet stores the path in
    // OpenDialog. This holds for a good file and for a missing one whose error names the path.
    FormMain->openEditFile(path);
    QCOMPARE(dialogsShown(prompter(), Shown::OpenDialog), 0);
    QVERIFY(messageBoxes(prompter()).isEmpty());
    QCOMPARE(FormMain->OpenDialog.fileName(), path);
    QCOMPARE(allRows(FormMain->StringGrid1), expectedGrid(words));
    QCOMPARE(allRows(FormMain->StringGridEng), allRows(FormMain->StringGrid1));
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 3"));
    QVERIFY(editingEnabled());

    const QString missing = Fixtures::tempPath("missing.vkl");
    FormMain->openEditFile(missing);
    QCOMPARE(prompter().messages(), QStringList{"Can't open file " + missing + "."});
    QCOMPARE(FormMain->OpenDialog.fileName(), missing);
}

void TestLoad::readToListRefusesBeforeWriting_data()
{
    // These cases call ReadToList directly on a hand-made buffer, always as word 7, so each
    // message names word 7.
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("position");
    QTest::addColumn<uint>("byteCount");
    QTest::addColumn<QString>("message");
    QTest::newRow("too long") << hex("00 97 0100 41") << 1 << 100u << "Readed word 7 is too long !";
    QTest::newRow("above the byte count") << hex("00 03 0300 414243") << 1 << 2u << "Readed word 7 incorrect attribute !";
    QTest::newRow("position past the end") << hex("00 01 0100 41") << 5 << 100u << "Readed word 7 incorrect attribute !";
    QTest::newRow("letters past the end") << hex("00 03 0300 41") << 1 << 5u << "Readed word 7 incorrect attribute !";
}

void TestLoad::readToListRefusesBeforeWriting()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, position);
    QFETCH(uint, byteCount);
    QFETCH(QString, message);

    StringGrid *grid = FormMain->StringGridEng;
    // A marker in row 10, the current LoadRow, shows whether a refused word wrote anything at or
    // after it.
    grid->setCells(ColNro, 10, QStringLiteral("keep"));
    FormMain->Buff = buffer;
    FormMain->LoadRow = 10;
    QString raised;
    // Each case must throw RaisedText before writing. LoadRow stays 10, the grid keeps 11 rows,
    // rows 1 to 9 stay empty and the marker survives.
    try {
        FormMain->ReadToList(7, position, byteCount, grid);
    } catch (const RaisedText &error) {
        raised = error.text;
    }
    QCOMPARE(raised, message);
    QCOMPARE(FormMain->LoadRow, 10);
    QCOMPARE(grid->rowCount(), 11);
    QVERIFY(rowsEmpty(grid, 1, 9));
    QCOMPARE(rowTexts(grid, 10), QStringList({"keep", "", "", "", "", ""}));
    // Clears Buff, which this test filled directly.
    FormMain->Buff.clear();
}

void TestLoad::readToListAppendsAfterLoadRow()
{
    // A two-part word read as word 7 at position 3 of the buffer, with the
    // head row beyond the grid's last row.
    StringGrid *grid = FormMain->StringGrid1;
    FormMain->Buff = hex("AABBCC 03 0200 4142 0103 43");
    FormMain->LoadRow = 10;
    // ReadToList places the word after LoadRow. Its head row goes to 11 and its part row to 12,
    // which grows the grid from 11 to 13 rows and moves LoadRow to the last row written.
    FormMain->ReadToList(7, 3, 8, grid);
    QCOMPARE(FormMain->LoadRow, 12);
    QCOMPARE(grid->rowCount(), 13);
    // Word 7's Item is 0006, one less than its number, just as word 1 shows 0000.
    QCOMPARE(rowTexts(grid, 11), QStringList({"7", "0006", "0x03", "0x02", "0x00", "AB"}));
    QCOMPARE(rowTexts(grid, 12), QStringList({"", "", "", "0x01", "0x03", "\\x43"}));

    // The empty word takes its head row alone.
    FormMain->Buff = hex("00");
    // Reading from position 0 of a one-byte buffer, word 8 takes row 13. LoadRow becomes 13 and
    // the grid grows to 14 rows.
    FormMain->ReadToList(8, 0, 1, grid);
    QCOMPARE(FormMain->LoadRow, 13);
    QCOMPARE(grid->rowCount(), 14);
    QCOMPARE(rowTexts(grid, 13), QStringList({"8", "0007", "0x00", "", "", ""}));
    FormMain->Buff.clear();
}

QTEST_MAIN(TestLoad)
#include "test_loadsave.moc"
