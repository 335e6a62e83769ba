/*
 * Checks checkTable, which reads a language table and returns a verdict, a list of findings and an
 * error. Table-driven rows built with the TableFixtures helpers pin the exact findings in order
 * and the word count against LangFileReader. Further rows pin the refusal texts and confirm that
 * findings gathered before a refusal are dropped. A seeded random test damages generated tables
 * and requires the verdict to agree with dumpTable and packTable: the same error, and RoundTrips
 * exactly when packing the dump gives back the same bytes.
 */
#include "LangFile.h"
#include "TableCheck.h"
#include "TableDump.h"
#include "TableFixtures.h"
#include "TablePack.h"
#include "WordRows.h"

#include <QtTest>

using namespace TableFixtures;
using Verdict = CheckResult::Verdict;

// Needed so Verdict can be a column type in addColumn and be read back with QFETCH.
Q_DECLARE_METATYPE(Verdict)

namespace QTest {
// QTest frees the returned string with delete[], hence qstrdup. The final return covers any value
// outside the three enumerators.
template<>
char *toString(const Verdict &verdict)
{
    switch (verdict) {
    case Verdict::RoundTrips: return qstrdup("RoundTrips");
    case Verdict::Warnings: return qstrdup("Warnings");
    case Verdict::Refused: return qstrdup("Refused");
    }
    return qstrdup("?");
}
} // namespace QTest

class TestTableCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void refusals_data();
    void refusals();
    void verdictMatchesDumpAndPack();
};

void TestTableCheck::findings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray go = record({{0, "Go"}, {1, "\xA1\xB2"}});
    // Four zero bytes make a table with no words that round-trips with no findings.
    QTest::newRow("no words") << QByteArray::fromHex("00000000") << Verdict::RoundTrips << QStringList();
    QTest::newRow("three words") << table({go, "\0"_qba, "\0"_qba}) << Verdict::RoundTrips << QStringList();

    // Findings spell "byte" for a count of 1 and "bytes" otherwise, as the next row shows.
    QTest::newRow("bytes after the last record")
        << table({go, "\0"_qba}) + "xyz" << Verdict::Warnings
        << QStringList{"3 bytes after the last record"};
    QTest::newRow("a byte after an empty table")
        << QByteArray::fromHex("00000000 00") << Verdict::Warnings
        << QStringList{"1 byte after the last record"};
    // rawTable rows set the offsets by hand, so the records can be placed where table() would
    // never put them.
    QTest::newRow("gap between records")
        << rawTable({0, 3}, QByteArray::fromHex("00 FF FF 00")) << Verdict::Warnings
        << QStringList{"word 2: record not back to back: 2 bytes after the record of word 1"};
    QTest::newRow("first record not at offset 0")
        << rawTable({1, 2}, QByteArray::fromHex("EE 00 00")) << Verdict::Warnings
        << QStringList{"word 1: record not back to back: 1 byte after the offset table"};
    // Word 1 at 0 (4 bytes), word 3 at 4, word 2 at 5.
    QTest::newRow("out of word order")
        << rawTable({0, 5, 4}, QByteArray::fromHex("01 01 00 61" "00" "00")) << Verdict::Warnings
        << QStringList{"word 2: record not back to back: 1 byte after the record of word 1",
                       "word 3: record out of word order: begins before the record of word 2"};
    // Word 2 is the last byte of word 1, the letter 00.
    QTest::newRow("records overlap")
        << rawTable({0, 3}, QByteArray::fromHex("01 01 00 00")) << Verdict::Warnings
        << QStringList{"word 2: record not back to back: begins inside the record of word 1"};
    QTest::newRow("record shared by two words")
        << rawTable({0, 0}, QByteArray::fromHex("00")) << Verdict::Warnings
        << QStringList{"word 2: record shared with word 1"};
    // Sharing is reported against the earliest word using the record, here word 1 and not word 2.
    QTest::newRow("record shared by words 1 and 3")
        << rawTable({0, 1, 0}, QByteArray::fromHex("00 00")) << Verdict::Warnings
        << QStringList{"word 3: record shared with word 1"};
    // One damaged record can give several findings. The whole list is compared, so their order
    // matters.
    QTest::newRow("first part of length 0")
        << table({QByteArray::fromHex("03 00 05")}) << Verdict::Warnings
        << QStringList{"word 1: part of length 0",
                       "word 1: part lengths add up to 0, not to the full length 3"};
    QTest::newRow("part of length 0 after letters")
        << table({QByteArray::fromHex("03 01 00 61 00 00 62")}) << Verdict::Warnings
        << QStringList{"word 1: part of length 0",
                       "word 1: part lengths add up to 1, not to the full length 3",
                       "1 byte after the last record"};
    QTest::newRow("part past the full length")
        << table({QByteArray::fromHex("03 05 00 6162636465"), "\0"_qba}) << Verdict::Warnings
        << QStringList{"word 1: part lengths add up to 5, not to the full length 3"};
    // The last finding embeds the encoder's own TooLong message, so the check's text follows any
    // change to WordRows.
    QTest::newRow("part of 200 letters after F = 150")
        << table({QByteArray::fromHex("96 C8 00") + QByteArray(200, 'a')}) << Verdict::Warnings
        << QStringList{"word 1: part lengths add up to 200, not to the full length 150",
                       "word 1: the save would stop: "
                           + WordRows::message(WordRows::EncodeError::TooLong, 1)};
}

