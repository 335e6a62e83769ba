// Replays the PO fuzz target's seed corpus through its entry point on every
// test run, without libFuzzer, and checks that each seed still is the case
// it was made for.

#include "CodePage.h"
#include "CorpusReplay.h"
#include "PoFile.h"
#include "PoFuzzEntry.h"

#include <QDir>
#include <QtTest>

namespace {

// The word count imported without a template in Latin-1, or the line and
// message of the refusal.
QString outcome(const QByteArray &po)
{
    // Imports with the Latin-1 code page and no template, so any seed with a letter outside
    // Latin-1 stops at that letter rather than reaching later checks.
    const PoFile::ImportResult result = PoFile::importPo(po, CodePage::latin1(), nullptr);
    // A non-empty error wins over whatever file came back, so a refused seed yields only its "line
    // N: message" text.
    if (!result.error.isEmpty())
        return QStringLiteral("line %1: %2").arg(QString::number(result.line), result.error);
    // As the rows show, the count is written as "<n> words" even for 1, and an empty or
    // header-only input gives "0 words" rather than an error.
    return CorpusReplay::wordCountOf(result.file);
}

} // namespace

class TestPoFuzzReplay : public CorpusReplay::Test
{
    Q_OBJECT

public:
    // The base is given the corpus name "po_corpus" and the fuzz entry checkPoInput, and replays
    // that corpus through the entry.
    TestPoFuzzReplay() : Test(QStringLiteral("po_corpus"), checkPoInput, Seeds::AtLeastOne) {}

private slots:
    void seedsAreTheirCases_data();
    void seedsAreTheirCases();
};

// Each row pins the first refusal or the word count that its seed reaches under this fixed setup.
// A row fails if the seed is edited or if the importer reorders its checks. The messages are
// compared verbatim, so any change of wording must be made here too.
void TestPoFuzzReplay::seedsAreTheirCases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("template match") << "template_match.po"
                                    << "line 8: word 1: \"О\" is not a letter of code page Latin-1";
    QTest::newRow("placeholders") << "placeholders.po"
                                  << "line 16: word 3: \"Ж\" is not a letter of code page Latin-1";
    QTest::newRow("obsolete") << "obsolete.po" << "3 words";
    QTest::newRow("continued lines") << "continued_lines.po" << "1 words";
    QTest::newRow("header only") << "header_only.po" << "0 words";
    QTest::newRow("empty") << "empty.po" << "0 words";
    QTest::newRow("plural") << "plural.po" << "line 6: entry with plural forms; a word has one text";
    QTest::newRow("bad placeholder") << "bad_placeholder.po" << "line 8: word 1: unknown placeholder {ne}";
    QTest::newRow("open brace") << "open_brace.po"
                                << "line 7: word 1: \"{\" without \"}\"; a \"{\" letter is written \"{{\"";
    QTest::newRow("Latin-1 charset") << "latin1_charset.po"
                                     << "line 2: charset ISO-8859-1; the PO file must be UTF-8 (msgconv --to-code=UTF-8)";
    QTest::newRow("syntax error") << "syntax_error.po" << "line 8: end-of-line within string";
    QTest::newRow("misnumbered") << "misnumbered.po" << "line 10: entry numbered \"3\", expected 2";
    QTest::newRow("no msgctxt") << "no_msgctxt.po" << "line 6: entry without msgctxt, expected word number 1";
    QTest::newRow("too long") << "too_long.po" << "line 7: Error word nro 1 is too long.";
    QTest::newRow("domain") << "domain.po" << "line 6: domain \"other\": a word table has no domains";
    QTest::newRow("duplicate") << "duplicate.po" << "line 11: duplicate message definition";
    QTest::newRow("not UTF-8") << "not_utf8.po" << "line 8: invalid multibyte sequence";
    QTest::newRow("wide letter") << "wide_letter.po"
                                 << "line 8: word 1: \"😀\" is not a letter of code page Latin-1";
}

void TestPoFuzzReplay::seedsAreTheirCases()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The seed is looked up by name under corpusDir() and judged by outcome, so this slot adds no
    // setup of its own.
    CorpusReplay::checkSeedCase(corpusDir(), name, outcome, expected);
}

// The main needs no GUI, and the moc include is required because the Q_OBJECT class is defined in
// this .cpp.
QTEST_GUILESS_MAIN(TestPoFuzzReplay)
#include "test_pofuzzreplay.moc"
