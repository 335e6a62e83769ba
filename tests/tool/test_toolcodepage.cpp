/*
 * Checks the tool's --codepage option end to end through ToolRun. A table holding one Windows-1251
 * word is dumped to grid rows and packed back byte for byte, Latin-1 stays the default when the
 * option is absent, and check accepts the option too. Usage errors for the option are matched by
 * exact message and status 64. Messages must show file names, row numbers, code page names and
 * commands exactly as written, even when they hold "%1" or "%2". A Russian sample of seventeen
 * words and one empty entry is built row by row, packed, compared with the stored sample, and
 * dumped back to the same rows.
 */
#include "CodePage.h"
#include "TableFixtures.h"
#include "ToolRun.h"
#include "WriteLanguage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace TableFixtures;

namespace {

using Run = ToolRun::Result;
// Runs the tool in process with the given arguments; input is what the tool reads for "-", and an
// empty default gives it nothing to read.
Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    return ToolRun::run(arguments, input);
}

// "Мир" in Windows-1251, then font 1.
const QByteArray Peace = tableOfWords({ { Part{ 0, QByteArray::fromHex("CCE8F0") }, Part{ 1, "\x05" } } });
// The rows dump writes for Peace. Full 0x04 is the three letters plus the one code byte of the
// font-1 part, and Word 0x03 is the letter count. The second row holds that part, with its byte
// escaped as \x05.
const QByteArray PeaceRows = "Nro\tItem\tFull\tWord\tFont\tWord String\n"
                             "1\t0000\t0x04\t0x03\t0x00\tМир\n"
                             "\t\t\t0x01\t0x01\t\\x05\n";

} // namespace

class TestToolCodePage : public QObject
{
    Q_OBJECT

private slots:
    void dumpAndPackInACodePage();
    void latin1StaysTheDefault();
    void checkInACodePage();
    void codePageUsageErrors_data();
    void codePageUsageErrors();
    void messagesQuoteFileNamesAsWritten();
    void sampleInASecondCodePage();
};

void TestToolCodePage::dumpAndPackInACodePage()
{
    // Both spellings of the name are accepted: "Windows-1251" with a separate argument here, and
    // "cp1251" in the --codepage= form below.
    const Run dump = runTool({ "dump", "-", "--codepage", "Windows-1251" }, Peace);
    QCOMPARE(dump.status, 0);
    QCOMPARE(QString::fromUtf8(dump.out), QString::fromUtf8(PeaceRows));

    QTemporaryDir dir;
    const QString out = dir.filePath("peace.vkl");
    const Run pack = runTool({ "pack", "-", "--codepage=cp1251", "-o", out }, PeaceRows);
    QCOMPARE(pack.status, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Packing the dumped rows must give back the exact input bytes.
    QCOMPARE(file.readAll(), Peace);
}

void TestToolCodePage::latin1StaysTheDefault()
{
    // Without --codepage the same three bytes are read as Latin-1 and dump as different letters.
    const Run dump = runTool({ "dump", "-" }, Peace);
    QCOMPARE(dump.status, 0);
    QVERIFY(QString::fromUtf8(dump.out).contains(QStringLiteral("\tÌèð\n")));
    // Cyrillic letters are no Latin-1 letters: the saver's refusal.
    QTemporaryDir dir;
    const Run pack = runTool({ "pack", "-", "-o", dir.filePath("x.vkl") }, PeaceRows);
    QCOMPARE(pack.status, 2);
    QCOMPARE(QString::fromUtf8(pack.err),
             QStringLiteral("lexigrid-tool: (standard input):2: Error word nro 1 has a letter without a single-byte code.\n"));
}

void TestToolCodePage::checkInACodePage()
{
    // Bytes written for Windows-1251 still check clean when read as KOI8-R, since the report is
    // about loading and saving back unchanged. The option is also accepted before the file name.
    const Run check = runTool({ "check", "--codepage", "koi8-r", "-" }, Peace);
    QCOMPARE(check.status, 0);
    QCOMPARE(check.out, QByteArray("(standard input): 1 word, loads and saves back unchanged\n"));
}

void TestToolCodePage::codePageUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The refusal lists every name CodePage::names() returns, joined by ", ", so the expected text
    // follows that list.
    QTest::newRow("unknown") << QStringList{ "dump", "a", "--codepage", "klingon" }
                             << "dump: unknown code page 'klingon' (one of " + CodePage::names().join(", ") + ")";
    QTest::newRow("no name") << QStringList{ "check", "a", "--codepage" }
                             << "check: option '--codepage' needs a code page name";
    // A second --codepage is refused even when it names a different code page.
    QTest::newRow("twice") << QStringList{ "pack", "a", "-o", "b", "--codepage", "cp1251", "--codepage", "cp1252" }
                           << "pack: more than one --codepage";
    // --template-codepage is not an option of dump, so it is reported as unknown, not as a code
    // page error.
    QTest::newRow("template code page on dump") << QStringList{ "dump", "a", "--template-codepage", "cp1251" }
                                                << "dump: unknown option '--template-codepage'";
    // A name holding "%1%2" must appear literally and not be filled in like a QString::arg
    // placeholder.
    QTest::newRow("name with %1") << QStringList{ "dump", "a", "--codepage", "%1%2" }
                                  << "dump: unknown code page '%1%2' (one of " + CodePage::names().join(", ") + ")";
}

