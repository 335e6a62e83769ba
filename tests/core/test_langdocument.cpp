/*
 * Tests LangDocument, the table behind a language file, using the fixture table kFixture. It
 * covers loading, encoding to file bytes, each row operation with its undo and redo, operations
 * that must leave no step, and Word Count cuts whose words come back on a grow or an undo. The
 * fixture helpers do the work around it: tableOf builds a table from pipe-separated lines and load
 * hands it to a document. run calls an operation by name and returns whether it took a step.
 * snapshotOf captures the live rows, the rows held back from a cut, what the saver would write and
 * the word count, for COMPARE_SNAPSHOTS.
 */
#include "LangDocumentFixture.h"

#include "CellText.h"
#include "LangDocument.h"
#include "WordNavigation.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace DocumentTest;

class TestLangDocument : public QObject
{
    Q_OBJECT

private slots:
    void loadStartsFresh();
    void encode_data();
    void encode();
    void operations_data();
    void operations();
    void operationsThatDoNothing_data();
    void operationsThatDoNothing();
    void sameWordCountCountsTheTableAfresh();
    void addPartTellsTheOpenedRow();
    void wordCountCutComesBackWhole();
    void undoOfCutAfterUndoneSteps();
    void growBringsBackCutWordsAfterUndoneAddWord();
    void renumberingBackKeepsOtherNumberForms_data();
    void renumberingBackKeepsOtherNumberForms();
};

void TestLangDocument::loadStartsFresh()
{
    LangDocument document;
    // Both spies are set before load, so the counts below are what a single load emits.
    QSignalSpy rows(&document, &LangDocument::currentRowChanged);
    QSignalSpy words(&document, &LangDocument::wordCountChanged);
    CellStore table = tableOf(kFixture);
    document.load(table, QStringLiteral("eng.vkl"));
    QCOMPARE(linesOf(document.store()), kFixture);
    QCOMPARE(document.fileName(), QStringLiteral("eng.vkl"));
    // kFixture holds three words over rows 1 to 6, and linesOf leaves out row 0, the header. So
    // word 1's head is row 1, and it becomes the current row.
    QCOMPARE(document.wordCount(), 3);
    QCOMPARE(document.currentRow(), 1);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(words.count(), 1);
    QVERIFY(!document.isModified());
    // The table handed over takes the document's old rows.
    QCOMPARE(table.rowCount(), 1);

    // A second load drops the first table's history: the Add Word step goes, and the modified
    // state goes with it.
    document.addWord(2);
    QCOMPARE(document.undoStack()->count(), 1);
    CellStore other = tableOf({"1|0000|0x01|0x01|0x00|z"});
    load(document, std::move(other));
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    QCOMPARE(document.wordCount(), 1);
}

void TestLangDocument::encode_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("file");  // the bytes, or the refusal

    // The expected output is either the file bytes or, when encoding refuses, the refusal text
    // with the row it names; saveBytes returns one or the other.
    const QByteArray fixture = QByteArray::fromHex("03000000" "00000000" "05000000" "0F000000"
                                                   "02" "0200" "6162"
                                                   "05" "0300" "636465" "0201" "6667"
                                                   "02" "0100" "68" "0100" "20");
    QTest::newRow("three words, blank rows after the last") << kFixture << fixture;
    // A numbered row with an empty string and empty part columns still counts as one word.
    QTest::newRow("an empty word") << QStringList{"1|0000|0x00||||"}
                                   << QByteArray::fromHex("01000000" "00000000" "00");
    // A blank row alone holds no words.
    QTest::newRow("no words") << QStringList{"|||||"} << QByteArray::fromHex("00000000");
    // Numbers must not repeat: the second 1 is refused at its own row.
    QTest::newRow("a word numbered twice")
        << QStringList{"1|0000|0x01|0x01|0x00|a", "1|0000|0x01|0x01|0x00|b"}
        << QByteArray("refused at row 2: Error in item numbers !");
    // A \x form with non-hex digits is refused, and the message names the word and the part.
    QTest::newRow("a bad \\x form in word 2")
        << QStringList{"1|0000|0x01|0x01|0x00|a", "2|0001|0x01|0x01|0x00|\\xZZ"}
        << QByteArray("refused at row 0: Error word nro 2 incorrect \\x hex value. '\\xZZ' in part 1.");
}

