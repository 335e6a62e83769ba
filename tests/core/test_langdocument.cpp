#include "CellText.h"
#include "TableRows.h"
#include "LangDocument.h"
#include "RowOperations.h"
#include "WordNavigation.h"
#include "WordRows.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtEndian>
#include <QtTest>

#include <malloc.h>

#include <vector>

namespace {

using Rows = std::vector<CellStore::Row>;

using TableRows::lineOf;
using TableRows::rowFrom;
using TableRows::tableOf;

QStringList linesOf(const CellStore &store)
{
    QStringList lines;
    for (int r = 1; r < store.rowCount(); ++r)
        lines << lineOf(store.row(r));
    return lines;
}

// Words 1 to 3, word 2 in two parts, and two blank rows.
const QStringList kFixture{
    "1|0000|0x02|0x02|0x00|ab",
    "2|0001|0x05|0x03|0x00|cde",
    "|||0x02|0x01|fg",
    "3|0002|0x01|0x01|0x00|h",
    "||||| ",
    "|||||",
};

// The bytes the saver writes for the table, or the reason it refuses it.
QByteArray saveBytes(const LangDocument &document)
{
    QByteArray file;
    LangDocument::EncodeFailure failure;
    if (document.encode(&file, &failure))
        return file;
    return "refused at row " + QByteArray::number(failure.misnumberedRow) + ": "
            + failure.message.toUtf8();
}

// Everything of a document's table that can be seen: the live rows, the
// rows retained beyond the end (empty ones at the end left out, as they
// read the same as none), what the saver makes of it, and the word count.
struct Snapshot
{
    QStringList live;
    QStringList retained;
    QByteArray saved;
    int wordCount = 0;

    bool operator==(const Snapshot &other) const
    {
        return live == other.live && retained == other.retained && saved == other.saved
                && wordCount == other.wordCount;
    }
};

Snapshot snapshotOf(LangDocument &document)
{
    Snapshot shot;
    CellStore &store = document.store();
    for (int r = 0; r < store.rowCount(); ++r)
        shot.live << lineOf(store.row(r));
    CellStore::RetainedRows retained = store.takeRetainedRows();
    for (int i = 0; i < retained.size(); ++i)
        shot.retained << lineOf(retained.row(i));
    store.restoreRetainedRows(std::move(retained));
    while (!shot.retained.isEmpty() && shot.retained.last() == QStringLiteral("|||||"))
        shot.retained.removeLast();
    shot.saved = saveBytes(document);
    shot.wordCount = document.wordCount();
    return shot;
}

QString describe(const Snapshot &shot)
{
    return QStringLiteral("%1 words, live:\n%2\nretained:\n%3\nsaved: %4")
            .arg(shot.wordCount)
            .arg(shot.live.join(QLatin1Char('\n')), shot.retained.join(QLatin1Char('\n')),
                 QString::fromLatin1(shot.saved.toHex()));
}

#define COMPARE_SNAPSHOTS(actual, expected)                                                        \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(describe(actual) + QStringLiteral("\n--- expected\n") + describe(expected)))

void load(LangDocument &document, CellStore table)
{
    document.load(table, QStringLiteral("test.vkl"));
}

// A table as the loader makes it: words 1..words, each of one to three
// parts of random letters and fonts, then blank rows up to row 10. Some
// words are then cut off the end and kept retained, as a Word Count cut
// leaves them.
CellStore generatedTable(QRandomGenerator &random, int words, int cut)
{
    CellStore store;
    store.setRow(0, TableRows::header());
    int row = 0;
    for (int k = 1; k <= words; ++k) {
        LangWord word;
        const int parts = random.bounded(1, 4);
        for (int p = 0; p < parts; ++p) {
            LangPart part;
            part.font = quint8(random.bounded(4) == 0 ? random.bounded(1, 4) : 0);
            const int length = random.bounded(0, 12);
            for (int i = 0; i < length; ++i)
                part.letters.append(char(random.bounded(0x20, 0x7F)));
            part.length = quint8(part.letters.size());
            word.full = quint8(word.full + part.length);
            word.parts << part;
        }
        for (const CellStore::Row &texts : WordRows::toRows(k, word))
            store.setRow(++row, texts);
    }
    store.setRowCount(qMax(11, row + 1));
    if (cut > 0) {
        int keep = qMax(WordNavigation::getItemRow(store, words - cut), 0);
        while (keep + 1 < store.rowCount() && store.cellView(ColNro, keep + 1).isEmpty())
            ++keep;
        store.setRowCount(keep + 1);
    }
    return store;
}

} // namespace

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
    void typingIsOneStep();
    void typingBackToTheOldTextIsNoStep();
    void setCellOutsideAnEditIsAStep();
    void undoEndsAnOpenEdit();
    void wordCountCutComesBackWhole();
    void undoOfCutAfterUndoneSteps();
    void growBringsBackCutWordsAfterUndoneAddWord();
    void renumberingBackKeepsOtherNumberForms_data();
    void renumberingBackKeepsOtherNumberForms();
    void cleanStateFollowsTheHistory();
    void markModifiedStaysUntilSaved();
    void failedOperationResetsTheHistory_data();
    void failedOperationResetsTheHistory();
    void randomStepsUndoAndRedoExactly_data();
    void randomStepsUndoAndRedoExactly();
    void historyOfAThousandStepsIsSmall();
};

