// A document's undo history: the steps its edits and operations make,
// its clean state, and its size.
#include "LangDocumentFixture.h"

#include "CellText.h"
#include "LangDocument.h"
#include "RowOperations.h"
#include "WordNavigation.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <malloc.h>

#include <vector>

using namespace DocumentTest;

class TestLangDocumentHistory : public QObject
{
    Q_OBJECT

private slots:
    void typingIsOneStep();
    void typingBackToTheOldTextIsNoStep();
    void setCellOutsideAnEditIsAStep();
    void undoEndsAnOpenEdit();
    void cleanStateFollowsTheHistory();
    void markModifiedStaysUntilSaved();
    void failedOperationResetsTheHistory_data();
    void failedOperationResetsTheHistory();
    void randomStepsUndoAndRedoExactly_data();
    void randomStepsUndoAndRedoExactly();
    void historyOfAThousandStepsIsSmall();
};

void TestLangDocumentHistory::typingIsOneStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    const Snapshot before = snapshotOf(document);
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);

    // Typing "xyz" over "fg" in word 2's second part: each keystroke writes
    // the Word String and what it recomputes.
    document.beginEdit(3, ColString);
    // The edit stays open until endEdit, so the writes below gather into it.
    QVERIFY(document.isEditing());
    const QStringList typed{"x", "xy", "xyz"};
    for (const QString &letters : typed) {
        document.setCell(3, ColString, letters);
        document.setCell(3, ColWord, CellText::hexForm(quint32(letters.size())));
        // Word 2's head row holds the Full length: its first part's 3 plus the typed length, which
        // makes 0x06 once xyz is in.
        document.setCell(2, ColFull, CellText::hexForm(quint32(3 + letters.size())));
        // This font cell already reads 0x01, so the write changes nothing.
        document.setCell(3, ColFont, QStringLiteral("0x01"));
    }
    QVERIFY(document.isModified());
    // The first write marks the document modified, and the writes after it send nothing more.
    QCOMPARE(modified.count(), 1);
    // No step exists until endEdit closes the edit.
    QCOMPARE(document.undoStack()->count(), 0);
    document.endEdit();
    QVERIFY(!document.isEditing());

    QStringList after = kFixture;
    after[1] = QStringLiteral("2|0001|0x06|0x03|0x00|cde");
    after[2] = QStringLiteral("|||0x03|0x01|xyz");
    QCOMPARE(linesOf(document.store()), after);
    // The whole edit becomes one step, named for the word the edited row belongs to.
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 2"));

    // The current row moves away first, so the test can see the undo bring it back to the edited
    // row 3.
    document.setCurrentRow(6);
    document.undo();
    COMPARE_SNAPSHOTS(snapshotOf(document), before);
    QCOMPARE(document.currentRow(), 3);
    QVERIFY(!document.isModified());
    document.redo();
    QCOMPARE(linesOf(document.store()), after);
    QCOMPARE(document.currentRow(), 3);
    QVERIFY(document.isModified());
    // Three signals: modified on the first write, clean on the undo, modified again on the redo.
    QCOMPARE(modified.count(), 3);
}

void TestLangDocumentHistory::typingBackToTheOldTextIsNoStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    document.beginEdit(4, ColString);
    // Typing a letter and then taking it back ends where the cell began.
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

void TestLangDocumentHistory::setCellOutsideAnEditIsAStep()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    // Outside an edit, each write that changes a cell is its own step. Writing the same value
    // again adds none.
    document.setCell(4, ColFont, QStringLiteral("0x02"));
    document.setCell(4, ColFont, QStringLiteral("0x02"));
    document.setCell(9, ColFont, QStringLiteral("0x02"));   // past the end: left alone
    // A column index equal to GridColumnCount is out of range, so the write is left alone.
    document.setCell(1, GridColumnCount, QStringLiteral("x"));
    QCOMPARE(document.undoStack()->count(), 1);
    // Row 4 is word 3's head, so the step is named for word 3.
    QCOMPARE(document.undoStack()->undoText(), QStringLiteral("Typing in word 3"));
    QCOMPARE(document.store().cell(ColFont, 4), QStringLiteral("0x02"));
    // Out-of-range writes add no rows.
    QCOMPARE(document.store().rowCount(), 7);
    document.undo();
    QCOMPARE(linesOf(document.store()), kFixture);
}

