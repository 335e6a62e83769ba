// The review marks and notes on their own: each change, taken back and
// done again; a long run of random changes against a plain map of words;
// and the checks of marks read from a side file against a changed table.
#include "ReviewMarks.h"
#include "ReviewMarksText.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

#include <map>

namespace {

using Mark = ReviewMarks::Mark;

using ReviewMarksText::describe;
using ReviewMarksText::marksOf;

// "mark 3 R", "mark 3 -", "note 3 text", "note 3", "insert 2", "remove 2",
// "cut 4".
ReviewMarks::Change run(ReviewMarks &marks, const QString &operation)
{
    // Fields are split on single spaces; a missing word number reads as 0 through toInt.
    const QStringList words = operation.split(' ');
    const int word = words.value(1).toInt();
    if (words[0] == "mark") {
        const QString mark = words.value(2);
        // "R" and "N" give a mark, and anything else, "-" included, clears it.
        return marks.setMark(word, mark == "R" ? Mark::Reviewed : mark == "N" ? Mark::NeedsReview : Mark::None);
    }
    if (words[0] == "note")
        return marks.setNote(word, words.mid(2).join(' '));
    if (words[0] == "insert")
        return marks.insertWord(word);
    if (words[0] == "remove")
        return marks.removeWord(word);
    // Any operation that is not mark, note, insert or remove is run as a cut.
    return marks.cutFrom(word);
}

} // namespace

class TestReviewMarks : public QObject
{
    Q_OBJECT
private slots:
    void changesAreTakenBackAndDoneAgain_data();
    void changesAreTakenBackAndDoneAgain();
    void randomChangesFollowAPlainMap();
    void changedTranslationsLoseTheirReviewedMark_data();
    void changedTranslationsLoseTheirReviewedMark();
    void pendingReferencesAreCheckedOnce();
    void cursorWalksTheMarksInWordOrder();
};

void TestReviewMarks::changesAreTakenBackAndDoneAgain_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("after");
    // The word a change reports setting, -1 for a change that shifts or cuts words, and -2 where
    // nothing changes at all.
    QTest::addColumn<int>("setWord");
    // Marks are listed before notes, each by word number; a mark is R or N and a note is
    // word=text.
    const QString start = "1R 4N 7R 4=check 9=later";
    QTest::newRow("mark a word") << start << "mark 2 R" << "1R 2R 4N 7R 4=check 9=later" << 2;
    QTest::newRow("reviewed becomes needs review") << start << "mark 1 N" << "1N 4N 7R 4=check 9=later" << 1;
    QTest::newRow("clear a mark, the note stays") << start << "mark 4 -" << "1R 7R 4=check 9=later" << 4;
    QTest::newRow("a mark it has already") << start << "mark 7 R" << start << -2;
    QTest::newRow("note a word") << start << "note 7 too long" << "1R 4N 7R 4=check 7=too long 9=later" << 7;
    QTest::newRow("change a note") << start << "note 4 fixed" << "1R 4N 7R 4=fixed 9=later" << 4;
    QTest::newRow("remove a note") << start << "note 9" << "1R 4N 7R 4=check" << 9;
    // Inserting at word 4 moves every mark and note from word 4 on up by one: 4N becomes 5N, 7R
    // becomes 8R, 9=later becomes 10=later, while 1R stays.
    QTest::newRow("insert before a mark") << start << "insert 4" << "1R 5N 8R 5=check 10=later" << -1;
    // Inserting past every mark leaves them where they were, yet still yields a change that is not
    // empty.
    QTest::newRow("insert after every mark") << start << "insert 10" << start << -1;
    QTest::newRow("insert at the top") << start << "insert 0" << "2R 5N 8R 5=check 10=later" << -1;
    // Removing word 4 drops its mark and its note and moves words 7 and 9 down to 6 and 8.
    QTest::newRow("remove a marked and noted word") << start << "remove 4" << "1R 6R 8=later" << -1;
    QTest::newRow("remove an unmarked word") << start << "remove 2" << "1R 3N 6R 3=check 8=later" << -1;
    QTest::newRow("remove the last word") << start << "remove 9" << "1R 4N 7R 4=check" << -1;
    // A cut drops every mark and note at the given word and above, so cutting at 5 keeps only
    // words 1 and 4.
    QTest::newRow("cut through the marks") << start << "cut 5" << "1R 4N 4=check" << -1;
    QTest::newRow("cut all") << start << "cut 0" << "" << -1;
    QTest::newRow("cut below every mark") << start << "cut 10" << start << -1;
}