void TestLangDocument::loadStartsFresh()
{
    LangDocument document;
    QSignalSpy rows(&document, &LangDocument::currentRowChanged);
    QSignalSpy words(&document, &LangDocument::wordCountChanged);
    CellStore table = tableOf(kFixture);
    document.load(table, QStringLiteral("eng.vkl"));
    QCOMPARE(linesOf(document.store()), kFixture);
    QCOMPARE(document.fileName(), QStringLiteral("eng.vkl"));
    QCOMPARE(document.wordCount(), 3);
    QCOMPARE(document.currentRow(), 1);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(words.count(), 1);
    QVERIFY(!document.isModified());
    // The table handed over takes the document's old rows.
    QCOMPARE(table.rowCount(), 1);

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

    const QByteArray fixture = QByteArray::fromHex("03000000" "00000000" "05000000" "0F000000"
                                                   "02" "0200" "6162"
                                                   "05" "0300" "636465" "0201" "6667"
                                                   "02" "0100" "68" "0100" "20");
    QTest::newRow("three words, blank rows after the last") << kFixture << fixture;
    QTest::newRow("an empty word") << QStringList{"1|0000|0x00||||"}
                                   << QByteArray::fromHex("01000000" "00000000" "00");
    QTest::newRow("no words") << QStringList{"|||||"} << QByteArray::fromHex("00000000");
    QTest::newRow("a word numbered twice")
        << QStringList{"1|0000|0x01|0x01|0x00|a", "1|0000|0x01|0x01|0x00|b"}
        << QByteArray("refused at row 2: Error in item numbers !");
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
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("currentBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<int>("words");

    const QString row1 = kFixture[0], row2 = kFixture[1], row3 = kFixture[2], row4 = kFixture[3];
    const QString blank = QStringLiteral("|||||"), blankSpace = kFixture[4];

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
    QTest::newRow("Add Word on a blank row below the last word")
            << "addWord" << 6 << 6 << "Add Word 3"
            << QStringList{row1, row2, row3, "3|0002|0x08|0x08|0x00|New Word", "4|0003|0x01|0x01|0x00|h",
                           blankSpace, blank}
            << 4 << 4;
    QTest::newRow("Delete Word on its part row")
            << "deleteWord" << 3 << 3 << "Delete Word 2"
            << QStringList{row1, "2|0001|0x01|0x01|0x00|h", blankSpace, blank} << 3 << 2;
    // The blank rows below the last word go with it, as its parts.
    QTest::newRow("Delete Word on a blank row, current row past the end")
            << "deleteWord" << 6 << 6 << "Delete Word 3" << QStringList{row1, row2, row3} << 3 << 2;
    QTest::newRow("Add Part below a head row")
            << "addPart" << 2 << 2 << "Add Part"
            << QStringList{row1, row2, "|||0x08|0x00|New Part", row3, row4, blankSpace, blank} << 3
            << 3;
    QTest::newRow("Add Part below the last row")
            << "addPart" << 6 << 6 << "Add Part"
            << QStringList{row1, row2, row3, row4, blankSpace, blank, "|||0x08|0x00|New Part"} << 7
            << 3;
    QTest::newRow("Delete Part") << "deletePart" << 3 << 3 << "Delete Part"
                                 << QStringList{row1, row2, row4, blankSpace, blank} << 3 << 3;
    QTest::newRow("Delete Part on a head row, no renumbering")
            << "deletePart" << 2 << 2 << "Delete Part"
            << QStringList{row1, row3, row4, blankSpace, blank} << 2 << 2;
    QTest::newRow("Delete Part on the last row")
            << "deletePart" << 6 << 6 << "Delete Part"
            << QStringList{row1, row2, row3, row4, blankSpace} << 5 << 3;
    QTest::newRow("Word Count cut") << "wordCount" << 1 << 5 << "Word Count 1"
                                    << QStringList{row1} << 1 << 1;
    QTest::newRow("Word Count cut keeps parts") << "wordCount" << 2 << 2 << "Word Count 2"
                                                << QStringList{row1, row2, row3} << 2 << 2;
    QTest::newRow("Word Count grow")
            << "wordCount" << 5 << 4 << "Word Count 5"
            << QStringList{row1, row2, row3, row4, blankSpace, blank, "4|0003|0x00|||",
                           "5|0004|0x00|||"}
            << 4 << 5;
    QTest::newRow("Change Font") << "changeFont" << 0x0103 << 2 << "Change Font 0x01 to 0x03"
                                 << QStringList{row1, row2, "|||0x02|0x03|fg", row4, blankSpace, blank}
                                 << 2 << 3;
    QTest::newRow("Change Font of several rows")
            << "changeFont" << 0x0002 << 6 << "Change Font 0x00 to 0x02"
            << QStringList{"1|0000|0x02|0x02|0x02|ab", "2|0001|0x05|0x03|0x02|cde", row3,
                           "3|0002|0x01|0x01|0x02|h", blankSpace, blank}
            << 6 << 3;
}

namespace {

bool run(LangDocument &document, const QString &operation, int argument)
{
    if (operation == QLatin1String("addWord"))
        return document.addWord(argument);
    if (operation == QLatin1String("deleteWord"))
        return document.deleteWord(argument);
    if (operation == QLatin1String("addPart"))
        return document.addPart(argument);
    if (operation == QLatin1String("deletePart"))
        return document.deletePart(argument);
    if (operation == QLatin1String("wordCount"))
        return document.setWordCount(argument);
    if (operation == QLatin1String("changeFont"))
        return document.changeFont(argument >> 8, argument & 0xFF);
    qFatal("no operation %s", qPrintable(operation));
}

} // namespace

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
    QSignalSpy rows(&document, &LangDocument::currentRowChanged);

    QVERIFY(run(document, operation, argument));
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.currentRow(), currentAfter);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.last().first().toInt(), currentAfter);
    QCOMPARE(document.wordCount(), words);
    QCOMPARE(document.wordCount(), WordNavigation::countWords(document.store()));
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), text);
    QVERIFY(document.isModified());
    const Snapshot done = snapshotOf(document);

    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.currentRow(), currentBefore);
    QCOMPARE(rows.last().first().toInt(), currentBefore);
    QCOMPARE(document.wordCount(), 3);
    QVERIFY(!document.isModified());
    QCOMPARE(document.undoStack()->redoText(), text);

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
    QTest::newRow("Add Word on the header") << kFixture << "addWord" << 0;
    QTest::newRow("Add Word without words") << QStringList{"|||||", "|||||"} << "addWord" << 2;
    QTest::newRow("Delete Word without words") << QStringList{"|||||"} << "deleteWord" << 1;
    QTest::newRow("Add Part on the header alone") << QStringList{} << "addPart" << 1;
    QTest::newRow("Add Part past the end") << kFixture << "addPart" << 7;
    QTest::newRow("Delete Part on the header") << kFixture << "deletePart" << 0;
    QTest::newRow("Delete Part past the end") << kFixture << "deletePart" << 7;
    QTest::newRow("Word Count as it is") << kFixture << "wordCount" << 3;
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
    QVERIFY(document.addPart(3, [&](int row) {
        seen << QString::number(row) << lineOf(document.store().row(row));
    }));
    QCOMPARE(seen, (QStringList{"4", "||||0x00|"}));
    QCOMPARE(document.store().cell(ColString, 4), QStringLiteral("New Part"));
    QCOMPARE(document.undoStack()->count(), 1);

    // Not called when no part is added.
    QVERIFY(!document.addPart(0, [&](int) { seen << QStringLiteral("called"); }));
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
    document.store().setRowCount(4);
    for (int r = 1; r <= 3; ++r)
        document.store().setRow(r, rowFrom(QStringLiteral("%1|%2|0x01|0x01|0x00|w")
                                                   .arg(r)
                                                   .arg(CellText::itemForm(r - 1))));
    QSignalSpy words(&document, &LangDocument::wordCountChanged);
    QVERIFY(!document.setWordCount(3));
    QCOMPARE(document.wordCount(), 3);
    QCOMPARE(words.count(), 1);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
}

