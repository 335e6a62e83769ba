/*
 * Checks packTable, which turns the tab-separated grid that dumpTable writes back into table
 * bytes, or into an error message with no bytes. Each error comes with the 1-based line of the
 * fault. savedBytes compares exact output for given texts, covering header, line-ending and
 * byte-order-mark variants and hand-edited rows; refusals check the message and line for each kind
 * of fault. The round-trip tests tie the pieces together: a file dumped and packed again must give
 * the same bytes, and checkTable must rate it RoundTrips. The last test starts from random edited
 * texts instead, packs them, then dumps and packs again.
 */
#include "LangFile.h"
#include "TableCheck.h"
#include "TableDump.h"
#include "TableFixtures.h"
#include "TablePack.h"
#include "WordRows.h"

#include <QtTest>

using namespace TableFixtures;

class TestTablePack : public QObject
{
    Q_OBJECT

private slots:
    void savedBytes_data();
    void savedBytes();
    void refusals_data();
    void refusals();
    void dumpThenPackGivesBackTheFile_data();
    void dumpThenPackGivesBackTheFile();
    void packedFileSurvivesDumpAndPack();
};

// Header row as dumpTable writes it; packTable accepts a text with or without it.
static const QByteArray Header("Nro\tItem\tFull\tWord\tFont\tWord String\n");

// Count 3, offsets 0, 9 and 10 from the end of the offset table, word 1 with F = 4 in two parts
// ("Go" in font 0 and A1 B2 in font 1), words 2 and 3 with F = 0.
static const QByteArray ThreeWords = QByteArray::fromHex(
    "03000000" "00000000" "09000000" "0A000000" "04 02 00 47 6F 02 01 A1 B2" "00" "00");

// The grid dumpTable writes for ThreeWords, without its header.
static const QByteArray ThreeWordRows("1\t0000\t0x04\t0x02\t0x00\tGo\n"
                                      "\t\t\t0x02\t0x01\t\\xA1\\xB2\n"
                                      "2\t0001\t0x00\t\t\t\n"
                                      "3\t0002\t0x00\t\t\t\n");

void TestTablePack::savedBytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("file");

    // An empty text packs to a table of zero words, and so does a header with or without its line
    // break.
    QTest::newRow("empty text") << QByteArray() << QByteArray::fromHex("00000000");
    QTest::newRow("header alone") << Header << QByteArray::fromHex("00000000");
    QTest::newRow("header, no line break") << Header.chopped(1) << QByteArray::fromHex("00000000");
    QTest::newRow("three words") << Header + ThreeWordRows << ThreeWords;
    QTest::newRow("three words, no header") << ThreeWordRows << ThreeWords;
    QTest::newRow("three words, no final line break") << ThreeWordRows.chopped(1) << ThreeWords;
    // Every LF becomes CR LF, and the pack must still give the same bytes.
    QByteArray crlf = Header + ThreeWordRows;
    crlf.replace("\n", "\r\n");
    QTest::newRow("three words, CRLF") << crlf << ThreeWords;
    // A UTF-8 byte order mark before the header is skipped.
    QTest::newRow("three words, byte order mark") << "\xEF\xBB\xBF" + Header + ThreeWordRows << ThreeWords;

    // Texts as a user leaves them: the Word and Full numbers are not
    // written, fonts in any number form, "\x" in either case, blank rows.
    QTest::newRow("edited rows")
        << QByteArray("1\t0000\t0x01\t0x09\t26\tG\\xa1|\n"
                      "\t\t\t\t$1A\t\\X41\n"
                      "\t\t\t\t\t\n"
                      "0x2\t0001\tx0\t\t\t\n"
                      " 3\tFFFF\tnope\t\t\t\n"
                      "\t\t\t\t\t\n"
                      "\t\t\t\t\t\n")
        << QByteArray::fromHex("03000000" "00000000" "0C000000" "0D000000"
                               "07 03 1A 47 A1 FF 04 1A 5C 58 34 31" "00" "00");
    // UTF-8 é, ÿ and no-break space in font 0 pack to their Latin-1 bytes E9, FF and A0.
    QTest::newRow("font 0 Latin-1 letters")
        << QByteArray("1\t0000\t0x03\t0x03\t0x00\t\xC3\xA9\xC3\xBF\xC2\xA0\n")
        << QByteArray::fromHex("01000000" "00000000" "03 03 00 E9 FF A0");
}

