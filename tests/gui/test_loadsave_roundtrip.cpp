// Opening a language file and saving it unchanged gives back its bytes;
// the shipped sample language is what the editor's own saver writes.
//
// Run with LEXIGRID_WRITE_SAMPLE=<path> to write the sample language there
// (the way samples/sample.vkl was made).
#include "EditorFixture.h"
#include "LoadSaveProbe.h"

#include <QDir>
#include <QtTest>

#include <iterator>

using namespace Probe;
using Rows = QList<QStringList>;

namespace {

// One word of the sample. The first part is Latin-1 text in font 0; the optional second part gives
// its letters as hex codes in a nonzero font.
struct SampleWord
{
    const char *text;     // font-0 letters of the first part; null: the empty word
    int font = 0;         // font of a second part, 0 for none
    const char *codes = nullptr;  // its letter codes as hex
};

// Short player texts, a few with a second part in an icon font.
const SampleWord kSample[] = {
    {"Play", 1, "01"},          {"Pause", 1, "02"},       {"Stop", 1, "03"},
    {"Next", 1, "0405"},        {"Previous", 1, "0604"},  {"Music", 2, "1011"},
    {"Video", 2, "1213"},       {"Photo", 2, "1415"},     {"Radio", 2, "16"},
    {"Record", 3, "20"},        {"Volume", 1, "070809"},  {"Settings", 3, "2122"},
    {"Language"},               {"Display"},              {"Brightness", 3, "23"},
    {"Contrast", 3, "24"},      {"Timer"},                {"Sleep"},
    {"Shuffle", 1, "0A"},       {"Repeat", 1, "0B"},      {"Equalizer"},
    {"Bass"},                   {"Treble"},               {"Delete"},
    {"Yes"},                    {"No"},                   {"OK"},
    {"Cancel"},                 {"Back", 1, "0C"},        {"Menu"},
    {"Battery low", 1, "0D0E"}, {"Loading..."},           {"Format"},
    {"Memory", 2, "1718"},      {"Version"},              {"Exit", 1, "0F"},
    {nullptr},
};
// Counts every entry, including the closing null one, so the sample has 37 words; the saved file's
// first byte must equal this.
constexpr int kSampleWords = int(std::size(kSample));

// The sample as the rows a user would type: lengths, fonts and letter
// texts in the grid's own text forms.
Rows sampleRows()
{
    // Rows are built in grid column order: Nro, Item, Full, Word, Font, String.
    Rows rows;
    for (int i = 0; i < kSampleWords; ++i) {
        const SampleWord &w = kSample[i];
        // Nro is 1-based, while Item is the 0-based index in four upper-case hex digits. For
        // example, the twelfth word, Settings, has Nro 12 and Item 000B.
        const QString nro = QString::number(i + 1);
        const QString item = QStringLiteral("%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
        // The empty word has a Full of 0x00 and blank Word, Font and String cells, with no part
        // row.
        if (!w.text) {
            rows << QStringList{nro, item, "0x00", "", "", ""};
            continue;
        }
        const QString text = QString::fromLatin1(w.text);
        const QByteArray codes = w.codes ? QByteArray::fromHex(w.codes) : QByteArray();
        // Full counts the text letters plus the code bytes. Play with codes 01 gives 4 + 1 = 5,
        // the 0x05 checked on row 1 of the loaded grid, while Word holds only the 4.
        const int full = int(text.size() + codes.size());
        rows << QStringList{nro, item, hexCell(full), hexCell(int(text.size())), "0x00", text};
        if (w.font) {
            QString letters;
            // Each code becomes \x plus two upper-case hex digits. Code 01 becomes \x01, the text
            // checked on row 2.
            for (char c : codes)
                letters += QStringLiteral("\\x") + QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
            // The second-part row leaves Nro, Item and Full blank; its Word is the number of codes
            // and its Font the part's font.
            rows << QStringList{"", "", "", hexCell(int(codes.size())), hexCell(w.font), letters};
        }
    }
    return rows;
}

// Gives an empty path when LEXIGRID_SOURCE_DIR is unset; both sample tests turn that into a skip.
QString sourcePath(const QString &relative)
{
    const QByteArray root = qgetenv("LEXIGRID_SOURCE_DIR");
    return root.isEmpty() ? QString() : QDir(QString::fromLocal8Bit(root)).filePath(relative);
}

} // namespace

class TestRoundTrip : public EditorFixture
{
    Q_OBJECT
private slots:
    void unchangedSaveGivesSameBytes_data();
    void unchangedSaveGivesSameBytes();
    void hundredThousandWords();
    void sampleIsWrittenByTheSaver();
    void sampleLoadsAndRoundTrips();

private:
    QByteArray loadAndSave(const QByteArray &bytes, const QString &name);
};

// Writes the bytes to a temp file, opens it as the edit language, saves it with Save As and
// returns what was written. Callers compare the result with the input.
QByteArray TestRoundTrip::loadAndSave(const QByteArray &bytes, const QString &name)
{
    openEdit(prompter(), Fixtures::writeTempFile(name + ".bin", bytes));
    const QString out = Fixtures::tempPath(name + "-out.vkl");
    // Removing the output first means a save that writes nothing cannot pass on a file left over
    // from an earlier run.
    QFile::remove(out);
    saveAs(prompter(), out);
    return readFile(out);
}

void TestRoundTrip::unchangedSaveGivesSameBytes_data()
{
    QTest::addColumn<QVector<LangWord>>("words");

    QTest::newRow("1 word") << Fixtures::generatedWords(1, 101);
    QTest::newRow("3 words") << Fixtures::generatedWords(3, 103);
    QTest::newRow("2 words: first byte 2") << Fixtures::generatedWords(2, 102);
    QTest::newRow("1000 words") << Fixtures::generatedWords(1000, 1000);

    // Every byte value as a letter of font 0 and of font 1, in words of at
    // most 150 letters: 7C, 00, control bytes and 5C 78 included.
    QVector<LangWord> allBytes;
    // For each of fonts 0 and 1, two words split byte values into two 64-byte parts. Start 0
    // covers 00 to 7F and start 128 covers 80 to FF, so each word has 128 letters, under the
    // 150-letter limit.
    for (int font : {0, 1}) {
        for (int start = 0; start < 256; start += 128) {
            QByteArray low, high;
            for (int b = start; b < start + 64; ++b)
                low.append(char(b));
            for (int b = start + 64; b < start + 128; ++b)
                high.append(char(b));
            allBytes << Fixtures::word({{font, low}, {font, high}});
        }
    }
    // Letter bytes that spell a \x escape and the | sign as plain text; the grid's text form must
    // keep these apart from codes so they come back as the same bytes.
    allBytes << Fixtures::word({{0, "\x5C\x78\x34\x31"}, {0, "|\x7C\x5C"}, {0, "\x78"}});
    allBytes << Fixtures::emptyWord();
    QTest::newRow("every byte value") << allBytes;

    // Empty words at the start and in the middle, and fonts 0x80 and 0xFF with a 00 letter byte,
    // all of which must survive the load and save unchanged.
    QVector<LangWord> mixed{Fixtures::emptyWord(), Fixtures::textWord("A"), Fixtures::emptyWord(),
                            Fixtures::word({{0x80, "\xFF\x00"}, {0xFF, "x"}, {0, "y"}})};
    QTest::newRow("empty words and high fonts") << mixed;
}

void TestRoundTrip::unchangedSaveGivesSameBytes()
{
    QFETCH(QVector<LangWord>, words);
    const QByteArray bytes = Fixtures::fileBytes(words);
    // The data tag becomes the temp file name, with spaces and colons replaced by underscores.
    QCOMPARE(loadAndSave(bytes, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')
                                    .replace(':', '_')),
             bytes);
    QCOMPARE(prompter().messages(), QStringList());
    // The word count after the load must equal the number of words written, including the empty
    // ones.
    QCOMPARE(FormMain->WordCount, int(words.size()));
}

void TestRoundTrip::hundredThousandWords()
{
    const QVector<LangWord> words = Fixtures::generatedWords(100000, 2024);
    const QByteArray bytes = Fixtures::fileBytes(words);
    const QString in = Fixtures::writeTempFile("w100000.bin", bytes);
    const QString out = Fixtures::tempPath("w100000-out.vkl");

    openEdit(prompter(), in);
    saveAs(prompter(), out);

    QCOMPARE(prompter().messages(), QStringList());
    QCOMPARE(FormMain->WordCount, 100000);
    // The status bar shows the count with a thousands separator.
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = 100,000"));
    // The grid has one row per word part plus the header row, as expectedRows lays the words out.
    QCOMPARE(FormMain->StringGrid1->rowCount(), int(expectedRows(words).size()) + 1);
    // Stepping back from LoadRow by the last word's part count, less one, lands on that word's
    // head row, which must be numbered 100000.
    QCOMPARE(FormMain->StringGrid1->cells(ColNro, FormMain->LoadRow - int(words.last().parts.size()) + 1),
             QStringLiteral("100000"));
    // The default grid is given as many rows as the edit grid, even though nothing was opened into
    // it.
    QCOMPARE(FormMain->StringGridEng->rowCount(), FormMain->StringGrid1->rowCount());
    QVERIFY(readFile(out) == bytes);
}

void TestRoundTrip::sampleIsWrittenByTheSaver()
{
    // The sample typed into a blank edit grid and saved with Save Edit.
    const Rows rows = sampleRows();
    StringGrid *grid = FormMain->StringGrid1;
    // One row per sample row plus the header; cells are set directly, as if typed, with no file
    // loaded.
    grid->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < GridColumnCount; ++c)
            grid->setCells(c, r + 1, rows.at(r).at(c));
    // The word count is set by hand to match the typed words before the save.
    FormMain->WordCount = kSampleWords;