void TestLangDocument::typingIsOneStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    const Snapshot before = snapshotOf(document);
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);

    // Typing "xyz" over "fg" in word 2's second part: each keystroke writes
    // the Word String and what it recomputes.
    document.beginEdit(3, ColString);
    QVERIFY(document.isEditing());
    const QStringList typed{"x", "xy", "xyz"};
    for (const QString &letters : typed) {
        document.setCell(3, ColString, letters);
        document.setCell(3, ColWord, CellText::hexForm(quint32(letters.size())));
        document.setCell(2, ColFull, CellText::hexForm(quint32(3 + letters.size())));
        document.setCell(3, ColFont, QStringLiteral("0x01"));
    }
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(document.undoStack()->count(), 0);
    document.endEdit();
    QVERIFY(!document.isEditing());

    QStringList after = kFixture;
    after[1] = QStringLiteral("2|0001|0x06|0x03|0x00|cde");
    after[2] = QStringLiteral("|||0x03|0x01|xyz");
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 2"));

    document.setCurrentRow(6);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.currentRow(), 3);
    QVERIFY(!document.isModified());
    document.redo();
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.currentRow(), 3);
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 3);
}

void TestLangDocument::typingBackToTheOldTextIsNoStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    document.beginEdit(4, ColString);
    document.setCell(4, ColString, QStringLiteral("hi"));
    document.setCell(4, ColWord, QStringLiteral("0x02"));
    document.setCell(4, ColString, QStringLiteral("h"));
    document.setCell(4, ColWord, QStringLiteral("0x01"));
    document.endEdit();
    QCOMPARE(linesOf(document.store()), kFixture);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.isModified());
    // It looked changed while the edit was open.
    QCOMPARE(modified.count(), 2);

    // An edit without any write is no step either.
    document.beginEdit(1, ColFont);
    document.endEdit();
    QCOMPARE(document.undoStack()->count(), 0);
}

