// Replace All and Replace through the edit language's document: what each
// word holds after it (its parts' Word lengths and its Full length worked
// out as typing would), one undo step, the words left when a part would
// grow too long, results the saver refuses kept and listed as problems,
// the words and fonts in scope, and Find Next through them.
#include "GridColumns.h"
#include "LangDocument.h"
#include "LangDocumentFixture.h"
#include "Problems.h"
#include "Progress.h"
#include "ReplaceScope.h"
#include "TableRows.h"
#include "TranslationStatus.h"
#include "TypingRules.h"
#include "WordReplace.h"

#include <QUndoStack>
#include <QtTest>

using DocumentTest::linesOf;
using DocumentTest::snapshotOf;

namespace {

// The flags are 'r' for a regular expression, 'c' to match case and 'w' for whole words. Other
// letters are ignored, and no flags means plain text in any case.
TextReplace::Options options(const QString &find, const QString &replacement, const QString &flags = QString())
{
    TextReplace::Options o;
    o.find = find;
    o.replacement = replacement;
    o.regularExpression = flags.contains(u'r');
    o.matchCase = flags.contains(u'c');
    o.wholeWords = flags.contains(u'w');
    return o;
}

// Word 1 in a font-0 and a symbol part, word 2 in one part, word 3 empty,
// word 4 in one part, and a blank row.
const QStringList kTable{
    "1|0000|0x05|0x03|0x00|cat",
    "|||0x02|0x01|\\x63\\x61",
    "2|0001|0x0B|0x0B|0x00|a cat a cat",
    "3|0002|0x00|||",
    "4|0003|0x03|0x03|0x00|dog",
    "|||||",
};

void load(LangDocument &document, const QStringList &lines, const CodePage &codePage = CodePage::latin1())
{
    // Rows are written number|item|Full|Word|Font|String. In kTable, word 1's Full of 0x05 is the
    // sum of its parts' Words, 0x03 and 0x02.
    CellStore table = TableRows::tableOf(lines);
    document.setCodePage(codePage);
    document.load(table, QStringLiteral("test.vkl"));
}

// A Progress that asks the work to stop at its second report, once some
// of the work is done.
class StoppingProgress : public Progress
{
public:
    // The first report returns true and the second false, so the work is told to stop only after
    // it has done some of the work. lastDone keeps the amount last reported.
    bool report(qint64 done, qint64) override
    {
        lastDone = done;
        return ++reports < 2;
    }
    int reports = 0;
    qint64 lastDone = 0;
};

QString letters(char letter, int count)
{
    return QString(count, QLatin1Char(letter));
}

} // namespace

class TestWordReplace : public QObject
{
    Q_OBJECT
private slots:
    void replaceAll_data();
    void replaceAll();
    void oneUndoStepForEveryWord();
    void plainTextStepKeepsStates();
    void noMatchIsNoStep();
    void partsPastTheTypingLimitAreLeft();
    void unsavableResultsShowAsProblems();
    void lengthsAreTypingsOwn();
    void aSetOfWords();
    void cancelledLeavesTheTable();
    void replaceOneMatch();
    void findNextThroughTheScope_data();
    void findNextThroughTheScope();
    void reports_data();
    void reports();
};