void TestToolCodePage::codePageUsageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runTool(arguments);
    // Every usage error ends with status 64 and one stderr line carrying the tool's prefix and the
    // --help hint.
    QCOMPARE(run.status, 64);
    QCOMPARE(QString::fromUtf8(run.err), "lexigrid-tool: " + message + "; try 'lexigrid-tool --help'\n");
}

// A file name holding "%1" or "%2" shows as it was written.
void TestToolCodePage::messagesQuoteFileNamesAsWritten()
{
    QTemporaryDir dir;
    // The temporary file name itself holds "%1" and "%2".
    const QString tsv = dir.filePath("50%1 of %2.tsv");
    QVERIFY(writeLanguage(tsv, "1\t0000\t0x00\n"));
    const Run pack = runTool({ "pack", tsv, "-o", dir.filePath("x.vkl") });
    QCOMPARE(pack.status, 2);
    QCOMPARE(QString::fromUtf8(pack.err),
             "lexigrid-tool: " + tsv + ":1: 3 fields, expected 6 separated by tabs\n");

    // A head row numbered "%2" must be quoted literally in the numbering error.
    const Run numbered = runTool({ "pack", "-", "-o", dir.filePath("x.vkl") },
                                 "%2\t0000\t0x00\t\t\t\n");
    QCOMPARE(QString::fromUtf8(numbered.err),
             QStringLiteral("lexigrid-tool: (standard input):1: head row numbered \"%2\", expected 1\n"));

    // A missing input whose name holds "%1" gives status 66 with the system's reason.
    const Run missing = runTool({ "dump", dir.filePath("%1.vkl") });
    QCOMPARE(missing.status, 66);
    QCOMPARE(QString::fromUtf8(missing.err),
             "lexigrid-tool: Can't open file " + dir.filePath("%1.vkl") + ". (No such file or directory)\n");

    // The unknown command "%1" must not pick up the next argument "%2".
    const Run unknown = runTool({ "%1", "%2" });
    QCOMPARE(QString::fromUtf8(unknown.err),
             QStringLiteral("lexigrid-tool: unknown command '%1'; try 'lexigrid-tool --help'\n"));
}