void TestLangDocument::setCellOutsideAnEditIsAStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    document.setCell(4, ColFont, QStringLiteral("0x02"));
    document.setCell(4, ColFont, QStringLiteral("0x02"));
    document.setCell(9, ColFont, QStringLiteral("0x02"));   // past the end: left alone
    document.setCell(1, GridColumnCount, QStringLiteral("x"));
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 3"));
    QCOMPARE(document.store().cell(ColFont, 4), QStringLiteral("0x02"));
    QCOMPARE(document.store().rowCount(), 7);
    document.undo();
    QCOMPARE(linesOf(document.store()), kFixture);
}

void TestLangDocument::undoEndsAnOpenEdit()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QVERIFY(document.addPart(1));
    document.beginEdit(2, ColString);
    document.setCell(2, ColString, QStringLiteral("typed"));
    // Undo takes back the typing first, then the part.
    document.undo();
    QVERIFY(!document.isEditing());
    QCOMPARE(document.store().cell(ColString, 2), QStringLiteral("New Part"));
    QCOMPARE(document.undoStack()->index(), 1);
    document.undo();
    QCOMPARE(linesOf(document.store()), kFixture);

    // Another operation ends it too, as a step of its own.
    document.beginEdit(1, ColString);
    document.setCell(1, ColString, QStringLiteral("abc"));
    QVERIFY(document.addWord(1));
    QCOMPARE(document.undoStack()->count(), 2);
    QCOMPARE(document.undoStack()->text(0), QStringLiteral("Typing in word 1"));
    QCOMPARE(document.undoStack()->text(1), QStringLiteral("Add Word 1"));
}