void TestLangDocument::encode()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, file);
    LangDocument document;
    load(document, tableOf(lines));
    QCOMPARE(saveBytes(document), file);
}

void TestLangDocument::operations_data()
{
    // The argument is a row, except for changeFont, where the old font sits in the high byte and
    // the new one in the low byte. For example, 0x0103 changes 0x01 to 0x03, as the undo text of
    // that row shows.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("currentBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<int>("words");

    // row1 to row4 are table rows 1 to 4: word 1's head, word 2's head, word 2's second part and
    // word 3's head. Rows 5 and 6 are blank rows below word 3.
    const QString row1 = kFixture[0], row2 = kFixture[1], row3 = kFixture[2], row4 = kFixture[3];
    const QString blank = QStringLiteral("|||||"), blankSpace = kFixture[4];

    // On a part row, the new word goes in before the word that part belongs to, here as word 2 at
    // row 2. Every later word's Nro and Item shift up by one. New Word has 8 characters, hence
    // 0x08 in both length columns.
    QTest::newRow("Add Word on a part row")
            << "addWord" << 3 << 3 << "Add Word 2"
            << QStringList{row1, "2|0001|0x08|0x08|0x00|New Word", "3|0002|0x05|0x03|0x00|cde", row3,
                           "4|0003|0x01|0x01|0x00|h", blankSpace, blank}
            << 2 << 4;
    QTest::newRow("Add Word on the first row")
            << "addWord" << 1 << 1 << "Add Word 1"
            << QStringList{"1|0000|0x08|0x08|0x00|New Word", "2|0001|0x02|0x02|0x00|ab",
                           "3|0002|0x05|0x03|0x00|cde", row3, "4|0003|0x01|0x01|0x00|h", blankSpace,
                           blank}
            << 1 << 4;
    // Blank rows below the last word count as its parts, so Add Word on row 6 inserts before word
    // 3's head at row 4.
    QTest::newRow("Add Word on a blank row below the last word")
            << "addWord" << 6 << 6 << "Add Word 3"
            << QStringList{row1, row2, row3, "3|0002|0x08|0x08|0x00|New Word", "4|0003|0x01|0x01|0x00|h",
                           blankSpace, blank}
            << 4 << 4;
    // Deleting word 2 takes rows 2 and 3, its head and its part. Word 3 becomes word 2 with Item
    // 0001, and the current row stays at 3.
    QTest::newRow("Delete Word on its part row")
            << "deleteWord" << 3 << 3 << "Delete Word 2"
            << QStringList{row1, "2|0001|0x01|0x01|0x00|h", blankSpace, blank} << 3 << 2;
    // The blank rows below the last word go with it, as its parts.
    QTest::newRow("Delete Word on a blank row, current row past the end")
            << "deleteWord" << 6 << 6 << "Delete Word 3" << QStringList{row1, row2, row3} << 3 << 2;
    // The new part row opens right below the current row and becomes current. It has no Nro or
    // Item, and its Word length 0x08 matches New Part.
    QTest::newRow("Add Part below a head row")
            << "addPart" << 2 << 2 << "Add Part"
            << QStringList{row1, row2, "|||0x08|0x00|New Part", row3, row4, blankSpace, blank} << 3
            << 3;
    // On the last row, the part is appended as row 7.
    QTest::newRow("Add Part below the last row")
            << "addPart" << 6 << 6 << "Add Part"
            << QStringList{row1, row2, row3, row4, blankSpace, blank, "|||0x08|0x00|New Part"} << 7
            << 3;
    QTest::newRow("Delete Part") << "deletePart" << 3 << 3 << "Delete Part"
                                 << QStringList{row1, row2, row4, blankSpace, blank} << 3 << 3;
    // Deleting a head row removes only that row. Word 2's part stays below word 1, word 3 keeps
    // its number 3, and the count from the table falls to 2.
    QTest::newRow("Delete Part on a head row, no renumbering")
            << "deletePart" << 2 << 2 << "Delete Part"
            << QStringList{row1, row3, row4, blankSpace, blank} << 2 << 2;
    // Removing row 6 moves the current row up to 5, the new last row.
    QTest::newRow("Delete Part on the last row")
            << "deletePart" << 6 << 6 << "Delete Part"
            << QStringList{row1, row2, row3, row4, blankSpace} << 5 << 3;
    // Cutting to one word from row 5 keeps only word 1's row, and the current row moves to 1.
    QTest::newRow("Word Count cut") << "wordCount" << 1 << 5 << "Word Count 1"
                                    << QStringList{row1} << 1 << 1;
    // Word 2 is kept together with its part row, and the current row 2 is still in range, so it
    // stays.
    QTest::newRow("Word Count cut keeps parts") << "wordCount" << 2 << 2 << "Word Count 2"
                                                << QStringList{row1, row2, row3} << 2 << 2;
    // Growing from 3 to 5 appends empty words 4 and 5, with Items 0003 and 0004, after every
    // existing row, the blank ones included.
    QTest::newRow("Word Count grow")
            << "wordCount" << 5 << 4 << "Word Count 5"
            << QStringList{row1, row2, row3, row4, blankSpace, blank, "4|0003|0x00|||",
                           "5|0004|0x00|||"}
            << 4 << 5;
    // Only Font cells holding 0x01 change, so word 2's second part alone goes to 0x03.
    QTest::newRow("Change Font") << "changeFont" << 0x0103 << 2 << "Change Font 0x01 to 0x03"
                                 << QStringList{row1, row2, "|||0x02|0x03|fg", row4, blankSpace, blank}
                                 << 2 << 3;
    // Every 0x00 font becomes 0x02, while the two blank rows below word 3 are left as they were.
    QTest::newRow("Change Font of several rows")
            << "changeFont" << 0x0002 << 6 << "Change Font 0x00 to 0x02"
            << QStringList{"1|0000|0x02|0x02|0x02|ab", "2|0001|0x05|0x03|0x02|cde", row3,
                           "3|0002|0x01|0x01|0x02|h", blankSpace, blank}
            << 6 << 3;
}