// In "edited rows", word 1 gets part 03 1A (G, \xa1 as A1, | as FF, font 26 = 0x1A) and part 04 1A
// from $1A with the four letters \, X, 4 and 1, since "\X41" stays text. F is recomputed as 7, the
// record is 12 bytes and the offsets are 0, 12 and 13. The empty part row adds nothing, and "0x2",
// " 3" and the bad Item and Full cells still give two empty words. Hex strings show the differing
// bytes on failure.
void TestTablePack::savedBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, file);
    const PackResult result = packTable(text);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.file.toHex(' '), file.toHex(' '));
}

void TestTablePack::refusals_data()
{
    // Each case gives the text, the 1-based line the fault is reported on, and the exact message.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // A row must split into exactly six tab-separated cells, and the message gives the count it
    // found.
    QTest::newRow("five fields")
        << QByteArray("1\t0000\t0x00\t\t\n") << 1 << QStringLiteral("5 fields, expected 6 separated by tabs");
    QTest::newRow("seven fields")
        << Header + "1\t0000\t0x00\t\t\t\n\t\t\t\t\t\t\n" << 3
        << QStringLiteral("7 fields, expected 6 separated by tabs");
    // An empty line is one empty field and is refused; only a row of six empty cells counts as
    // blank.
    QTest::newRow("empty line between words")
        << Header + "1\t0000\t0x00\t\t\t\n\n2\t0001\t0x00\t\t\t\n" << 3
        << QStringLiteral("1 field, expected 6 separated by tabs");
    QTest::newRow("part row before word 1")
        << Header + "\t\t\t0x01\t0x00\ta\n1\t0000\t0x00\t\t\t\n" << 2
        << QStringLiteral("row before the head row of word 1");
    QTest::newRow("blank row before word 1")
        << QByteArray("\t\t\t\t\t\n1\t0000\t0x00\t\t\t\n") << 1
        << QStringLiteral("row before the head row of word 1");
    // Head rows must be numbered 1, 2, 3 in order, with no gap or repeat, and the message quotes
    // the cell as written.
    QTest::newRow("numbering starts at 2")
        << QByteArray("2\t0001\t0x00\t\t\t\n") << 1 << QStringLiteral("head row numbered \"2\", expected 1");
    QTest::newRow("number skipped")
        << Header + "1\t0000\t0x00\t\t\t\n3\t0002\t0x00\t\t\t\n" << 3
        << QStringLiteral("head row numbered \"3\", expected 2");
    QTest::newRow("number repeated")
        << QByteArray("1\t0000\t0x00\t\t\t\n\t\t\t\t\t\n1\t0000\t0x00\t\t\t\n") << 3
        << QStringLiteral("head row numbered \"1\", expected 2");
    QTest::newRow("number not a number")
        << QByteArray("one\t0000\t0x00\t\t\t\n") << 1 << QStringLiteral("head row numbered \"one\", expected 1");
    QTest::newRow("header not on the first line")
        << ThreeWordRows + Header << 5 << QStringLiteral("head row numbered \"Nro\", expected 4");
    QTest::newRow("bad hex in a part row names the head row")
        << Header + "1\t0000\t0x00\t\t\t\n2\t0001\t0x02\t0x02\t0x00\tab\n\t\t\t0x01\t0x00\tab\\xG1\n"
        << 3 << WordRows::message(WordRows::EncodeError::BadHex, 2);
    // A trailing \x without two hex digits is BadHex as well.
    QTest::newRow("text ends right after \\x")
        << QByteArray("1\t0000\t0x02\t0x02\t0x00\tab\\x\n") << 1
        << WordRows::message(WordRows::EncodeError::BadHex, 1);
    // Full only has to agree with whether the word has content: a Full of 0 with any letter, or
    // with a part row that sets a font, is a FullMismatch reported on the head row's line. A Full
    // of 0x01 over seven letters passes in savedBytes.
    QTest::newRow("full 0 with letters")
        << QByteArray("1\t0000\t0x00\t0x01\t0x00\ta\n") << 1
        << WordRows::message(WordRows::EncodeError::FullMismatch, 1);
    QTest::newRow("full 0 with a font in a part row")
        << QByteArray("1\t0000\t0x00\t\t\t\n\t\t\t\t0x01\t\n") << 1
        << WordRows::message(WordRows::EncodeError::FullMismatch, 1);
    // The euro sign has no single-byte code, so it cannot be stored as one letter.
    QTest::newRow("letter without a single-byte code")
        << QByteArray("1\t0000\t0x01\t0x01\t0x00\t\xE2\x82\xAC\n") << 1
        << WordRows::message(WordRows::EncodeError::NoSingleByte, 1);
    // 151 letters, one above the limit of 150.
    QTest::newRow("more than 150 letters")
        << QByteArray("1\t0000\t0x97\t0x97\t0x00\t") + QByteArray(151, 'a') + "\n" << 1
        << WordRows::message(WordRows::EncodeError::TooLong, 1);
    QTest::newRow("not UTF-8 on line 2")
        << Header + "1\t0000\t0x01\t0x01\t0x00\t\xE9\n" << 2 << QStringLiteral("not UTF-8 text");
    // A UTF-8 sequence cut off by the end of the text is refused the same way.
    QTest::newRow("cut UTF-8 sequence at the end")
        << QByteArray("1\t0000\t0x01\t0x01\t0x00\t\xC3") << 1 << QStringLiteral("not UTF-8 text");
    // The first fault in line order stops the pack.
    QTest::newRow("first fault wins")
        << QByteArray("1\t0000\t0x00\t0x01\t0x00\ta\n2\n") << 2
        << QStringLiteral("1 field, expected 6 separated by tabs");
}

