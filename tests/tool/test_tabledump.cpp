/*
 * Checks dumpTable, which turns the bytes of a language table into tab-separated text, or into an
 * error message with no text. A good dump is a header row plus one row per part of each word. The
 * grid cases build tables either from raw hex or from the TableFixtures helpers, and compare the
 * whole text; the refusal cases compare only the message. The remaining cases check properties of
 * generated tables: six cells and no control byte on every line, Latin-1 display of font 0
 * letters, and one row per part across 100000 words.
 */
#include "LangFile.h"
#include "TableDump.h"
#include "TableFixtures.h"

#include <QtTest>

using namespace TableFixtures;

class TestTableDump : public QObject
{
    Q_OBJECT

private slots:
    void gridRows_data();
    void gridRows();
    void refusals_data();
    void refusals();
    void everyCellStaysOnOneLine();
    void fontZeroLettersAboveAsciiAreLatin1();
    void largeTableFillsOneLinePerRow();
};

// Header row that every successful dump starts with; its six names head the six cells of each data
// row.
static const char Header[] = "Nro\tItem\tFull\tWord\tFont\tWord String\n";

void TestTableDump::gridRows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    // The file starts with a little-endian 4-byte word count, then one 4-byte offset per word
    // counted from the end of that offset table, then the records; with a count of 0 the dump is
    // the header alone.
    QTest::newRow("no words") << QByteArray::fromHex("00000000") << QByteArray(Header);

    // Word 1: "Go" in font 0 and A1 B2 in font 1; words 2 and 3 empty.
    QTest::newRow("three words")
        << QByteArray::fromHex("03000000" "00000000" "09000000" "0A000000"
                               "04" "02 00 47 6F" "02 01 A1 B2" "00" "00")
        << QByteArray(Header) + "1\t0000\t0x04\t0x02\t0x00\tGo\n"
                                "\t\t\t0x02\t0x01\t\\xA1\\xB2\n"
                                "2\t0001\t0x00\t\t\t\n"
                                "3\t0002\t0x00\t\t\t\n";

    // In font 0 the byte FF shows as "|", and so it does in font 0x80, while a plain byte such as
    // 41 in font 0x80 shows as \x41; Full 0x04 is the sum of the two part lengths.
    QTest::newRow("one word, FF in two fonts")
        << tableOfWords({{{0, QByteArray::fromHex("41FF")}, {0x80, QByteArray::fromHex("FF41")}}})
        << QByteArray(Header) + "1\t0000\t0x04\t0x02\t0x00\tA|\n"
                                "\t\t\t0x02\t0x80\t|\\x41\n";

    // The loader reads a part whole even past F, and stops at a part of
    // length 0; the rows show what it read.
    QTest::newRow("part past F, part of length 0")
        << rawTable({0, 8}, QByteArray::fromHex("03 05 00 61 62 63 64 65" "05 00 07 61 62"))
        << QByteArray(Header) + "1\t0000\t0x03\t0x05\t0x00\tabcde\n"
                                "2\t0001\t0x05\t0x00\t0x07\t\n";

    // Word 17 shows Item 0010; trailing bytes are not shown.
    QVector<QByteArray> seventeen(17, QByteArray(1, '\0'));
    // Expected rows for seventeen one-byte records with F = 0: Item is k - 1 in upper-case hex
    // padded to four digits, so word 11 shows 000A and word 17 shows 0010.
    QByteArray rows;
    for (int k = 1; k <= 17; ++k)
        rows += QByteArray::number(k) + '\t' + QByteArray::number(k - 1, 16).toUpper().rightJustified(4, '0')
            + "\t0x00\t\t\t\n";
    QTest::newRow("seventeen empty words, trailing bytes")
        << table(seventeen) + "junk" << QByteArray(Header) + rows;
}

// A good dump must have an empty error and exactly the expected text, byte for byte.
void TestTableDump::gridRows()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    const DumpResult result = dumpTable(file);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.text, text);
}