void TestLangDocument::wordCountCutComesBackWhole()
{
    // Words 1..8 with parts; a cut to 2 and its undo give back every word
    // cut, parts and all, and so does a grow after the cut.
    QRandomGenerator random(7);
    LangDocument document;
    load(document, generatedTable(random, 8, 0));
    const Snapshot before = snapshotOf(document);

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
    document.undo();
    QCOMPARE(document.wordCount(), 2);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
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
    QVERIFY(!cut.retained.isEmpty());
    QVERIFY(document.addWord(2));
    QVERIFY(document.deleteWord(document.store().rowCount() - 1));
    QVERIFY(document.addPart(1));
    QVERIFY(document.deletePart(2));
    QCOMPARE(snapshotOf(document).retained, QStringList{});
    for (int i = 0; i < 4; ++i)
        document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), cut);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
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
    copy.assignFrom(table);
    load(reference, std::move(copy));
    QVERIFY(reference.setWordCount(3));
    QVERIFY(reference.setWordCount(6));

    LangDocument document;
    copy.assignFrom(table);
    load(document, std::move(copy));
    QVERIFY(document.setWordCount(3));
    QVERIFY(document.addWord(1));
    document.undo();
    QVERIFY(document.setWordCount(6));
    COMPARE_SNAPSHOTS(snapshotOf(document), snapshotOf(reference));
    QCOMPARE(document.undoStack()->count(), 2);
    QCOMPARE(snapshotOf(document).wordCount, 6);
}

void TestLangDocument::renumberingBackKeepsOtherNumberForms_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("numbers");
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
    QCOMPARE(snapshotOf(document).live.size(), numbers.size() + 1);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
}

void TestLangDocument::cleanStateFollowsTheHistory()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    auto reported = [&] {
        QList<bool> values;
        for (const QList<QVariant> &args : modified)
            values << args.first().toBool();
        return values;
    };

    document.addWord(1);
    QVERIFY(document.isModified());
    document.addPart(1);
    document.undo();
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(!document.isModified());
    document.redo();
    QVERIFY(document.isModified());
    QCOMPARE(reported(), (QList<bool>{true, false, true}));

    document.markSaved();
    QVERIFY(!document.isModified());
    document.undo();
    QVERIFY(document.isModified());
    document.redo();
    QVERIFY(!document.isModified());
    document.redo();
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(!document.isModified());
    QCOMPARE(reported(), (QList<bool>{true, false, true, false, true, false, true, false}));

    // A step taken after undoing below the saved table makes it unreachable.
    document.undo();
    QVERIFY(document.changeFont(1, 2));
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(document.isModified());
    QCOMPARE(document.undoStack()->index(), 0);
    document.markSaved();
    QVERIFY(!document.isModified());
}

void TestLangDocument::markModifiedStaysUntilSaved()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    document.markModified();
    QVERIFY(document.isModified());
    document.addWord(1);
    document.undo();
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 1);
    document.markSaved();
    QVERIFY(!document.isModified());
    QCOMPARE(modified.count(), 2);
    document.markModified();
    load(document, tableOf(kFixture));
    QVERIFY(!document.isModified());
}

void TestLangDocument::failedOperationResetsTheHistory_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("words");
    const QStringList table{"1|0000|0x01|0x01|0x00|a", "2|0001|0x01|0x01|0x00|b",
                            "3a|0002|0x01|0x01|0x00|c", "|||0x01|0x00|d", "4|0003|0x01|0x01|0x00|e"};
    // Rows copied from the bottom up; the copy of the malformed row stops
    // the move, the row count raised before.
    QTest::newRow("Add Word above a malformed number")
            << "addWord" << 2
            << QStringList{table[0], table[1], table[2], table[2], table[3], "5|0004|0x01|0x01|0x00|e"}
            << 5;
    // The part rows go, then the head row's move stops at the malformed row
    // before the count drops.
    QTest::newRow("Delete Word above a malformed number")
            << "deleteWord" << 1
            << QStringList{"1|0000|0x01|0x01|0x00|b", table[2], table[2], table[3], table[4]}
            << 4;
}