// Each row gives the texts, whether symbol-font parts are in scope, the whole table after Replace
// All, the words changed, the matches replaced and the undo step's text, which is empty when no
// step is made.
void TestWordReplace::replaceAll_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("symbolFonts");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("step");

    // "cat" to "tiger" adds 2 letters per match. Word 1's first part goes from Word 0x03 to 0x05
    // and its Full from 0x05 to 0x07, while its symbol part is unchanged. Word 2 goes from 0x0B to
    // 0x0F with two matches, 3 in all.
    QTest::newRow("longer: Word and Full follow") << "cat" << "tiger" << "" << false
        << QStringList{"1|0000|0x07|0x05|0x00|tiger", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x0F|0x0F|0x00|a tiger a tiger", "3|0002|0x00|||",
                       "4|0003|0x03|0x03|0x00|dog", "|||||"}
        << 2 << 3 << "Replace 'cat' with 'tiger' in 2 words";
    // Both "a cat" matches in "a cat a cat" are removed, leaving the single space between them, so
    // Word and Full become 0x01.
    QTest::newRow("shorter") << "a cat" << "" << "" << false
        << QStringList{"1|0000|0x05|0x03|0x00|cat", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x01|0x01|0x00| ", "3|0002|0x00|||", "4|0003|0x03|0x03|0x00|dog", "|||||"}
        << 1 << 2 << "Replace 'a cat' with '' in 1 word";
    // An emptied word is written like word 3: Full 0x00 and blank Word, Font and String.
    QTest::newRow("emptied: Word and Font go, Full is 0") << "dog" << "" << "" << false
        << QStringList{"1|0000|0x05|0x03|0x00|cat", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x0B|0x0B|0x00|a cat a cat", "3|0002|0x00|||", "4|0003|0x00|||", "|||||"}
        << 1 << 1 << "Replace 'dog' with '' in 1 word";
    // With symbol fonts out of scope, the font-1 part of word 1 is passed over, so there is
    // nothing to replace.
    QTest::newRow("symbol fonts left alone") << "\\x63" << "\\x64" << "" << false << kTable << 0 << 0 << "";
    QTest::newRow("symbol fonts too") << "\\x63" << "\\x64" << "" << true
        << QStringList{"1|0000|0x05|0x03|0x00|cat", "|||0x02|0x01|\\x64\\x61",
                       "2|0001|0x0B|0x0B|0x00|a cat a cat", "3|0002|0x00|||", "4|0003|0x03|0x03|0x00|dog", "|||||"}
        << 1 << 1 << "Replace '\\x63' with '\\x64' in 1 word";
    // \w\w+ needs two word characters, so the lone "a"s stay. With the captures swapped, "cat"
    // becomes "atc": word 2 has two matches and "dog" one, 4 in 3 words. The symbol part is out of
    // scope.
    QTest::newRow("a pattern with captures") << "(\\w)(\\w+)" << "\\2\\1" << "r" << false
        << QStringList{"1|0000|0x05|0x03|0x00|atc", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x0B|0x0B|0x00|a atc a atc", "3|0002|0x00|||", "4|0003|0x03|0x03|0x00|ogd", "|||||"}
        << 3 << 4 << "Replace '(\\w)(\\w+)' with '\\2\\1' in 3 words";
    // Without 'c', "A" matches "a" in any case, and whole words keeps it out of "cat".
    QTest::newRow("whole words, any case") << "A" << "one" << "w" << false
        << QStringList{"1|0000|0x05|0x03|0x00|cat", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x0F|0x0F|0x00|one cat one cat", "3|0002|0x00|||", "4|0003|0x03|0x03|0x00|dog", "|||||"}
        << 1 << 2 << "Replace 'A' with 'one' in 1 word";
    // A replacement that leaves the text as it was counts as no word and makes no step.
    QTest::newRow("the same text is no change") << "cat" << "cat" << "" << false << kTable << 0 << 0 << "";
    // "^" matches once at the start of each part with text in scope, in words 1, 2 and 4. Word 3
    // has no part to match and the symbol part is out of scope.
    QTest::newRow("empty parts are not matched") << "^" << ">" << "r" << false
        << QStringList{"1|0000|0x06|0x04|0x00|>cat", "|||0x02|0x01|\\x63\\x61",
                       "2|0001|0x0C|0x0C|0x00|>a cat a cat", "3|0002|0x00|||", "4|0003|0x04|0x04|0x00|>dog", "|||||"}
        << 3 << 3 << "Replace '^' with '>' in 3 words";
}

void TestWordReplace::replaceAll()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(bool, symbolFonts);
    QFETCH(QStringList, expected);
    QFETCH(int, words);
    QFETCH(int, replaced);
    QFETCH(QString, step);

    LangDocument document;
    load(document, kTable);
    // The current row is set before and checked after, so Replace All must leave it where it was.
    document.setCurrentRow(3);
    const TextReplace replace(options(find, replacement, flags), document.codePage());
    const WordReplace::Outcome outcome = document.replaceAll(replace, ReplaceScope(symbolFonts), 3);
    QCOMPARE(linesOf(document.store()), expected);
    QCOMPARE(outcome.words, words);
    QCOMPARE(outcome.replaced, replaced);
    QCOMPARE(outcome.tooLong, 0);
    // The whole replace is one undo step. When no word changed there is no step, and the document
    // also stays unmodified.
    QCOMPARE(document.undoStack()->count(), words > 0 ? 1 : 0);
    QCOMPARE(document.undoStack()->undoText(), step);
    QCOMPARE(document.isModified(), words > 0);
    QCOMPARE(document.currentRow(), 3);
}

void TestWordReplace::oneUndoStepForEveryWord()
{
    QRandomGenerator random(7);
    LangDocument document;
    // The fixed seed gives the same 300 words on each run, so the count of changed words is
    // stable.
    CellStore table = DocumentTest::generatedTable(random, 300, 0);
    document.load(table, QStringLiteral("test.vkl"));
    const DocumentTest::Snapshot before = snapshotOf(document);
    // Every vowel is matched, so more than 50 of the 300 words must change.
    const TextReplace replace(options(QStringLiteral("[aeiou]"), QStringLiteral("<\\0>"), QStringLiteral("r")));
    const WordReplace::Outcome outcome = document.replaceAll(replace, ReplaceScope(), 1);
    QVERIFY(outcome.words > 50);
    const DocumentTest::Snapshot after = snapshotOf(document);
    QVERIFY(!(after == before));
    // However many words change, they form one step, named by stepText for the options and the
    // word count.
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), WordReplace::stepText(replace.options(), outcome.words));

    // Undo, redo and a second undo must each give back the exact cells, and the first undo clears
    // the modified flag.
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QVERIFY(!document.isModified());
    document.redo();
    COMPARE_SNAPSHOTS(snapshotOf(document), after);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
}

