// Review marks and notes as steps of the edit language's document: each
// mark and note a step of its own, taken back and done again, and the
// marks following the words through Add Word, Delete Word and Word Count
// and their undo.
#include "LangDocument.h"
#include "ReviewMarksText.h"
#include "TableRows.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {

using Mark = ReviewMarks::Mark;

using ReviewMarksText::describe;
using ReviewMarksText::marksOf;

// Six words of one part each, but word 3 (row 3 and 4) in two.
CellStore sixWords()
{
    // Word 3 covers two rows: row 4, with an empty first field, is its second part. Words after it
    // therefore sit one row below their number, so word 5 is row 6 and word 6 is row 7. The last,
    // all-empty row is the open row after the table.
    return TableRows::tableOf({
        "1|0000|0x02|0x02|0x00|w1",
        "2|0001|0x02|0x02|0x00|w2",
        "3|0002|0x04|0x02|0x00|w3",
        "|||0x02|0x00|+3",
        "4|0003|0x02|0x02|0x00|w4",
        "5|0004|0x02|0x02|0x00|w5",
        "6|0005|0x02|0x02|0x00|w6",
        "|||||",
    });
}

void loadSix(LangDocument &document, const QString &marks)
{
    CellStore table = sixWords();
    // Each load starts from a fresh table and from the marks that marksOf parses from the text, so
    // rows never share state.
    document.load(table, QStringLiteral("six.vkl"), marksOf(marks));
}

QList<int> wordsOf(const QSignalSpy &spy)
{
    // Each signal emission carries a std::vector<int> of words as its first argument. The words of
    // all emissions are joined in the order they came.
    QList<int> words;
    for (const QList<QVariant> &call : spy)
        for (int word : call.at(0).value<std::vector<int>>())
            words << word;
    return words;
}

} // namespace

class TestDocumentReview : public QObject
{
    Q_OBJECT
private slots:
    void marksAndNotesAreSteps_data();
    void marksAndNotesAreSteps();
    void marksFollowTheWords_data();
    void marksFollowTheWords();
    void cutMarksDoNotComeBackWithAGrow();
    void markWithAnOpenEditLeavesItOpen();
};

void TestDocumentReview::marksAndNotesAreSteps_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("after");
    // Marks are keyed by the word number less one: word 1 is marked Reviewed, and word 5 is marked
    // Needs Review with the note "check".
    const QString start = "0R 4N 4=check";
    QTest::newRow("mark reviewed") << start << "reviewed" << 2 << "Mark Word 2 Reviewed" << "0R 1R 4N 4=check";
    // Row 4 is the second part of word 3, so the mark lands at key 2 and the step names word 3.
    QTest::newRow("needs review, on a part row") << start << "needsReview" << 4 << "Mark Word 3 Needs Review"
                                                 << "0R 2N 4N 4=check";
    QTest::newRow("toggle reviewed off") << start << "toggleReviewed" << 1 << "Clear Mark of Word 1" << "4N 4=check";
    QTest::newRow("toggle needs review over reviewed") << start << "toggleNeedsReview" << 1
                                                       << "Mark Word 1 Needs Review" << "0N 4N 4=check";
    // Clearing the mark of word 5 drops its N but keeps its note.
    QTest::newRow("clear") << start << "clear" << 6 << "Clear Mark of Word 5" << "0R 4=check";
    QTest::newRow("a note") << start << "note" << 7 << "Note on Word 6" << "0R 4N 4=check 5=Too long";
    // A note on a word that already has one replaces it, so key 4 holds one note.
    QTest::newRow("another note") << start << "note" << 6 << "Note on Word 5" << "0R 4N 4=Too long";
    QTest::newRow("the note taken off") << start << "noNote" << 6 << "Remove Note of Word 5" << "0R 4N";
}

void TestDocumentReview::marksAndNotesAreSteps()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(QString, step);
    QFETCH(QString, after);
    LangDocument document;
    loadSix(document, before);
    QCOMPARE(describe(document.reviewMarks()), before);
    QSignalSpy told(&document, &LangDocument::reviewMarksChanged);

    bool done = false;
    if (operation == "reviewed")
        done = document.setReviewMark(row, Mark::Reviewed);
    else if (operation == "needsReview")
        done = document.setReviewMark(row, Mark::NeedsReview);
    else if (operation == "clear")
        done = document.setReviewMark(row, Mark::None);
    else if (operation == "toggleReviewed")
        done = document.toggleReviewMark(row, Mark::Reviewed);
    else if (operation == "toggleNeedsReview")
        done = document.toggleReviewMark(row, Mark::NeedsReview);
    else
        done = document.setNote(row, operation == "note" ? QStringLiteral("Too long") : QString());
    QVERIFY(done);
    // The word key comes from the row's first field less one; row 6 holds "5", giving key 4. The
    // only row here with an empty first field is row 4, the second part of word 3, so it gets key
    // 2.
    const int word = document.store().cell(ColNro, row).isEmpty() ? 2 : document.store().cell(ColNro, row).toInt() - 1;
    QCOMPARE(describe(document.reviewMarks()), after);
    QCOMPARE(document.undoStack()->undoText(), step);
    QCOMPARE(document.undoStack()->count(), 1);
    QVERIFY(document.isModified());
    // Marking a row also makes it the current row.
    QCOMPARE(document.currentRow(), row);

    // Undo returns to the loaded marks and to an unmodified document. Redo brings the step back.
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), before);
    QVERIFY(!document.isModified());
    document.redo();
    QCOMPARE(describe(document.reviewMarks()), after);
    // The step, its undo and its redo each told of the word.
    QCOMPARE(wordsOf(told), (QList<int>{word, word, word}));
    // The table is as it was.
    QCOMPARE(document.store().cell(ColString, row), sixWords().cell(ColString, row));

    // Doing it again changes nothing: no step.
    const int steps = document.undoStack()->count();
    // Only the "reviewed" and "note" rows repeat the call. A repeat returns false and leaves the
    // stack as it was.
    if (operation == "reviewed")
        QVERIFY(!document.setReviewMark(row, Mark::Reviewed));
    else if (operation == "note")
        QVERIFY(!document.setNote(row, QStringLiteral("Too long")));
    QCOMPARE(document.undoStack()->count(), steps);
}