// samples/sample-ru.vkl is what pack (the saver's encoder) writes for these
// rows in Windows-1251. LEXIGRID_WRITE_SAMPLE_RU=<path> writes it there.
void TestToolCodePage::sampleInASecondCodePage()
{
    // One sample entry: its text, the font of its code part, and that part's bytes as hex. Font 0
    // with null codes is a word with no code part, and a null text is an empty entry.
    struct SampleWord
    {
        const char *text;
        int font;
        const char *codes;
    };
    const SampleWord words[] = {
        { "Играть", 1, "01" },    { "Пауза", 1, "02" },      { "Стоп", 1, "03" },
        { "Далее", 1, "0405" },   { "Назад", 1, "0604" },    { "Музыка", 2, "1011" },
        { "Видео", 2, "1213" },   { "Фото", 2, "1415" },     { "Радио", 2, "16" },
        { "Громкость", 1, "070809" }, { "Настройки", 3, "2122" }, { "Меню", 0, nullptr },
        { "Да", 0, nullptr },     { "Нет", 0, nullptr },     { "Отмена", 0, nullptr },
        { "Низкий уровень", 1, "0D0E" }, { "Выход", 1, "0F" }, { nullptr, 0, nullptr },
    };
    // Rows are built the way dump writes them, so the same text serves as pack input and as the
    // expected dump.
    QString rows = QStringLiteral("Nro\tItem\tFull\tWord\tFont\tWord String\n");
    int number = 0;
    for (const SampleWord &word : words) {
        ++number;
        // Nro counts from 1. Item is the zero-based index in four upper-case hex digits, so the
        // eighteenth entry gets "0011".
        const QString head = QStringLiteral("%1\t%2\t")
                                     .arg(QString::number(number),
                                          QString::number(number - 1, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        // The null entry becomes a row with Full 0x00 and no word, as an empty word dumps.
        if (!word.text) {
            rows += head + QStringLiteral("0x00\t\t\t\n");
            continue;
        }
        const QString text = QString::fromUtf8(word.text);
        const QByteArray codes = QByteArray::fromHex(word.codes ? word.codes : "");
        // Full is letters plus code bytes and Word is the letters alone, each as two hex digits:
        // "Низкий уровень" has 14 letters and 2 code bytes, giving 0x10 and 0x0E. QString::size
        // counts one UTF-16 unit per Cyrillic letter, and Windows-1251 uses one byte per letter,
        // so it matches the byte count.
        rows += head + QStringLiteral("0x%1\t0x%2\t0x00\t%3\n")
                           .arg(QString::number(text.size() + codes.size(), 16).toUpper().rightJustified(2, QLatin1Char('0')),
                                QString::number(text.size(), 16).toUpper().rightJustified(2, QLatin1Char('0')), text);
        // Font-0 words get no second row. Others get one holding the code length, the font as one
        // digit after "0x0", and each code byte as \xNN.
        if (word.font) {
            QString letters;
            for (char c : codes)
                letters += QStringLiteral("\\x") + QString::number(quint8(c), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            rows += QStringLiteral("\t\t\t0x%1\t0x0%2\t%3\n").arg(
                QString::number(codes.size(), 16).toUpper().rightJustified(2, QLatin1Char('0')),
                QString::number(word.font), letters);
        }
    }

    QTemporaryDir dir;
    const QString packed = dir.filePath("sample-ru.vkl");
    // Packing in Windows-1251 must succeed and contain the bytes that encode the first word.
    const Run pack = runTool({ "pack", "-", "--codepage", "Windows-1251", "-o", packed }, rows.toUtf8());
    QCOMPARE(pack.status, 0);
    QFile written(packed);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.contains(QByteArray::fromHex("C8E3F0E0F2FC")));  // "Играть"

    // When LEXIGRID_WRITE_SAMPLE_RU is set, the freshly packed bytes are also written to that
    // path.
    const QString target = qEnvironmentVariable("LEXIGRID_WRITE_SAMPLE_RU");
    if (!target.isEmpty())
        QVERIFY(writeLanguage(target, bytes));
    // The stored sample under LEXIGRID_SOURCE_DIR must equal what pack writes now; a failed open
    // reports the path it tried.
    QFile sample(qEnvironmentVariable("LEXIGRID_SOURCE_DIR") + QStringLiteral("/samples/sample-ru.vkl"));
    QVERIFY2(sample.open(QIODevice::ReadOnly), qPrintable(sample.fileName()));
    QCOMPARE(sample.readAll(), bytes);

    // It dumps to the same rows, and checks clean.
    const Run dump = runTool({ "dump", packed, "--codepage", "cp1251" });
    // Dumping the packed file must return exactly the rows built above, and check must pass on it.
    QCOMPARE(QString::fromUtf8(dump.out), rows);
    QCOMPARE(runTool({ "check", packed, "--codepage", "cp1251" }).status, 0);
}

QTEST_GUILESS_MAIN(TestToolCodePage)
#include "test_toolcodepage.moc"