void TestWordReplace::plainTextStepKeepsStates()
{
    // A plain text changing most words: undo and redo give back every
    // cell, and the states count the changed words as a fresh count does
    // after the step, its undo and its redo.
    QRandomGenerator random(11);
    LangDocument document;
    CellStore table = DocumentTest::generatedTable(random, 1500, 0);
    document.load(table, QStringLiteral("test.vkl"));
    TranslationStatus status;
    // status follows the document's store as it changes, while afresh counts states from the store
    // as it stands, with no reference.
    status.setEdit(&document.store());
    const auto afresh = [&] {
        return TranslationStatus::computeAfresh(&document.store(), nullptr, TranslationStatus::Reference::None);
    };
    const DocumentTest::Snapshot before = snapshotOf(document);
    const TranslationStatus::Snapshot statesBefore = status.snapshot();
    const TextReplace replace(options(QStringLiteral("e"), QStringLiteral("ee")));
    const WordReplace::Outcome outcome = document.replaceAll(replace, ReplaceScope(), 1);
    // Doubling "e" across 1500 words must change more than 150 of them.
    QVERIFY(outcome.words > 150);
    const DocumentTest::Snapshot after = snapshotOf(document);
    QVERIFY(!(after == before));
    // The states must change along with the words and equal a fresh count, not only differ.
    QVERIFY(!(status.snapshot() == statesBefore));
    QVERIFY(status.snapshot() == afresh());

    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    // Undo must give back the very state snapshot taken before the step.
    QVERIFY(status.snapshot() == statesBefore);
    document.redo();
    COMPARE_SNAPSHOTS(snapshotOf(document), after);
    QVERIFY(status.snapshot() == afresh());
}