void TestLangDocument::operations()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(int, currentBefore);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(int, currentAfter);
    QFETCH(int, words);

    LangDocument document;
    load(document, tableOf(kFixture));
    document.setCurrentRow(currentBefore);
    const Snapshot before = snapshotOf(document);
    // The spy starts after setCurrentRow, so it counts only what the operation emits.
    QSignalSpy rows(&document, &LangDocument::currentRowChanged);

    QVERIFY(run(document, operation, argument));
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.currentRow(), currentAfter);
    // Each operation emits exactly one currentRowChanged, even when the row does not move, as in
    // the Word Count cut that keeps row 2.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.last().first().toInt(), currentAfter);
    QCOMPARE(document.wordCount(), words);
    // The count the document keeps must equal a fresh count taken from the table.
    QCOMPARE(document.wordCount(), WordNavigation::countWords(document.store()));
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), text);
    QVERIFY(document.isModified());
    const Snapshot done = snapshotOf(document);

    // Undo gives back the table, the current row the operation started from and the unmodified
    // state. The same step then waits as the redo.
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.currentRow(), currentBefore);
    QCOMPARE(rows.last().first().toInt(), currentBefore);
    QCOMPARE(document.wordCount(), 3);
    QVERIFY(!document.isModified());
    QCOMPARE(document.undoStack()->redoText(), text);

    // Redo must give back exactly the snapshot taken after the first run.
    document.redo();
    COMPARE_SNAPSHOTS(snapshotOf(document), done);
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.currentRow(), currentAfter);
    QCOMPARE(rows.last().first().toInt(), currentAfter);
    QVERIFY(document.isModified());
}

void TestLangDocument::operationsThatDoNothing_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    // Row 0 is the header, so no word can be added there.
    QTest::newRow("Add Word on the header") << kFixture << "addWord" << 0;
    // A table holding only blank rows has no word, and Add Word on it is refused.
    QTest::newRow("Add Word without words") << QStringList{"|||||", "|||||"} << "addWord" << 2;
    QTest::newRow("Delete Word without words") << QStringList{"|||||"} << "deleteWord" << 1;
    // An empty line list leaves the header alone, so row 1 does not exist.
    QTest::newRow("Add Part on the header alone") << QStringList{} << "addPart" << 1;
    // Row 7 is one past the last row, 6.
    QTest::newRow("Add Part past the end") << kFixture << "addPart" << 7;
    QTest::newRow("Delete Part on the header") << kFixture << "deletePart" << 0;
    QTest::newRow("Delete Part past the end") << kFixture << "deletePart" << 7;
    // Setting the count the document already has changes nothing.
    QTest::newRow("Word Count as it is") << kFixture << "wordCount" << 3;
    // 0x0705 asks for font 0x07, which no row holds, while 0x0101 below maps a font onto itself.
    QTest::newRow("Change Font of no cell") << kFixture << "changeFont" << 0x0705;
    QTest::newRow("Change Font to itself") << kFixture << "changeFont" << 0x0101;
}