void TestLangDocumentHistory::undoEndsAnOpenEdit()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    // Opens a part at row 2, below word 1, filled with New Part.
    QVERIFY(document.addPart(1));
    document.beginEdit(2, ColString);
    document.setCell(2, ColString, QStringLiteral("typed"));
    // Undo takes back the typing first, then the part.
    document.undo();
    QVERIFY(!document.isEditing());
    QCOMPARE(document.store().cell(ColString, 2), QStringLiteral("New Part"));
    // The open typing was closed as a step of its own and then undone, leaving only the Add Part
    // step done.
    QCOMPARE(document.undoStack()->index(), 1);
    document.undo();
    QCOMPARE(linesOf(document.store()), kFixture);

    // Another operation ends it too, as a step of its own.
    document.beginEdit(1, ColString);
    document.setCell(1, ColString, QStringLiteral("abc"));
    QVERIFY(document.addWord(1));
    QCOMPARE(document.undoStack()->count(), 2);
    // The open edit is closed as its own step before Add Word pushes its own.
    QCOMPARE(document.undoStack()->text(0), QStringLiteral("Typing in word 1"));
    QCOMPARE(document.undoStack()->text(1), QStringLiteral("Add Word 1"));
}

void TestLangDocumentHistory::cleanStateFollowsTheHistory()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    // Collects the values modifiedChanged reported, in order.
    auto reported = [&] {
        QList<bool> values;
        for (const QList<QVariant> &args : modified)
            values << args.first().toBool();
        return values;
    };

    document.addWord(1);
    QVERIFY(document.isModified());
    document.addPart(1);
    // Undoing Add Part leaves Add Word done, so the document is still modified.
    document.undo();
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(!document.isModified());
    document.redo();
    QVERIFY(document.isModified());
    // Only changes of state are reported, so Add Part and its undo send nothing.
    QCOMPARE(reported(), (QList<bool>{true, false, true}));

    // Saves at index 1, just after Add Word.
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
    // After the save sends false, the trace runs: undo to 0 gives true, redo to 1 gives false,
    // redo to 2 gives true, and undo to 1 gives false.
    QCOMPARE(reported(), (QList<bool>{true, false, true, false, true, false, true, false}));

    // A step taken after undoing below the saved table makes it unreachable.
    document.undo();
    // Pushing a step at index 0 drops Add Word and Add Part from the stack, and the saved index 1
    // goes with them.
    QVERIFY(document.changeFont(1, 2));
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(document.isModified());
    // Even at the loaded table the document is still modified, because the QUndoStack dropped the
    // clean point along with the steps.
    QCOMPARE(document.undoStack()->index(), 0);
    // Saving here sets a new clean point.
    document.markSaved();
    QVERIFY(!document.isModified());
}

void TestLangDocumentHistory::markModifiedStaysUntilSaved()
{
    LangDocument document;
    load(document, tableOf(kFixture));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    // This marks the document modified without any step, and returning to the history's clean
    // point does not clear it.
    document.markModified();
    QVERIFY(document.isModified());
    document.addWord(1);
    document.undo();
    QVERIFY(document.isModified());
    // Only one signal: Add Word and its undo change nothing that is reported.
    QCOMPARE(modified.count(), 1);
    document.markSaved();
    QVERIFY(!document.isModified());
    QCOMPARE(modified.count(), 2);
    document.markModified();
    // A new load clears the forced state.
    load(document, tableOf(kFixture));
    QVERIFY(!document.isModified());
}

void TestLangDocumentHistory::failedOperationResetsTheHistory_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("words");
    // Word 3's Nro 3a is no number. After it come its part d and word 4.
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

void TestLangDocumentHistory::failedOperationResetsTheHistory()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(QStringList, after);
    QFETCH(int, words);
    LangDocument document;
    load(document, tableOf({"1|0000|0x01|0x01|0x00|a", "2|0001|0x01|0x01|0x00|b",
                            "3a|0002|0x01|0x01|0x00|c", "|||0x01|0x00|d", "4|0003|0x01|0x01|0x00|e"}));
    // Every font goes from 0x00 to 0x01 in one step, and that state is saved, so the saved table
    // lies above any history that is reset later.
    QVERIFY(document.changeFont(0, 1));
    document.markSaved();
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);

    QString message;
    // The operation throws partway through, and the rows it has already moved stay moved.
    try {
        run(document, operation, argument);
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, RowOperations::itemNumbersMessage());
    QStringList expected;
    for (const QString &line : after) {
        QStringList cells = line.split(QLatin1Char('|'));
        // Expected rows take the changed font, 0x01, wherever their Font cell is filled.
        cells[ColFont] = cells[ColFont].isEmpty() ? QString() : QStringLiteral("0x01");
        expected << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(linesOf(document.store()), expected);
    QCOMPARE(document.wordCount(), words);
    // The throw empties the history, leaving nothing to undo.
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(!document.undoStack()->canUndo());
    // With the saved point gone, the document is modified and reports it once.
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 1);
    // Undo does nothing on the emptied stack.
    document.undo();
    QCOMPARE(linesOf(document.store()), expected);
}