void TestLangDocument::failedOperationResetsTheHistory()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(QStringList, after);
    QFETCH(int, words);
    LangDocument document;
    load(document, tableOf({"1|0000|0x01|0x01|0x00|a", "2|0001|0x01|0x01|0x00|b",
                            "3a|0002|0x01|0x01|0x00|c", "|||0x01|0x00|d", "4|0003|0x01|0x01|0x00|e"}));
    QVERIFY(document.changeFont(0, 1));
    document.markSaved();
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);

    QString message;
    try {
        run(document, operation, argument);
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, RowOperations::itemNumbersMessage());
    QStringList expected;
    for (const QString &line : after) {
        QStringList cells = line.split(QLatin1Char('|'));
        cells[ColFont] = cells[ColFont].isEmpty() ? QString() : QStringLiteral("0x01");
        expected << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(linesOf(document.store()), expected);
    QCOMPARE(document.wordCount(), words);
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.undoStack()->canUndo());
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 1);
    document.undo();
    QCOMPARE(linesOf(document.store()), expected);
}

void TestLangDocument::randomStepsUndoAndRedoExactly_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : {1u, 2u, 3u, 17u, 99u, 2026u, 31337u, 4000000007u})
        QTest::addRow("seed %u", seed) << seed << 300;
}

void TestLangDocument::randomStepsUndoAndRedoExactly()
{
    // Random operations, typing, undo and redo over a generated table: at
    // every point the changed state is the history's distance from the
    // saved table; undoing every step gives back each table on the way down
    // to the one loaded, byte for byte as the saver sees it and row for row,
    // and redoing every step gives them back on the way up.
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QRandomGenerator random(seed);

    LangDocument document;
    const int words = random.bounded(3, 40);
    load(document, generatedTable(random, words, random.bounded(0, words / 2 + 1)));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    QUndoStack *history = document.undoStack();

    // The table and the current rows at each index of the history.
    std::vector<Snapshot> tables{snapshotOf(document)};
    std::vector<int> rowsBefore{0}, rowsAfter{document.currentRow()};
    int savedIndex = 0;

    auto randomRow = [&] { return int(random.bounded(0, document.store().rowCount() + 1)); };
    auto randomText = [&] {
        static const QStringList pieces{"a", "Zz", "\\x41", "|", "\\x0", "é", "q r", ""};
        QString text;
        for (int i = random.bounded(0, 4); i > 0; --i)
            text += pieces.at(random.bounded(int(pieces.size())));
        return text;
    };

    for (int step = 0; step < steps; ++step) {
        const int indexBefore = history->index();
        const int current = std::max(randomRow(), 1);
        document.setCurrentRow(current);
        const int choice = random.bounded(100);
        bool stepped = false;
        // The current row the step starts from.
        int opRow = current;
        if (choice < 12) {
            stepped = document.addWord(opRow = randomRow());
        } else if (choice < 22) {
            stepped = document.deleteWord(opRow = randomRow());
        } else if (choice < 32) {
            stepped = document.addPart(opRow = randomRow());
        } else if (choice < 40) {
            stepped = document.deletePart(opRow = randomRow());
        } else if (choice < 55) {
            // Typing: the Word String and what the window recomputes with it.
            const int row = opRow = randomRow();
            document.beginEdit(row, ColString);
            for (int keys = random.bounded(1, 5); keys > 0; --keys) {
                const QString text = random.bounded(5) == 0
                        ? document.store().cell(ColString, row)
                        : randomText();
                document.setCell(row, ColString, text);
                document.setCell(row, ColWord, CellText::hexForm(quint32(CellText::partLength(text))));
                const int head = WordNavigation::getFullRow(document.store(), row);
                if (head > 0)
                    document.setCell(head, ColFull,
                                     CellText::hexForm(quint32(
                                             WordNavigation::getFullLength(document.store(), head))));
            }
            document.endEdit();
            stepped = history->index() != indexBefore;
        } else if (choice < 60) {
            document.setCell(opRow = randomRow(), ColFont,
                             CellText::hexForm(quint32(random.bounded(4))));
            stepped = history->index() != indexBefore;
        } else if (choice < 68) {
            stepped = document.setWordCount(random.bounded(0, document.wordCount() + 6));
        } else if (choice < 74) {
            stepped = document.changeFont(random.bounded(4), random.bounded(4));
        } else if (choice < 88) {
            document.undo();
            if (indexBefore > 0) {
                QCOMPARE(history->index(), indexBefore - 1);
                COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(indexBefore - 1)]);
                QCOMPARE(document.currentRow(), rowsBefore[size_t(indexBefore)]);
            }
        } else if (choice < 96) {
            document.redo();
            if (indexBefore < history->count()) {
                QCOMPARE(history->index(), indexBefore + 1);
                COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(indexBefore + 1)]);
                QCOMPARE(document.currentRow(), rowsAfter[size_t(indexBefore + 1)]);
            }
        } else {
            document.markSaved();
            savedIndex = history->index();
        }

        if (stepped) {
            QCOMPARE(history->index(), indexBefore + 1);
            QCOMPARE(history->count(), indexBefore + 1);
            // The steps beyond were dropped; a saved table among them is out
            // of reach.
            if (savedIndex > indexBefore)
                savedIndex = -1;
            tables.resize(size_t(indexBefore + 1));
            rowsBefore.resize(size_t(indexBefore + 1));
            rowsAfter.resize(size_t(indexBefore + 1));
            tables.push_back(snapshotOf(document));
            rowsAfter.push_back(document.currentRow());
            rowsBefore.push_back(opRow);
        } else if (choice < 74) {
            QCOMPARE(history->index(), indexBefore);
            COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(indexBefore)]);
        }
        QCOMPARE(document.wordCount(), WordNavigation::countWords(document.store()));
        QCOMPARE(document.isModified(), history->index() != savedIndex);
        if (!modified.isEmpty())
            QCOMPARE(modified.last().first().toBool(), document.isModified());
        else
            QVERIFY(!document.isModified());
    }

    // Up to the last step, then all the way down and up again.
    while (history->canRedo())
        document.redo();
    const int top = history->index();
    QCOMPARE(size_t(top + 1), tables.size());
    for (int i = top; i > 0; --i) {
        document.undo();
        COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(i - 1)]);
        QCOMPARE(document.currentRow(), rowsBefore[size_t(i)]);
        QCOMPARE(document.isModified(), i - 1 != savedIndex);
    }
    QCOMPARE(snapshotOf(document).saved, tables.front().saved);
    for (int i = 1; i <= top; ++i) {
        document.redo();
        COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(i)]);
        QCOMPARE(document.currentRow(), rowsAfter[size_t(i)]);
        QCOMPARE(document.isModified(), i != savedIndex);
    }
    QVERIFY2(top > steps / 10, qPrintable(QStringLiteral("only %1 steps in the history").arg(top)));
}