void TestTableDump::refusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    // A file opening with the bytes VEKOSD is refused with the firmware message rather than read
    // as a table.
    QTest::newRow("firmware image")
        << QByteArray("VEKOSD") + QByteArray(40, '\0')
        << QStringLiteral("Don't edit VEK or OSD .bin file. Use splitted Lang files.");
    // Word 1 is a good one-letter record; word 2 starts with F = 151, one above the 150 the loader
    // allows, so the error names word 2.
    QTest::newRow("word 2 too long")
        << table({record({{0, "a"}}), QByteArray(1, char(151)) + QByteArray(200, 'x')})
        << QStringLiteral("Readed word 2 is too long !");
    // F = 5 in a record of 3 bytes.
    QTest::newRow("word 1 F above its byte count")
        << rawTable({0, 3}, QByteArray::fromHex("05 01 00" "00"))
        << QStringLiteral("Readed word 1 incorrect attribute !");
    // One-byte records at offsets 0, 1 and 2: words 1 and 2 have F = 0, word 3 has F = 0x97 = 151,
    // so the words are checked in order and the first bad one is named.
    QTest::newRow("word 3 after two good ones")
        << rawTable({0, 1, 2}, QByteArray::fromHex("00 00 97"))
        << QStringLiteral("Readed word 3 is too long !");
    // Two bytes cannot hold the 4-byte word count.
    QTest::newRow("too short for a word count")
        << QByteArray::fromHex("0100")
        << LangFileReader::message(LangFileReader::Error::TooShort);
    // A count of 5 needs 20 bytes of offsets after the count, but only 4 follow, which gives the
    // same TooShort message.
    QTest::newRow("offset table runs past the end")
        << QByteArray::fromHex("05000000 00000000")
        << LangFileReader::message(LangFileReader::Error::TooShort);
}

// Every refusal must carry a non-empty message, match it exactly, and return no text at all.
void TestTableDump::refusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());
    const DumpResult result = dumpTable(file);
    QCOMPARE(result.error, message);
    QVERIFY(result.text.isEmpty());
}

// The words from everyByteEveryFont must dump to one row each, because the expected line count is
// the header plus one per word; each row must keep exactly six cells and no byte below 0x20 other
// than a tab, so no letter byte may come out raw as a tab or a line break.
void TestTableDump::everyCellStaysOnOneLine()
{
    const QVector<Word> words = everyByteEveryFont();
    const DumpResult result = dumpTable(tableOfWords(words));
    QCOMPARE(result.error, QString());
    QVERIFY(result.text.endsWith('\n'));
    // Dropping the final newline before splitting keeps an empty last element out of the list.
    const QList<QByteArray> lines = result.text.chopped(1).split('\n');
    QCOMPARE(lines.size(), 1 + words.size());
    for (const QByteArray &line : lines) {
        QCOMPARE(line.count('\t'), 5);
        QVERIFY2(!line.contains('\r'), line.constData());
        for (char c : line)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t', line.constData());
    }
}

// Bytes A0 through FE make 95 letters, which is 0x5F, so both Full and Word read 0x5F.
void TestTableDump::fontZeroLettersAboveAsciiAreLatin1()
{
    QByteArray letters;
    for (int byte = 0xA0; byte < 0xFF; ++byte)
        letters.append(char(byte));
    const DumpResult result = dumpTable(tableOfWords({{{0, letters}}, {{1, "\xE9"}}}));
    QCOMPARE(result.error, QString());
    const QList<QByteArray> lines = result.text.split('\n');
    // Font 0 bytes above ASCII appear as their Latin-1 characters encoded in UTF-8, hence the
    // comparison through QString.
    const QString expected = QStringLiteral("1\t0000\t0x5F\t0x5F\t0x00\t") + QString::fromLatin1(letters);
    QCOMPARE(QString::fromUtf8(lines.at(1)), expected);
    // Other fonts show the code.
    QCOMPARE(lines.at(2), QByteArray("2\t0001\t0x01\t0x01\t0x01\t\\xE9"));
}

// 100000 seeded random words; the expected newline count is the header plus one row per part, and
// an empty word still takes one row.
void TestTableDump::largeTableFillsOneLinePerRow()
{
    QRandomGenerator random(100000);
    const QVector<Word> words = randomWords(&random, 100000);
    qsizetype rows = 0;
    for (const Word &word : words)
        rows += qMax<qsizetype>(1, word.size());
    const DumpResult result = dumpTable(tableOfWords(words));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.text.count('\n'), 1 + rows);
    // The last word is number 100000, with Item 99999 = 0x1869F, wider than four digits; no word
    // 100001 follows.
    QVERIFY(result.text.contains("\n100000\t1869F\t0x"));
    QVERIFY(!result.text.contains("\n100001\t"));
}

QTEST_GUILESS_MAIN(TestTableDump)
#include "test_tabledump.moc"