void TestTablePack::refusals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());
    const PackResult result = packTable(text);
    QCOMPARE(result.error, message);
    QCOMPARE(result.line, line);
    QVERIFY(result.file.isEmpty());
}

void TestTablePack::dumpThenPackGivesBackTheFile_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("0 words") << QByteArray::fromHex("00000000");
    QTest::newRow("1 word") << tableOfWords({{{0, "Hello"}}});
    QTest::newRow("1 empty word") << tableOfWords({{}});
    QTest::newRow("3 words") << ThreeWords;
    // Every letter written in code form must pack back to its own byte for this table to come back
    // bytes-identical.
    QTest::newRow("every byte in every font") << tableOfWords(everyByteEveryFont());
    QTest::newRow("150 letters") << tableOfWords({{{0, QByteArray(100, 'a')}, {7, QByteArray(50, '\xFF')}}});
    // The first byte is 2, yet the table holds together.
    QVector<Word> twoWords = {{{0, "\\x"}}, {{0, "|\x7C\x7F\\xx"}}};
    // In C++ "\x7C" is already "|", so word 2 holds two 7C bytes next to "\x" text; "|" in the
    // grid stands for FF, so these bytes must be dumped in code form to come back.
    QTest::newRow("2 words, letters that need the code form") << tableOfWords(twoWords);
    // One seeded generator feeds the three random tables in turn, so each table depends on those
    // drawn before it.
    QRandomGenerator random(7);
    QTest::newRow("258 random words") << randomTable(&random, 258);
    QTest::newRow("1000 random words") << randomTable(&random, 1000);
    QTest::newRow("100000 random words") << randomTable(&random, 100000);
}

void TestTablePack::dumpThenPackGivesBackTheFile()
{
    QFETCH(QByteArray, file);
    QCOMPARE(checkTable(file).verdict, CheckResult::Verdict::RoundTrips);
    const DumpResult dumped = dumpTable(file);
    QCOMPARE(dumped.error, QString());
    const PackResult packed = packTable(dumped.text);
    QCOMPARE(packed.error, QString());
    QCOMPARE(packed.line, 0);
    QVERIFY(packed.file == file);
}