void TestDocumentReview::marksFollowTheWords_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("after");
    // Before every operation: "0R 2N 3R 5N 2=three 5=six".
    QTest::newRow("Add Word before word 3") << "addWord" << 3 << "Add Word 3" << "0R 3N 4R 6N 3=three 6=six";
    QTest::newRow("Add Word before word 1") << "addWord" << 1 << "Add Word 1" << "1R 3N 4R 6N 3=three 6=six";
    // Row 7 is word 6, so the step names word 6 and only key 5 moves, to 6.
    QTest::newRow("Add Word before the last") << "addWord" << 7 << "Add Word 6" << "0R 2N 3R 6N 2=three 6=six";
    // Deleting word 3 through its part row drops key 2's N and its note "three". Keys 3 and 5 then
    // move down to 2 and 4.
    QTest::newRow("Delete Word 3 on its second part") << "deleteWord" << 4 << "Delete Word 3" << "0R 2R 4N 4=six";
    QTest::newRow("Delete Word 2, unmarked") << "deleteWord" << 2 << "Delete Word 2" << "0R 1N 2R 4N 1=three 4=six";
    QTest::newRow("Delete the last word") << "deleteWord" << 7 << "Delete Word 6" << "0R 2N 3R 2=three";
    // A count of 4 keeps keys 0 to 3, so key 5's mark and note go. A grow to 9 keeps every mark.
    QTest::newRow("Word Count 4") << "wordCount" << 4 << "Word Count 4" << "0R 2N 3R 2=three";
    QTest::newRow("Word Count 1") << "wordCount" << 1 << "Word Count 1" << "0R";
    QTest::newRow("Word Count 9, a grow") << "wordCount" << 9 << "Word Count 9" << "0R 2N 3R 5N 2=three 5=six";
}

void TestDocumentReview::marksFollowTheWords()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(QString, step);
    QFETCH(QString, after);
    const QString before = "0R 2N 3R 5N 2=three 5=six";
    LangDocument document;
    loadSix(document, before);
    bool done = false;
    if (operation == "addWord")
        done = document.addWord(argument);
    else if (operation == "deleteWord")
        done = document.deleteWord(argument);
    else
        done = document.setWordCount(argument);
    QVERIFY(done);
    QCOMPARE(document.undoStack()->undoText(), step);
    QCOMPARE(describe(document.reviewMarks()), after);
    // The round trip of undo, redo and undo must give the same marks each time.
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), before);
    document.redo();
    QCOMPARE(describe(document.reviewMarks()), after);
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), before);
}

void TestDocumentReview::cutMarksDoNotComeBackWithAGrow()
{
    // The words a cut takes come back with a grow, as they were; their
    // marks came back only with the cut's undo.
    LangDocument document;
    loadSix(document, "0R 5N 5=six");
    // The cut to 3 drops words 4 to 6 with their marks. The grow back to 6 restores word 6's text
    // in row 7, but not its mark or note.
    QVERIFY(document.setWordCount(3));
    QVERIFY(document.setWordCount(6));
    QCOMPARE(document.store().cell(ColString, 7), QStringLiteral("w6"));
    QCOMPARE(describe(document.reviewMarks()), QStringLiteral("0R"));
    // A mark made on the word that came back is undone with its step.
    QVERIFY(document.setReviewMark(7, Mark::Reviewed));
    QCOMPARE(describe(document.reviewMarks()), QStringLiteral("0R 5R"));
    // The first undo takes back the new mark and the second takes back the grow. The third, on the
    // cut, restores the marks the cut took.
    document.undo();
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), QStringLiteral("0R"));
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), QStringLiteral("0R 5N 5=six"));
}

void TestDocumentReview::markWithAnOpenEditLeavesItOpen()
{
    LangDocument document;
    loadSix(document, "");
    // A mark set while an edit is open splits the typing into two steps, one on each side of the
    // mark, and the edit stays open.
    document.beginEdit(2, ColString);
    document.setCell(2, ColString, QStringLiteral("w2x"));
    QVERIFY(document.setReviewMark(2, Mark::Reviewed));
    QVERIFY(document.isEditing());
    document.setCell(2, ColString, QStringLiteral("w2xy"));
    document.endEdit();
    const QUndoStack *history = document.undoStack();
    QCOMPARE(history->count(), 3);
    QCOMPARE(history->text(0), QStringLiteral("Typing in word 2"));
    QCOMPARE(history->text(1), QStringLiteral("Mark Word 2 Reviewed"));
    QCOMPARE(history->text(2), QStringLiteral("Typing in word 2"));
    // The two undos take back the second typing and the mark. That leaves "w2x", the text typed
    // before the mark.
    document.undo();
    document.undo();
    QCOMPARE(describe(document.reviewMarks()), QString());
    QCOMPARE(document.store().cell(ColString, 2), QStringLiteral("w2x"));
}

QTEST_GUILESS_MAIN(TestDocumentReview)
#include "test_documentreview.moc"