void TestReviewMarks::changesAreTakenBackAndDoneAgain()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QString, after);
    QFETCH(int, setWord);
    ReviewMarks marks = marksOf(before);
    // Undo and redo are applied twice over to the same Change, so it must hold everything needed
    // to be replayed again after it has been taken back.
    const ReviewMarks::Change change = run(marks, operation);
    QCOMPARE(describe(marks), after);
    // -2: nothing to do, so no change at all.
    QCOMPARE(change.isEmpty(), setWord == -2);
    if (setWord != -2)
        QCOMPARE(change.setWord(), setWord);
    marks.undo(change);
    QCOMPARE(describe(marks), before);
    marks.redo(change);
    QCOMPARE(describe(marks), after);
    marks.undo(change);
    QCOMPARE(describe(marks), before);
}

void TestReviewMarks::randomChangesFollowAPlainMap()
{
    // word -> (mark letter or 0, note)
    using Model = std::map<int, std::pair<char, QString>>;
    // Prints the model in the same form as describe, skipping words whose mark is 0 and whose note
    // is empty.
    const auto describeModel = [](const Model &model) {
        QStringList marks, notes;
        for (const auto &[word, state] : model) {
            if (state.first)
                marks << QString::number(word) + state.first;
            if (!state.second.isEmpty())
                notes << QString::number(word) + "=" + state.second;
        }
        return (marks + notes).join(' ');
    };
    // Moves every word at or above from by delta, as an insert (+1) or a removal (-1) does.
    const auto shifted = [](const Model &model, int from, int delta) {
        Model moved;
        for (const auto &[word, state] : model) {
            if (word >= from)
                moved[word + delta] = state;
            else
                moved[word] = state;
        }
        return moved;
    };

    // A fixed seed makes every run take the same 3000 steps, so a failure can be repeated.
    QRandomGenerator random(20240611);
    ReviewMarks marks;
    Model model;
    std::vector<ReviewMarks::Change> changes;
    // Starts with the empty state, so seen[i] is the state before change i and seen[i + 1] the
    // state after it.
    std::vector<QString> seen{describe(marks)};
    for (int step = 0; step < 3000; ++step) {
        const int word = int(random.bounded(40));
        switch (random.bounded(5)) {
        case 0: {
            const char letter = "RN-"[random.bounded(3)];
            changes.push_back(marks.setMark(word, letter == 'R' ? Mark::Reviewed : letter == 'N' ? Mark::NeedsReview : Mark::None));
            // The model keeps 0 for a cleared mark, which describeModel then leaves out.
            model[word].first = letter == '-' ? 0 : letter;
            break;
        }
        case 1: {
            // One note in three is empty, which removes the word's note.
            const QString note = random.bounded(3) == 0 ? QString() : QStringLiteral("n%1").arg(step);
            changes.push_back(marks.setNote(word, note));
            model[word].second = note;
            break;
        }
        case 2:
            changes.push_back(marks.insertWord(word));
            model = shifted(model, word, +1);
            break;
        case 3:
            changes.push_back(marks.removeWord(word));
            // The removed word is erased before the shift, so the words above it close the gap.
            model.erase(word);
            model = shifted(model, word + 1, -1);
            break;
        default:
            if (random.bounded(10) != 0)
                continue;  // cuts are rarer, or little would be left
            // Cuts fall between words 20 and 59, so at most the upper part of the 40 words is
            // lost.
            changes.push_back(marks.cutFrom(word + 20));
            model.erase(model.lower_bound(word + 20), model.end());
            break;
        }
        QCOMPARE(describe(marks), describeModel(model));
        seen.push_back(describe(marks));
    }
    // Every change taken back, newest first, passes back through each
    // state it left, and done again comes forward through them.
    for (size_t i = changes.size(); i-- > 0;) {
        marks.undo(changes[i]);
        // Undoing change i must give back exactly the state recorded before it.
        QCOMPARE(describe(marks), seen[i]);
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        marks.redo(changes[i]);
        QCOMPARE(describe(marks), seen[i + 1]);
    }
}