// A saved file, whatever texts its grid held, comes back unchanged.
void TestTablePack::packedFileSurvivesDumpAndPack()
{
    QRandomGenerator random(20241);
    // Font cells in many forms: hex in either case, decimal, $-hex, text, empty, negative and
    // above 255. The test requires every generated text to pack without error.
    const QStringList fonts = {QStringLiteral("0x00"), QStringLiteral("0x1a"), QStringLiteral("26"),
                               QStringLiteral("$FF"), QStringLiteral("junk"), QString(),
                               QStringLiteral("-1"), QStringLiteral("300")};
    // Plain letters, each one byte in font 0 except "\X", which stays two letters of text rather
    // than becoming a code.
    const QStringList plain = {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("X"),
                               QStringLiteral("|"), QStringLiteral("\u00E9"), QStringLiteral(" "),
                               QStringLiteral("\\X"), QStringLiteral("~")};
    for (int round = 0; round < 200; ++round) {
        QString text;
        // Each round builds 1 to 29 words of 1 to 4 rows, and each row holds 0 to 11 tokens.
        const int words = random.bounded(1, 30);
        for (int k = 1; k <= words; ++k) {
            const int rows = random.bounded(1, 5);
            int letters = 0;
            QStringList wordRows;
            for (int r = 0; r < rows; ++r) {
                QString string;
                const int tokens = random.bounded(0, 12);
                // letters counts tokens across all of the word's rows and stops adding at 140,
                // which keeps the word under the 150-letter limit even when a token is two
                // letters.
                for (int t = 0; t < tokens && letters < 140; ++t, ++letters) {
                    if (random.bounded(3) == 0)
                        string += QStringLiteral("\\x%1").arg(random.bounded(256), 2, 16, QLatin1Char('0'));
                    else
                        string += plain.at(random.bounded(plain.size()));
                    // The plain token "\X" packs to two bytes, so it adds a second letter.
                    letters += string.endsWith(QLatin1String("\\X")) ? 1 : 0;
                }
                // The Word cell is a fixed 0x63 for any non-empty string, which the packer
                // replaces with the real length; an empty string leaves the cell empty.
                wordRows.append(QStringLiteral("%1\t%2\t%3").arg(string.isEmpty() ? QString() : QStringLiteral("0x63"),
                                                                 fonts.at(random.bounded(fonts.size())), string));
            }
            // Full only needs to be non-zero when the word has letters.
            const QString full = letters > 0 ? QStringLiteral("0x01") : QStringLiteral("0x00");
            for (int r = 0; r < rows; ++r) {
                // A word with no letters gets only its head row with empty part cells, since a
                // part row with a font under a Full of 0 is refused.
                if (letters == 0 && r > 0)
                    break;
                // The head row holds Nro k, Item k - 1 in decimal, and Full; part rows leave those
                // three cells empty.
                const QString head = r == 0 ? QStringLiteral("%1\t%2\t%3").arg(k).arg(k - 1).arg(full)
                                            : QStringLiteral("\t\t");
                text += head + QLatin1Char('\t')
                    + (letters == 0 ? QStringLiteral("\t\t") : wordRows.at(r)) + QLatin1Char('\n');
            }
        }
        const PackResult saved = packTable(text.toUtf8());
        // On failure the message shows the generated text, so the case can be rebuilt.
        QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error + QLatin1Char('\n') + text));
        const DumpResult dumped = dumpTable(saved.file);
        QCOMPARE(dumped.error, QString());
        const PackResult again = packTable(dumped.text);
        QCOMPARE(again.error, QString());
        // Dumping and packing the saved bytes again must give identical bytes, and checkTable must
        // rate them RoundTrips.
        QVERIFY2(again.file == saved.file, qPrintable(text));
        QCOMPARE(checkTable(saved.file).verdict, CheckResult::Verdict::RoundTrips);
    }
}

QTEST_GUILESS_MAIN(TestTablePack)
#include "test_tablepack.moc"