void TestLangDocumentHistory::randomStepsUndoAndRedoExactly_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // Each seed gives its own table and its own run of 300 steps.
    for (quint32 seed : {1u, 2u, 3u, 17u, 99u, 2026u, 31337u, 4000000007u})
        QTest::addRow("seed %u", seed) << seed << 300;
}

void TestLangDocumentHistory::randomStepsUndoAndRedoExactly()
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
    // From 3 to 39 words, since the upper bound is exclusive.
    const int words = random.bounded(3, 40);
    load(document, generatedTable(random, words, random.bounded(0, words / 2 + 1)));
    QSignalSpy modified(&document, &LangDocument::modifiedChanged);
    QUndoStack *history = document.undoStack();

    // The table and the current rows at each index of the history.
    std::vector<Snapshot> tables{snapshotOf(document)};
    // rowsBefore[i] is the current row that step i started from, and rowsAfter[i] is the current
    // row after it. Index 0 is the loaded table, with no step before it.
    std::vector<int> rowsBefore{0}, rowsAfter{document.currentRow()};
    int savedIndex = 0;

    // Ranges from 0, the header, to rowCount, one past the last row, so refusals at both edges get
    // exercised.
    auto randomRow = [&] { return int(random.bounded(0, document.store().rowCount() + 1)); };
    auto randomText = [&] {
        // The pieces mix plain letters, a \x form, an unfinished \x, a pipe, a non-ASCII letter, a
        // space and an empty string.
        static const QStringList pieces{"a", "Zz", "\\x41", "|", "\\x0", "é", "q r", ""};
        QString text;
        for (int i = random.bounded(0, 4); i > 0; --i)
            text += pieces.at(random.bounded(int(pieces.size())));
        return text;
    };

    for (int step = 0; step < steps; ++step) {
        const int indexBefore = history->index();
        // The current row is at least 1, never the header.
        const int current = std::max(randomRow(), 1);
        document.setCurrentRow(current);
        // Out of 100, the bands are: 12 Add Word, 10 Delete Word, 10 Add Part, 8 Delete Part, 15
        // typing and 5 for a Font cell. Then 8 Word Count, 6 Change Font, 14 undo, 8 redo and 4
        // save.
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
                // One keystroke in five writes the cell's current text back, a write that changes
                // nothing.
                const QString text = random.bounded(5) == 0
                        ? document.store().cell(ColString, row)
                        : randomText();
                document.setCell(row, ColString, text);
                document.setCell(row, ColWord, CellText::hexForm(quint32(CellText::partLength(text))));
                // The Full length is written only when a head row above the header is found.
                const int head = WordNavigation::getFullRow(document.store(), row);
                if (head > 0)
                    document.setCell(head, ColFull,
                                     CellText::hexForm(quint32(
                                             WordNavigation::getFullLength(document.store(), head))));
            }
            document.endEdit();
            // Typing counts as a step only if the edit ended with a change.
            stepped = history->index() != indexBefore;
        } else if (choice < 60) {
            document.setCell(opRow = randomRow(), ColFont,
                             CellText::hexForm(quint32(random.bounded(4))));
            stepped = history->index() != indexBefore;
        } else if (choice < 68) {
            // The new count runs from 0 to five above the current one, so cuts, grows and no-ops
            // all occur.
            stepped = document.setWordCount(random.bounded(0, document.wordCount() + 6));
        } else if (choice < 74) {
            stepped = document.changeFont(random.bounded(4), random.bounded(4));
        } else if (choice < 88) {
            document.undo();
            // At index 0 there is nothing to undo, so nothing is checked.
            if (indexBefore > 0) {
                QCOMPARE(history->index(), indexBefore - 1);
                COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(indexBefore - 1)]);
                // The current row goes back to where the undone step started.
                QCOMPARE(document.currentRow(), rowsBefore[size_t(indexBefore)]);
            }
        } else if (choice < 96) {
            document.redo();
            // This is checked only when there was a step to redo.
            if (indexBefore < history->count()) {
                QCOMPARE(history->index(), indexBefore + 1);
                COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(indexBefore + 1)]);
                QCOMPARE(document.currentRow(), rowsAfter[size_t(indexBefore + 1)]);
            }
        } else {
            document.markSaved();
            savedIndex = history->index();
        }

        // A new step drops every step above indexBefore from the stack.
        if (stepped) {
            QCOMPARE(history->index(), indexBefore + 1);
            QCOMPARE(history->count(), indexBefore + 1);
            // The steps beyond were dropped; a saved table among them is out
            // of reach.
            if (savedIndex > indexBefore)
                savedIndex = -1;
            // The records are cut to match the stack before the new table and rows are appended.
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
        // The document is modified exactly when the index differs from the saved one. With
        // savedIndex at -1, it stays modified at every index.
        QCOMPARE(document.isModified(), history->index() != savedIndex);
        // The last reported state must match. With nothing reported, the document never left its
        // loaded, clean state.
        if (!modified.isEmpty())
            QCOMPARE(modified.last().first().toBool(), document.isModified());
        else
            QVERIFY(!document.isModified());
    }

    // Up to the last step, then all the way down and up again.
    while (history->canRedo())
        document.redo();
    const int top = history->index();
    // One snapshot is kept for each index from 0 up to the top.
    QCOMPARE(size_t(top + 1), tables.size());
    for (int i = top; i > 0; --i) {
        document.undo();
        COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(i - 1)]);
        QCOMPARE(document.currentRow(), rowsBefore[size_t(i)]);
        QCOMPARE(document.isModified(), i - 1 != savedIndex);
    }
    // At the bottom, what the saver sees equals the loaded table's.
    QCOMPARE(snapshotOf(document).saved, tables.front().saved);
    for (int i = 1; i <= top; ++i) {
        document.redo();
        COMPARE_SNAPSHOTS(snapshotOf(document), tables[size_t(i)]);
        QCOMPARE(document.currentRow(), rowsAfter[size_t(i)]);
        QCOMPARE(document.isModified(), i != savedIndex);
    }
    // Enough steps must survive for the walk to mean something: more than 30 for 300 steps.
    QVERIFY2(top > steps / 10, qPrintable(QStringLiteral("only %1 steps in the history").arg(top)));
}