void TestLangDocument::operationsThatDoNothing()
{
    QFETCH(QStringList, table);
    QFETCH(QString, operation);
    QFETCH(int, argument);
    LangDocument document;
    load(document, tableOf(table));
    const Snapshot before = snapshotOf(document);
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);

    // Each refused operation returns false and leaves no step, no change and no modifiedChanged.
    QVERIFY(!run(document, operation, argument));
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    QCOMPARE(modified.count(), 0);
}

void TestLangDocument::addPartTellsTheOpenedRow()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QStringList seen;
    // The callback gets the new row's index while that row is still bare, with only its Font set;
    // New Part is written after the callback returns.
    QVERIFY(document.addPart(3, [&](int row) {
        seen << QString::number(row) << lineOf(document.store().row(row));
    }));
    QCOMPARE(seen, (QStringList{"4", "||||0x00|"}));
    QCOMPARE(document.store().cell(ColString, 4), QStringLiteral("New Part"));
    QCOMPARE(document.undoStack()->count(), 1);

    // Not called when no part is added.
    QVERIFY(!document.addPart(0, [&](int) { seen << QStringLiteral("called"); }));
    // The list still holds only the two entries from the first call.
    QCOMPARE(seen.size(), 2);
}

void TestLangDocument::sameWordCountCountsTheTableAfresh()
{
    // A table written by a view behind the document's back: the count it
    // has is stale until Word Count, which sets it from the table even when
    // it cuts and grows nothing.
    LangDocument document;
    load(document, tableOf({"|||||"}));
    QCOMPARE(document.wordCount(), 0);
    // Rows are written straight into the store, past the document, so its count stays 0 until
    // something recounts it.
    document.store().setRowCount(4);
    for (int r = 1; r <= 3; ++r)
        document.store().setRow(r, rowFrom(QStringLiteral("%1|%2|0x01|0x01|0x00|w")
                                                   .arg(r)
                                                   .arg(CellText::itemForm(r - 1))));
    QSignalSpy words(&document, &LangDocument::wordCountChanged);
    // setWordCount returns false because it takes no step. Even so, it sets the count from the
    // table and fires wordCountChanged once.
    QVERIFY(!document.setWordCount(3));
    QCOMPARE(document.wordCount(), 3);
    QCOMPARE(words.count(), 1);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
}

void TestLangDocument::wordCountCutComesBackWhole()
{
    // Words 1..8 with parts; a cut to 2 and its undo give back every word
    // cut, parts and all, and so does a grow after the cut.
    QRandomGenerator random(7);
    LangDocument document;
    // A fixed seed makes the generated table the same on every run.
    load(document, generatedTable(random, 8, 0));
    const Snapshot before = snapshotOf(document);

    // The cut to 2 and the grow back to 8 are two separate steps.
    QVERIFY(document.setWordCount(2));
    QCOMPARE(document.wordCount(), 2);
    QVERIFY(document.setWordCount(8));
    QCOMPARE(document.wordCount(), 8);
    const Snapshot grown = snapshotOf(document);
    // The grow stops at word 8's head row: every row up to it is back as
    // it was.
    const int lastHead = WordNavigation::getItemRow(document.store(), 8);
    QCOMPARE(document.store().rowCount(), lastHead + 1);
    QCOMPARE(grown.live, before.live.mid(0, lastHead + 1));
    // The first undo takes back the grow and the second takes back the cut, returning exactly to
    // the loaded table.
    document.undo();
    QCOMPARE(document.wordCount(), 2);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    // Redoing both steps reaches the grown table again, rows held back included.
    document.redo();
    document.redo();
    COMPARE_SNAPSHOTS(snapshotOf(document), grown);
}

