// Replays the pack fuzz target's seed corpus through its entry point on
// every test run, without libFuzzer, and checks that each seed still is the
// case it was made for.

#include "CorpusReplay.h"
#include "PackFuzzEntry.h"
#include "TablePack.h"

#include <QDir>
#include <QtTest>

namespace {

// The word count packed, or the line and message of the refusal.
QString outcome(const QByteArray &text)
{
    // An error takes precedence over the packed file: a refused text gives "line N: message" and
    // never a word count.
    const PackResult result = packTable(text);
    if (!result.error.isEmpty())
        return QStringLiteral("line %1: %2").arg(result.line).arg(result.error);
    // The expected strings below, such as "3 words", are compared against this value.
    return CorpusReplay::wordCountOf(result.file);
}

} // namespace

class TestPackFuzzReplay : public CorpusReplay::Test
{
    Q_OBJECT

public:
    // Passes the corpus folder name and the entry point to the base class; seedsAreTheirCases
    // reaches that folder through corpusDir().
    TestPackFuzzReplay() : Test(QStringLiteral("pack_corpus"), checkPackInput, Seeds::AtLeastOne) {}

private slots:
    void seedsAreTheirCases_data();
    void seedsAreTheirCases();
};

void TestPackFuzzReplay::seedsAreTheirCases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Each row names a seed file and the outcome it must give, formatted as outcome() writes it.
    QTest::newRow("three words") << "three_words.tsv" << "3 words";
    QTest::newRow("no header") << "no_header.tsv" << "3 words";
    QTest::newRow("CRLF and BOM") << "crlf_bom.tsv" << "3 words";
    QTest::newRow("edited forms") << "edited_forms.tsv" << "3 words";
    QTest::newRow("font 0 escapes") << "font0_escapes.tsv" << "2 words";
    QTest::newRow("blank rows") << "blank_rows.tsv" << "2 words";
    // Counts are not made plural, so a single word reads "1 words".
    QTest::newRow("bad font numbers") << "bad_font_numbers.tsv" << "1 words";
    // A header-only file and an empty file both pack to no words rather than being refused.
    QTest::newRow("header only") << "header_only.tsv" << "0 words";
    QTest::newRow("empty") << "empty.tsv" << "0 words";
    QTest::newRow("empty line") << "empty_line.tsv"
                                << "line 3: 1 field, expected 6 separated by tabs";
    QTest::newRow("wrong fields") << "wrong_fields.tsv"
                                  << "line 2: 5 fields, expected 6 separated by tabs";
    QTest::newRow("bad numbering") << "bad_numbering.tsv"
                                   << "line 2: head row numbered \"3\", expected 2";
    QTest::newRow("bad head number") << "bad_head_number.tsv"
                                     << "line 2: head row numbered \"2x\", expected 2";
    QTest::newRow("row before head") << "row_before_head.tsv"
                                     << "line 2: row before the head row of word 1";
    QTest::newRow("not UTF-8") << "not_utf8.tsv" << "line 2: not UTF-8 text";
    QTest::newRow("bad hex") << "bad_hex.tsv" << "line 1: Error word nro 1 incorrect \\x hex value.";
    QTest::newRow("too long") << "too_long.tsv" << "line 1: Error word nro 1 is too long.";
    QTest::newRow("no single byte")
        << "no_single_byte.tsv" << "line 1: Error word nro 1 has a letter without a single-byte code.";
    QTest::newRow("full mismatch")
        << "full_mismatch.tsv" << "line 1: Error word nro 1 full length mismatch to attribute.";
}

void TestPackFuzzReplay::seedsAreTheirCases()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // checkSeedCase runs outcome on the named seed from the corpus folder and compares the result
    // with 'expected'.
    CorpusReplay::checkSeedCase(corpusDir(), name, outcome, expected);
}

QTEST_GUILESS_MAIN(TestPackFuzzReplay)
#include "test_packfuzzreplay.moc"
