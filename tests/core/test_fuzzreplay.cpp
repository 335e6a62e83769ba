// Replays the loader fuzz target's seed corpus through its entry point on
// every test run, without libFuzzer, and checks that each seed still is the
// case it was made for.

#include "CorpusReplay.h"
#include "LangFile.h"
#include "LoaderFuzzEntry.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Error = LangFileReader::Error;

// Registers the reader's Error enum with Qt's meta-type system, so a value of it can be held in a
// QVariant.
Q_DECLARE_METATYPE(LangFileReader::Error)

namespace {

// The file error, then the first word refused (0 when all load).
QString outcome(const QByteArray &data)
{
    // The file-level check runs first. When it refuses, no word is read, and the message names no
    // word.
    const LangFileReader reader(data);
    const Error fileError = reader.checkFile();
    if (fileError != Error::None)
        return LangFileReader::message(fileError);
    // Words are numbered from 1 through wordCount inclusive, and the first refused word stops the
    // walk. A seed whose third word is bad gives message(error, 3), as the offset past end row
    // expects.
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        LangWord word;
        const Error error = reader.readWord(k, &word);
        if (error != Error::None)
            return LangFileReader::message(error, k);
    }
    // When every word loads, the result is the count in the form the rows expect. There is no
    // plural rule, so a single word reads "1 words".
    return QStringLiteral("%1 words").arg(reader.wordCount());
}

} // namespace

class TestFuzzReplay : public CorpusReplay::Test
{
    Q_OBJECT

public:
    // Hands the replay base the name of the corpus folder, the loader's fuzz entry point and the
    // seed option it runs with.
    TestFuzzReplay() : Test(QStringLiteral("corpus"), checkLoaderInput, Seeds::MayBeNone) {}

private slots:
    void seedsAreTheirCases_data();
    void seedsAreTheirCases();
};

void TestFuzzReplay::seedsAreTheirCases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const QString firmware =
        QStringLiteral("Don't edit VEK or OSD .bin file. Use splitted Lang files.");
    const QString tooShort = QStringLiteral("File is too short for its word table.");

    // Each row pairs a seed file in the corpus folder with the exact text outcome() must give for
    // it.
    QTest::newRow("two words") << "two_words.bin" << "2 words";
    QTest::newRow("three words") << "three_words.bin" << "3 words";
    QTest::newRow("empty table") << "empty_table.bin" << "0 words";
    QTest::newRow("multi font") << "multi_font.vkl" << "5 words";
    QTest::newRow("trailing") << "trailing.bin" << "2 words";
    QTest::newRow("out of order") << "out_of_order.bin" << "2 words";
    QTest::newRow("zero length part") << "zero_length_part.bin" << "1 words";
    QTest::newRow("long part") << "long_part.bin" << "1 words";
    QTest::newRow("vekosd") << "vekosd.bin" << firmware;
    QTest::newRow("first byte two") << "first_byte_two_broken.bin" << firmware;
    QTest::newRow("three bytes") << "three_bytes.bin" << tooShort;
    QTest::newRow("table past end") << "table_past_end.bin" << tooShort;
    QTest::newRow("offset past end") << "offset_past_end.bin"
                                     << "Readed word 3 incorrect attribute !";
    QTest::newRow("part past end") << "part_past_end.bin" << "Readed word 1 incorrect attribute !";
    QTest::newRow("too long") << "too_long.bin" << "Readed word 1 is too long !";
    QTest::newRow("full above count") << "full_above_count.bin"
                                      << "Readed word 2 incorrect attribute !";
}

void TestFuzzReplay::seedsAreTheirCases()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString path = corpusDir().filePath(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // A seed that readSeed cannot return is replayed as empty bytes. Its outcome is then the empty
    // input's message, and the comparison reports the mismatch.
    QCOMPARE(outcome(CorpusReplay::readSeed(path).value_or(QByteArray())), expected);
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "test_fuzzreplay.moc"