void TestLangDocument::undoOfCutAfterUndoneSteps()
{
    // After a cut, row operations drop the cut words; undoing them must put
    // the cut words back, or undoing the cut would bring back empty rows.
    QRandomGenerator random(11);
    LangDocument document;
    load(document, generatedTable(random, 12, 0));
    const Snapshot before = snapshotOf(document);

    QVERIFY(document.setWordCount(4));
    const Snapshot cut = snapshotOf(document);
    // The cut keeps the words it removed, ready for an undo or a grow.
    QVERIFY(!cut.retained.isEmpty());
    QVERIFY(document.addWord(2));
    QVERIFY(document.deleteWord(document.store().rowCount() - 1));
    QVERIFY(document.addPart(1));
    QVERIFY(document.deletePart(2));
    // Once the row operations have run, nothing is held any more.
    QCOMPARE(snapshotOf(document).retained, QStringList{});
    // Undoing the four row operations must restore the held words along with the rows, so the
    // snapshot matches the one taken right after the cut.
    for (int i = 0; i < 4; ++i)
        document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), cut);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    // Back at the loaded table, the document is unmodified again.
    QVERIFY(!document.isModified());
}

void TestLangDocument::growBringsBackCutWordsAfterUndoneAddWord()
{
    // An Add Word taken back leaves no trace: a grow after it brings back
    // the cut words as a grow right after the cut does.
    QRandomGenerator random(5);
    const CellStore table = generatedTable(random, 6, 0);
    LangDocument reference;
    CellStore copy;
    // Each document loads its own copy of the same table; copy is refilled before each move.
    copy.assignFrom(table);
    load(reference, std::move(copy));
    QVERIFY(reference.setWordCount(3));
    QVERIFY(reference.setWordCount(6));

    LangDocument document;
    copy.assignFrom(table);
    load(document, std::move(copy));
    QVERIFY(document.setWordCount(3));
    // An Add Word and its undo sit between the cut and the grow.
    QVERIFY(document.addWord(1));
    document.undo();
    QVERIFY(document.setWordCount(6));
    COMPARE_SNAPSHOTS(snapshotOf(document), snapshotOf(reference));
    // Pushing the grow drops the undone Add Word from the QUndoStack, leaving only the cut and the
    // grow.
    QCOMPARE(document.undoStack()->count(), 2);
    QCOMPARE(snapshotOf(document).wordCount, 6);
}

void TestLangDocument::renumberingBackKeepsOtherNumberForms_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("numbers");
    // Each list is the Nro column from row 1 down, with the blank row last. Rows above the
    // operation keep their forms, and the added word's Nro keeps the form that row held. Each word
    // moved and renumbered gets a decimal form.
    QTest::newRow("Add Word 1") << "addWord" << 1 << QStringList{"1", "2", "3", "4", "5", ""};
    QTest::newRow("Add Word 2") << "addWord" << 2 << QStringList{"1", "0x02", "3", "4", "5", ""};
    QTest::newRow("Add Word 3") << "addWord" << 3 << QStringList{"1", "0x02", " 3", "4", "5", ""};
    QTest::newRow("Delete Word 1") << "deleteWord" << 1 << QStringList{"1", "2", "3", ""};
    QTest::newRow("Delete Word 2") << "deleteWord" << 2 << QStringList{"1", "2", "3", ""};
    QTest::newRow("Delete Word 3") << "deleteWord" << 3 << QStringList{"1", "0x02", "3", ""};
}

void TestLangDocument::renumberingBackKeepsOtherNumberForms()
{
    // Renumbering writes decimal forms; undo gives back the forms the table
    // had, Nro and Item alike.
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(QStringList, numbers);
    LangDocument document;
    // The Nro forms are mixed (hex, a leading space), and some Items are written without padding;
    // undo must give all of them back unchanged.
    load(document, tableOf({"1|0000|0x01|0x01|0x00|a", "0x02|1|0x01|0x01|0x00|b",
                            " 3|0002|0x01|0x01|0x00|c", "4|4|0x01|0x01|0x00|d", "|||||"}));
    const Snapshot before = snapshotOf(document);
    QVERIFY(run(document, operation, row));
    QStringList after;
    for (int r = 1; r < document.store().rowCount(); ++r)
        after << document.store().cell(ColNro, r);
    QCOMPARE(after, numbers);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    document.redo();
    // live holds every row, the header included, so it has one more entry than the listed numbers.
    QCOMPARE(snapshotOf(document).live.size(), numbers.size() + 1);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
}

QTEST_GUILESS_MAIN(TestLangDocument)
#include "test_langdocument.moc"