void TestWordReplace::noMatchIsNoStep()
{
    LangDocument document;
    load(document, kTable);
    const TextReplace replace(options(QStringLiteral("lion"), QStringLiteral("x")));
    // Even with symbol fonts in scope, "lion" is nowhere: no words, no step, not modified, table
    // unchanged.
    const WordReplace::Outcome outcome = document.replaceAll(replace, ReplaceScope(true), 1);
    QCOMPARE(outcome.words, 0);
    QCOMPARE(outcome.tooLong, 0);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    QCOMPARE(linesOf(document.store()), kTable);
}

void TestWordReplace::partsPastTheTypingLimitAreLeft()
{
    // The table's hex lengths are written for a limit of 60, the number the report gives: 0x3B is
    // 59, 0x3C is 60, 0x3D is 61 and 0x46 is 70.
    const int limit = TypingRules::MaxPartLetters;
    LangDocument document;
    // Word 1 grows to the limit; word 2's second part would pass it; word 3
    // has a part past it already, which may shrink or keep its length but
    // not grow.
    const QStringList table{
        "1|0000|0x3B|0x3B|0x00|a" + letters('x', limit - 2),
        "2|0001|0x3D|0x01|0x00|a",
        "|||0x3C|0x00|a" + letters('x', limit - 1),
        "3|0002|0x46|0x46|0x00|a" + letters('y', 69),
    };
    load(document, table);
    const TextReplace grow(options(QStringLiteral("a"), QStringLiteral("bb")));
    // "a" to "bb" adds one letter per match. Word 1 goes from 59 to 60 and is allowed, but word
    // 2's second part would reach 61 and word 3's part 71, so both of those words are left whole.
    WordReplace::Outcome outcome = document.replaceAll(grow, ReplaceScope(), 1);
    QCOMPARE(outcome.words, 1);
    QCOMPARE(outcome.tooLong, 2);
    // Word 1's Word and Full both become 0x3C, and the rows of words 2 and 3 stay as loaded.
    QCOMPARE(linesOf(document.store()),
             (QStringList{"1|0000|0x3C|0x3C|0x00|bb" + letters('x', limit - 2), table[1], table[2], table[3]}));
    // Not even the part that fits is changed in a word left.
    QCOMPARE(document.store().cell(ColString, 2), QStringLiteral("a"));
    QCOMPARE(WordReplace::report(grow.options(), outcome),
             QStringLiteral("Replaced 'a' with 'bb' in 1 word. 2 words were left as they were: "
                            "a part would have more than 60 letters."));

    // After the undo, "a" to "b" keeps every length, so even word 3's part past the limit may
    // change: 3 words, none left.
    document.undo();
    const TextReplace same(options(QStringLiteral("a"), QStringLiteral("b")));
    outcome = document.replaceAll(same, ReplaceScope(), 1);
    QCOMPARE(outcome.words, 3);
    QCOMPARE(outcome.tooLong, 0);
    // Row 4 is word 3. Its Word stays 0x46 because the letter count is unchanged.
    QCOMPARE(document.store().cell(ColString, 4), "b" + letters('y', 69));
    QCOMPARE(document.store().cell(ColWord, 4), QStringLiteral("0x46"));
}