void TestTableCheck::findings()
{
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QFETCH(QStringList, warnings);
    const CheckResult result = checkTable(file);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.warnings, warnings);
    QCOMPARE(result.verdict, verdict);
    // The count must match the reader's, even for tables that only warn.
    QCOMPARE(result.wordCount, LangFileReader(file).wordCount());
}

void TestTableCheck::refusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    QTest::newRow("firmware image")
        << QByteArray("VEKOSD1234") << QStringLiteral("Don't edit VEK or OSD .bin file. Use splitted Lang files.");
    QTest::newRow("too short") << QByteArray("\x01", 1) << LangFileReader::message(LangFileReader::Error::TooShort);
    QTest::newRow("word 1 too long")
        << table({QByteArray(1, char(200)) + QByteArray(250, 'a')} ) << QStringLiteral("Readed word 1 is too long !");
    // Warnings found before the refusal do not count.
    QTest::newRow("word 2 incorrect attribute after a warning")
        << table({QByteArray::fromHex("03 00 05"), QByteArray::fromHex("05 01 00 61"), "\0"_qba})
        << QStringLiteral("Readed word 2 incorrect attribute !");
}

void TestTableCheck::refusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    // An empty expected error would make the error comparison meaningless for that row.
    QVERIFY(!error.isEmpty());
    const CheckResult result = checkTable(file);
    QCOMPARE(result.verdict, Verdict::Refused);
    QCOMPARE(result.error, error);
    // A refusal carries no findings, even when warnings were found before it.
    QCOMPARE(result.warnings, QStringList());
}

// On damaged tables: check refuses exactly what dump refuses, with the same
// message, and passes exactly the files that dump and pack give back; each
// file it warns about gets a finding that names the cause.
void TestTableCheck::verdictMatchesDumpAndPack()
{
    // The fixed seed makes every round reproducible, and each failure prints the damaged file in
    // hex.
    QRandomGenerator random(4242);
    int counts[3] = {0, 0, 0};
    for (int round = 0; round < 3000; ++round) {
        // The table gets 0 to 5 words and then 0 to 3 damages, since the upper bounds are
        // exclusive.
        QByteArray file = randomTable(&random, random.bounded(0, 6));
        const int damages = random.bounded(0, 4);
        for (int d = 0; d < damages; ++d) {
            switch (random.bounded(4)) {
            case 0:
                if (!file.isEmpty())
                    file[random.bounded(int(file.size()))] = char(random.bounded(256));
                break;
            case 1:
                if (file.size() > 4)  // a small change to a byte, often an offset or length
                    file[random.bounded(int(file.size()))] += char(random.bounded(2) ? 1 : -1);
                break;
            case 2:
                file.append(char(random.bounded(256)));
                break;
            case 3:
                // The chop of 1 or 2 bytes is capped at the size, so a short file can end up
                // empty.
                file.chop(qMin<qsizetype>(file.size(), random.bounded(1, 3)));
                break;
            }
        }
        const CheckResult checked = checkTable(file);
        const DumpResult dumped = dumpTable(file);
        // This indexing relies on the three verdicts converting to 0, 1 and 2.
        counts[int(checked.verdict)]++;
        // Compared on every round: both errors are empty when neither tool refuses.
        QCOMPARE(checked.error, dumped.error);
        if (checked.verdict == Verdict::Refused)
            continue;
        const PackResult packed = packTable(dumped.text);
        // A pack error counts as a failure to round-trip, just like different bytes.
        const bool roundTrips = packed.error.isEmpty() && packed.file == file;
        QVERIFY2(roundTrips == (checked.verdict == Verdict::RoundTrips), file.toHex(' ').constData());
        // A list made only of the generic finding fails, because each warned file must get a
        // finding that names a more specific cause.
        QVERIFY2(checked.warnings != QStringList{"the save would write other bytes"},
                 file.toHex(' ').constData());
    }
    // The damage reaches all three verdicts.
    for (int count : counts)
        QVERIFY(count > 100);
}

QTEST_GUILESS_MAIN(TestTableCheck)
#include "test_tablecheck.moc"
