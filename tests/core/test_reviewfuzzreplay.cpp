// Replays the review side file's fuzz corpus through its entry point on
// every test run, without libFuzzer, and checks that each seed still is
// the case it was made for.

#include "CorpusReplay.h"
#include "ReviewFile.h"
#include "ReviewFuzzEntry.h"

#include <QtTest>

namespace {

// How many marks and notes the file gives, or its damage.
QString outcome(const QByteArray &json)
{
    const ReviewFile::Decoded decoded = ReviewFile::decode(json);
    if (!decoded.problem.isEmpty())
        return decoded.problem;
    return QStringLiteral("%1 marks, %2 notes").arg(decoded.marks.entries().size()).arg(decoded.marks.notes().size());
}

} // namespace

class TestReviewFuzzReplay : public CorpusReplay::Test
{
    Q_OBJECT

public:
    TestReviewFuzzReplay() : Test(QStringLiteral("review_corpus"), checkReviewInput, Seeds::AtLeastOne) {}

private slots:
    void seedsAreTheirCases_data();
    void seedsAreTheirCases();
};

void TestReviewFuzzReplay::seedsAreTheirCases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("marks and notes") << "marks_and_notes.json" << "3 marks, 2 notes";
    QTest::newRow("no marks") << "no_marks.json" << "0 marks, 0 notes";
    QTest::newRow("later version") << "later_version.json" << "it was written by a later version (9)";
    QTest::newRow("marked twice") << "marked_twice.json" << "a word is both reviewed and in need of review";
    QTest::newRow("negative word") << "negative_word.json" << "its word numbers are not ascending numbers from 1";
    QTest::newRow("out of order") << "out_of_order.json" << "its word numbers are not ascending numbers from 1";
    QTest::newRow("not JSON") << "not_json.json" << "it is not JSON (unterminated array at byte 51)";
    QTest::newRow("notes missing") << "notes_missing.json" << "its notes do not match their words";
    QTest::newRow("other format") << "other_format.json" << "it is not a file of review marks";
    QTest::newRow("short digests") << "short_digests.json" << "its digests do not match its reviewed words";
}

void TestReviewFuzzReplay::seedsAreTheirCases()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    CorpusReplay::checkSeedCase(corpusDir(), name, outcome, expected);
}

QTEST_GUILESS_MAIN(TestReviewFuzzReplay)
#include "test_reviewfuzzreplay.moc"