void TestWordReplace::unsavableResultsShowAsProblems()
{
    LangDocument document;
    // Three parts of 50 letters: 150 in all, as much as a word may hold.
    const QString part = QStringLiteral("a") + letters('x', 49);
    load(document, {"1|0000|0x96|0x32|0x00|" + part, "|||0x32|0x00|" + part, "|||0x32|0x00|" + part,
                    "2|0001|0x04|0x04|0x00|euro"});
    // status is attached before the replaces so that it follows them.
    TranslationStatus status;
    status.setEdit(&document.store());
    QCOMPARE(status.problems(0), quint16(0));
    QCOMPARE(status.problems(1), quint16(0));

    // Each part stays under the typing limit; the word goes past 150.
    QCOMPARE(document.replaceAll(TextReplace(options(QStringLiteral("a"), QStringLiteral("ab"))), ReplaceScope(), 1).words, 1);
    QCOMPARE(document.store().cell(ColFull, 1), QStringLiteral("0x99"));
    QVERIFY(status.problems(0) & Problems::TooLong);
    // A letter Latin-1 does not have.
    QCOMPARE(document.replaceAll(TextReplace(options(QStringLiteral("euro"), QString::fromUtf8("€"))),
                                 ReplaceScope(), 1).words, 1);
    QCOMPARE(document.store().cell(ColString, 4), QString::fromUtf8("€"));
    // The euro sign counts as one letter in Word even though Latin-1 has no byte for it, so the
    // word is flagged NoSingleByte.
    QCOMPARE(document.store().cell(ColWord, 4), QStringLiteral("0x01"));
    QVERIFY(status.problems(1) & Problems::NoSingleByte);
    // There are two errors: word 1 is too long and word 2 has the euro sign.
    QCOMPARE(status.counts().errors, 2);
    // The saver refuses the first of them.
    QByteArray file;
    LangDocument::EncodeFailure failure;
    // encode refuses the document and names the first word it meets with a problem, word 1.
    QVERIFY(!document.encode(&file, &failure));
    QCOMPARE(failure.message, QStringLiteral("Error word nro 1 is too long."));

    // Two undos take back both replaces, and the error count returns to 0.
    document.undo();
    document.undo();
    QCOMPARE(status.counts().errors, 0);
}

// Replace All writes what typing the new texts would write.
void TestWordReplace::lengthsAreTypingsOwn()
{
    QRandomGenerator random(11);
    LangDocument replaced, typed;
    CellStore table = DocumentTest::generatedTable(random, 200, 0);
    CellStore copy;
    // Both documents start from one generated table. One gets Replace All; in the other, each
    // changed String is typed in through TypingRules.
    copy.assignFrom(table);
    replaced.load(table, QString());
    typed.load(copy, QString());
    // "(.)(.)" to "\\2-\\1" swaps each pair of characters and puts a dash between them, so both
    // the texts and their lengths change.
    const TextReplace replace(options(QStringLiteral("(.)(.)"), QStringLiteral("\\2-\\1"), QStringLiteral("r")));
    QVERIFY(replaced.replaceAll(replace, ReplaceScope(), 1).words > 50);
    int rows = 0;
    // Row 0 is the header. Only rows whose String differs are typed, inside beginEdit and endEdit,
    // and TypingRules::apply then works out the row from its new text and font.
    for (int row = 1; row < typed.store().rowCount(); ++row) {
        const QString after = replaced.store().cell(ColString, row);
        if (after == typed.store().cell(ColString, row))
            continue;
        typed.beginEdit(row, ColString);
        typed.setCell(row, ColString, after);
        TypingRules::apply(typed, ColString, row, after, typed.store().cell(ColFont, row));
        typed.endEdit();
        ++rows;
    }
    QVERIFY(rows > 50);
    // The two tables must then match in every cell, lengths included.
    QCOMPARE(linesOf(replaced.store()), linesOf(typed.store()));
}

void TestWordReplace::aSetOfWords()
{
    LangDocument document;
    load(document, {"1|0000|0x01|0x01|0x00|a", "2|0001|0x02|0x01|0x00|a", "|||0x01|0x00|a",
                    "3|0002|0x01|0x01|0x00|a", "4|0003|0x01|0x01|0x00|a"});
    const TextReplace replace(options(QStringLiteral("a"), QStringLiteral("bc")));
    // Indices from 0; a repeat, a negative index and one past the last are passed over.
    const ReplaceScope scope({3, 1, 1, -2, 9}, false);
    QCOMPARE(document.replaceAll(replace, scope, 1).words, 2);
    // Both parts of word 2 change, each to Word 0x02, with Full 0x04; words 1 and 3 stay as they
    // were.
    QCOMPARE(linesOf(document.store()),
             (QStringList{"1|0000|0x01|0x01|0x00|a", "2|0001|0x04|0x02|0x00|bc", "|||0x02|0x00|bc",
                          "3|0002|0x01|0x01|0x00|a", "4|0003|0x02|0x02|0x00|bc"}));
    // An empty set means no word, not every word.
    QCOMPARE(document.replaceAll(replace, ReplaceScope({}, false), 1).words, 0);
}