namespace {

// Bytes the allocator has handed out and not had back.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

} // namespace

void TestLangDocument::historyOfAThousandStepsIsSmall()
{
    // A step holds what it changed: a thousand steps of typing, Add Word and
    // Delete Word on a table of 100,000 words keep the history small
    // against the table.
    QRandomGenerator random(100000);
    LangDocument document;
    const qint64 empty = heapInUse();
    if (empty <= 0)
        QSKIP("the allocator does not report its figures here");
    load(document, generatedTable(random, 100000, 0));
    const qint64 loaded = heapInUse();

    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < 1000; ++step) {
        const int row = random.bounded(1, document.store().rowCount());
        switch (step % 3) {
        case 0: {
            document.beginEdit(row, ColString);
            QString text = document.store().cell(ColString, row);
            for (int key = 0; key < 4; ++key) {
                text += QChar(u'a' + key);
                document.setCell(row, ColString, text);
                document.setCell(row, ColWord, CellText::hexForm(quint32(CellText::partLength(text))));
            }
            document.endEdit();
            break;
        }
        case 1:
            QVERIFY(document.addWord(row));
            break;
        default:
            QVERIFY(document.deleteWord(row));
            break;
        }
    }
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(document.undoStack()->count(), 1000);
    const qint64 withHistory = heapInUse();
    document.undoStack()->clear();
    const qint64 withoutHistory = heapInUse();
    const qint64 history = withHistory - withoutHistory;
    qInfo("table %.1f MB; after 1000 steps (%lld ms) %.1f MB more, of it the history %.3f MB",
          double(loaded - empty) / 1e6, elapsed, double(withHistory - loaded) / 1e6,
          double(history) / 1e6);
    QVERIFY(history > 0);
    QVERIFY2(history < 50 * 1000 * 1000, qPrintable(QString::number(history)));
}

QTEST_GUILESS_MAIN(TestLangDocument)
#include "test_langdocument.moc"