namespace {

// Bytes the allocator has handed out and not had back.
qint64 heapInUse()
{
    // mallinfo2 is the GNU C library's report. uordblks is the bytes in use from its arenas, and
    // hblkhd is the bytes in blocks mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

} // namespace

void TestLangDocumentHistory::historyOfAThousandStepsIsSmall()
{
    // A step holds what it changed: a thousand steps of typing, Add Word and
    // Delete Word on a table of 100,000 words keep the history small
    // against the table.
    QRandomGenerator random(100000);
    LangDocument document;
    const qint64 empty = heapInUse();
    // An allocator that fills in no figures leaves zero here.
    if (empty <= 0)
        QSKIP("the allocator does not report its figures here");
    load(document, generatedTable(random, 100000, 0));
    const qint64 loaded = heapInUse();

    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < 1000; ++step) {
        // Any row except the header.
        const int row = random.bounded(1, document.store().rowCount());
        // Steps cycle through typing four letters, Add Word and Delete Word, and each one is taken
        // as a step.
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
    // Clearing the stack frees the steps, so the drop in bytes in use is the history's size.
    document.undoStack()->clear();
    const qint64 withoutHistory = heapInUse();
    const qint64 history = withHistory - withoutHistory;
    qInfo("table %.1f MB; after 1000 steps (%lld ms) %.1f MB more, of it the history %.3f MB",
          double(loaded - empty) / 1e6, elapsed, double(withHistory - loaded) / 1e6,
          double(history) / 1e6);
    QVERIFY(history > 0);
    // The history must stay under 50 MB.
    QVERIFY2(history < 50 * 1000 * 1000, qPrintable(QString::number(history)));
}

QTEST_GUILESS_MAIN(TestLangDocumentHistory)
#include "test_langdocument_history.moc"