void TestWordReplace::cancelledLeavesTheTable()
{
    QRandomGenerator random(3);
    LangDocument document;
    CellStore table = DocumentTest::generatedTable(random, 2000, 0);
    document.load(table, QString());
    const DocumentTest::Snapshot before = snapshotOf(document);
    StoppingProgress progress;
    const TextReplace replace(options(QStringLiteral("a"), QStringLiteral("b")));
    // Cancelled partway, Replace All changes no cell, pushes no step and reports no words.
    const WordReplace::Outcome outcome = document.replaceAll(replace, ReplaceScope(), 1, &progress);
    QVERIFY(outcome.cancelled);
    QVERIFY(progress.lastDone > 0);
    QCOMPARE(outcome.words, 0);
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.undoStack()->count(), 0);
    QCOMPARE(WordReplace::report(replace.options(), outcome),
             QStringLiteral("Replace All was cancelled; nothing was changed."));
}

void TestWordReplace::replaceOneMatch()
{
    LangDocument document;
    load(document, kTable);
    const TextReplace replace(options(QStringLiteral("cat"), QStringLiteral("lynx")));
    const ReplaceScope scope;
    qsizetype end = 0;
    // The match is given as start 8 and length 3 in row 3's "a cat a cat", which is the second
    // "cat". end comes back as 12, where "lynx" ends (8 + 4).
    QCOMPARE(document.replaceMatch(replace, scope, 3, {8, 3}, &end), WordReplace::Result::Replaced);
    QCOMPARE(end, 12);
    // Word and Full grow from 0x0B to 0x0C by the one extra letter.
    QCOMPARE(document.store().row(3), TableRows::rowFrom("2|0001|0x0C|0x0C|0x00|a cat a lynx"));
    // A single replace names the word by its number, not by a count.
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Replace 'cat' with 'lynx' in word 2"));
    QCOMPARE(document.currentRow(), 3);
    // What is no longer a match there is replaced by nothing.
    QCOMPARE(document.replaceMatch(replace, scope, 3, {8, 3}), WordReplace::Result::NoMatch);
    QCOMPARE(document.replaceMatch(replace, scope, 2, {0, 3}), WordReplace::Result::NoMatch);
    QCOMPARE(document.replaceMatch(replace, scope, 40, {0, 3}), WordReplace::Result::NoMatch);
    QCOMPARE(document.undoStack()->count(), 1);
    document.undo();
    QCOMPARE(linesOf(document.store()), kTable);

    const TextReplace long60(options(QStringLiteral("cat"), letters('z', 61)));
    // 61 letters would pass the limit, so nothing changes.
    QCOMPARE(document.replaceMatch(long60, scope, 1, {0, 3}), WordReplace::Result::TooLong);
    QCOMPARE(linesOf(document.store()), kTable);
    // The earlier step was undone and TooLong pushes none, so the stack still holds one step, at
    // index 0.
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->index(), 0);
}