    // With LEXIGRID_WRITE_SAMPLE set, the file goes to that path; the comparison with the shipped
    // sample below still runs.
    QString out = QString::fromLocal8Bit(qgetenv("LEXIGRID_WRITE_SAMPLE"));
    if (out.isEmpty())
        out = Fixtures::tempPath("sample-written.vkl");
    saveAs(prompter(), out);
    QCOMPARE(prompter().messages(), QStringList());
    const QByteArray written = readFile(out);
    // The first byte of the written file equals the number of words, 37.
    QCOMPARE(quint8(written.at(0)), quint8(kSampleWords));

    // The skip comes only after the write, so the sample can still be written without a source
    // tree.
    const QString shipped = sourcePath("samples/sample.vkl");
    if (shipped.isEmpty())
        QSKIP("LEXIGRID_SOURCE_DIR is not set");
    QCOMPARE(written, readFile(shipped));
}

void TestRoundTrip::sampleLoadsAndRoundTrips()
{
    const QString shipped = sourcePath("samples/sample.vkl");
    if (shipped.isEmpty())
        QSKIP("LEXIGRID_SOURCE_DIR is not set");
    const QByteArray bytes = readFile(shipped);
    QVERIFY(!bytes.isEmpty());

    FormMain->openEditFile(shipped);
    QCOMPARE(prompter().messages(), QStringList());
    QCOMPARE(FormMain->WordCount, kSampleWords);
    QCOMPARE(panel(1), QStringLiteral("Edit Language : Words = %1").arg(kSampleWords));
    // The loaded grid must show exactly the text forms sampleRows types. Together with the
    // previous test, this checks both the saver's output and the loader's display of the shipped
    // sample.
    QCOMPARE(allRows(FormMain->StringGrid1), sampleRows());
    // Play with its one code: Full is 0x05, Word is 0x04 and Font is 0x00.
    QCOMPARE(rowTexts(FormMain->StringGrid1, 1), QStringList({"1", "0000", "0x05", "0x04", "0x00", "Play"}));
    // Play's second part: one code, font 1, shown as \x01.
    QCOMPARE(rowTexts(FormMain->StringGrid1, 2), QStringList({"", "", "", "0x01", "0x01", "\\x01"}));

    const QString out = Fixtures::tempPath("sample-again.vkl");
    saveAs(prompter(), out);
    QCOMPARE(prompter().messages(), QStringList());
    // Saving the freshly loaded sample must reproduce the shipped bytes exactly.
    QCOMPARE(readFile(out), bytes);
}

QTEST_MAIN(TestRoundTrip)
#include "test_loadsave_roundtrip.moc"