void TestReviewMarks::changedTranslationsLoseTheirReviewedMark_data()
{
    // The table's digest for each word index; 0 stands where a word has no reviewed mark to check.
    QTest::addColumn<QList<quint32>>("digests");  // the table's, word by word
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QList<int>>("changed");
    // Recorded below: word 0 digest 10, word 2 digest 30, word 5 digest 60.
    QTest::newRow("nothing changed") << QList<quint32>{10, 0, 30, 0, 0, 60} << "0R 2R 3N 5R 2=note 5=last" << 0
                                     << QList<int>{};
    QTest::newRow("one word changed") << QList<quint32>{10, 0, 31, 0, 0, 60} << "0R 3N 5R 2=note 5=last" << 1
                                      << QList<int>{2};
    // With four words in the table, word 0's digest 11 differs from 10 and word 5 lies past the
    // end, so both are dropped, word 5's note with it; only word 0 is reported as changed.
    QTest::newRow("a table shorter than the marks")
        << QList<quint32>{11, 0, 30, 0} << "2R 3N 2=note" << 2 << QList<int>{0};
}

void TestReviewMarks::changedTranslationsLoseTheirReviewedMark()
{
    QFETCH(QList<quint32>, digests);
    QFETCH(QString, after);
    QFETCH(int, dropped);
    QFETCH(QList<int>, changed);
    ReviewMarks marks;
    QVERIFY(marks.append({0, Mark::Reviewed, false, 10, 0}));
    QVERIFY(marks.append({2, Mark::Reviewed, false, 30, 0}));
    QVERIFY(marks.append({3, Mark::NeedsReview, false, 0, 0}));
    QVERIFY(marks.append({5, Mark::Reviewed, false, 60, 0}));
    QVERIFY(marks.appendNote(2, "note"));
    QVERIFY(marks.appendNote(5, "last"));
    std::vector<int> words;
    // Returns how many reviewed marks were dropped and fills words with those whose digest
    // differed; needs-review marks and notes of words inside the table stay.
    QCOMPARE(marks.dropChangedTranslations(int(digests.size()), [&](int word) { return digests.at(word); }, &words),
             dropped);
    QCOMPARE(describe(marks), after);
    QCOMPARE(QList<int>(words.begin(), words.end()), changed);
}

void TestReviewMarks::pendingReferencesAreCheckedOnce()
{
    ReviewMarks marks;
    QVERIFY(marks.append({1, Mark::Reviewed, true, 5, 100}));
    QVERIFY(marks.append({2, Mark::Reviewed, true, 6, 200}));
    QVERIFY(marks.append({3, Mark::Reviewed, false, 7, 0}));  // saved without a reference
    QVERIFY(marks.append({4, Mark::NeedsReview, false, 0, 0}));
    // Words 1 and 2 are pending with reference digests 100 and 200; the reference gives 100 for
    // word 1, a match, and 201 for word 2, a mismatch, while word 3 is not pending and is not
    // checked.
    const auto reference = [](int word) { return quint32(word * 100 + (word == 2 ? 1 : 0)); };
    std::vector<int> changed;
    QCOMPARE(marks.dropChangedReferences(reference, &changed), 1);
    QCOMPARE(describe(marks), QStringLiteral("1R 3R 4N"));
    QCOMPARE(changed, std::vector<int>{2});
    for (const ReviewMarks::Entry &entry : marks.entries())
        QVERIFY(!entry.referencePending);
    // Held against another reference, nothing pending is left to drop.
    QCOMPARE(marks.dropChangedReferences([](int) { return quint32(1); }), 0);
    QCOMPARE(describe(marks), QStringLiteral("1R 3R 4N"));
}

void TestReviewMarks::cursorWalksTheMarksInWordOrder()
{
    const ReviewMarks marks = marksOf("0R 3N 4R 9N");
    // The cursor starts at word 2 and is asked for words 2 to 11 in rising order, giving marks at
    // 3, 4 and 9 and none elsewhere.
    ReviewMarks::Cursor cursor(marks, 2);
    QString seen;
    for (int word = 2; word < 12; ++word) {
        const Mark mark = cursor.at(word);
        seen += mark == Mark::Reviewed ? 'R' : mark == Mark::NeedsReview ? 'N' : '.';
    }
    QCOMPARE(seen, QStringLiteral(".NR....N.."));
    // mark() looks a word up directly, and an unmarked word such as 1 reads as None.
    QCOMPARE(marks.mark(0), Mark::Reviewed);
    QCOMPARE(marks.mark(1), Mark::None);
    // A short digest is never the 0 that stands for none.
    QCOMPARE(ReviewMarks::shortDigest(0x1234567812345678ull), quint32(1));
    QCOMPARE(ReviewMarks::shortDigest(0x0000000100000002ull), quint32(3));
}

QTEST_GUILESS_MAIN(TestReviewMarks)
#include "test_reviewmarks.moc"