void TestWordReplace::findNextThroughTheScope_data()
{
    QTest::addColumn<QList<int>>("words");  // empty: every word
    QTest::addColumn<bool>("symbolFonts");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("found");  // row, start, wrapped

    const QList<int> all;
    // The rows of kTable are: 1 "cat", 2 its symbol part, 3 "a cat a cat", 4 the empty word 3, 5
    // "dog", 6 blank. Searching row 3 from 0 finds "ca" at 2.
    QTest::newRow("in the row from there") << all << false << 3 << 0 << QList<int>{3, 2, 0};
    // From 3, the next match in row 3 is at 8.
    QTest::newRow("later in the row") << all << false << 3 << 3 << QList<int>{3, 8, 0};
    // From 9 nothing is left in row 3, so the search finds "do" in row 5 and passes over the empty
    // row 4.
    QTest::newRow("the next row") << all << false << 3 << 9 << QList<int>{5, 0, 0};
    // From row 5 past its start, the search wraps round to row 1 and reports that it wrapped.
    QTest::newRow("round to the start") << all << false << 5 << 1 << QList<int>{1, 0, 1};
    // With symbol fonts in scope, the search from 1 in row 1 finds the symbol part in row 2 at 0.
    QTest::newRow("symbol fonts") << all << true << 1 << 1 << QList<int>{2, 0, 0};
    // Row 0 is the header, so the search goes on to row 1.
    QTest::newRow("from the header row") << all << false << 0 << 0 << QList<int>{1, 0, 0};
    // Set entries are word indices from 0, so {1, 3} are words 2 and 4 in rows 3 and 5, and row 1
    // is skipped.
    QTest::newRow("a set of words") << QList<int>{1, 3} << false << 1 << 0 << QList<int>{3, 2, 0};
    QTest::newRow("a set, round") << QList<int>{0, 1} << false << 5 << 0 << QList<int>{1, 0, 1};
    // With only word 2 in the set, nothing follows position 9, so the search wraps back to the
    // earlier match at 2 in the same row.
    QTest::newRow("back to the row's earlier match") << QList<int>{1} << false << 3 << 9 << QList<int>{3, 2, 1};
    // Word 3 has no text, so nothing is found and row is -1.
    QTest::newRow("nothing in the set") << QList<int>{2} << false << 1 << 0 << QList<int>{-1, 0, 0};
}

void TestWordReplace::findNextThroughTheScope()
{
    QFETCH(QList<int>, words);
    QFETCH(bool, symbolFonts);
    QFETCH(int, row);
    QFETCH(int, from);
    QFETCH(QList<int>, found);
    // "c." finds "ca" in rows 1 and 3 (twice) and "\x63" in row 2's symbols;
    // "do" in row 5.
    const CellStore store = TableRows::tableOf(kTable);
    const TextReplace replace(options(QStringLiteral("c.|do|\\\\x63"), QString(), QStringLiteral("r")));
    // An empty list selects the scope of every word; otherwise the listed indices are passed on.
    const ReplaceScope scope = words.isEmpty() ? ReplaceScope(symbolFonts)
                                               : ReplaceScope(std::vector<int>(words.begin(), words.end()), symbolFonts);
    const ReplaceScope::Found next = scope.findNext(store, replace, row, from);
    QCOMPARE(next.row, found[0]);
    // start and wrapped are checked only when something was found.
    if (next.isValid()) {
        QCOMPARE(next.match.start, qsizetype(found[1]));
        QCOMPARE(next.wrapped, bool(found[2]));
    }
}

void TestWordReplace::reports_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("tooLong");
    QTest::addColumn<QString>("report");
    QTest::newRow("none") << 0 << 0 << "String 'abc' not found.";
    QTest::newRow("one") << 1 << 0 << "Replaced 'abc' with 'd' in 1 word.";
    // Counts are grouped with commas.
    QTest::newRow("many, grouped") << 12345 << 0 << "Replaced 'abc' with 'd' in 12,345 words.";
    // When a word was left because it was too long, the report reads as a replace even with 0
    // words and says why the others were left.
    QTest::newRow("all left") << 0 << 1
                              << "Replaced 'abc' with 'd' in 0 words. 1 word was left as it was: a part would have more than 60 letters.";
}

void TestWordReplace::reports()
{
    QFETCH(int, words);
    QFETCH(int, tooLong);
    QFETCH(QString, report);
    WordReplace::Outcome outcome;
    outcome.words = words;
    outcome.tooLong = tooLong;
    QCOMPARE(WordReplace::report(options(QStringLiteral("abc"), QStringLiteral("d")), outcome), report);
    // Long texts are cut in step names and messages.
    const TextReplace::Options longer = options(QString(40, u'q'), QStringLiteral("d"));
    QCOMPARE(WordReplace::stepText(longer, 2),
             QStringLiteral("Replace '") + QString(29, u'q') + QChar(0x2026) + QStringLiteral("' with 'd' in 2 words"));
}

QTEST_APPLESS_MAIN(TestWordReplace)
#include "test_wordreplace.moc"
