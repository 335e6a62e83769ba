// What a cell store tells its observers, and when.
#include "CellStoreRecording.h"

#include "CellStore.h"
#include "CellText.h"

#include <QtTest>

using namespace CellStoreTest;

// Each slot builds a store, attaches a RecordingObserver and compares the event strings it
// collected; a cell event names its first and last row, then its first and last column, and the
// figure after "@" follows the row count as the observer sees it.
class TestCellStoreObservers : public QObject
{
    Q_OBJECT

private slots:
    void observesCellWrites();
    void numberPassTellsOnce();
    void observesStructure();
    void observesAssignAndClear();
    void nestedUpdates();
};

void TestCellStoreObservers::observesCellWrites()
{
    CellStore store;
    store.setRowCount(4);
    RecordingObserver observer(store);
    // The rows were added before the observer was attached, so their insertion is never heard.
    store.setObserver(&observer);

    // The expected "cells 2-2 4-4" shows ColFont as column 4, the only column this write touches.
    store.setCell(ColFont, 2, QStringLiteral("0x00"));
    store.setCell(ColFont, 2, QStringLiteral("0x00"));  // unchanged: silent
    CellStore::Row texts = store.row(2);
    texts[ColWord] = QStringLiteral("0x03");
    texts[ColString] = QStringLiteral("abc");
    // Only Word (column 3) and String (column 5) differ from what row 2 holds, so one event spans
    // columns 3 to 5, with the unchanged Font column between them.
    store.setRow(2, texts);
    store.setRow(2, texts);                             // unchanged: silent
    // Copying into the empty row 3 reports the same column span, and clearing that row again
    // reports the span of the cells it empties.
    store.copyRow(2, 3);
    store.clearRow(3);
    store.setCell(ColNro, 9, QStringLiteral("beyond"));  // not a live row: silent

    QCOMPARE(observer.events, (QStringList{
                                  "cells 2-2 4-4 @4",
                                  "cells 2-2 3-5 @4",
                                  "cells 3-3 3-5 @4",
                                  "cells 3-3 3-5 @4",
                              }));
}

// Nro and Item passed along between head rows are told once, as one
// range, to an observer that takes them so; one that does not hears of
// each row. A row without a Nro is exchanged and told at once.
void TestCellStoreObservers::numberPassTellsOnce()
{
    class PassObserver : public RecordingObserver
    {
    public:
        using RecordingObserver::RecordingObserver;
        void numberTextsPassed(int firstRow, int lastRow) override
        {
            events << QStringLiteral("passed %1-%2").arg(firstRow).arg(lastRow);
        }
    };
    CellStore store;
    store.setRowCount(8);
    // Rows 1, 3, 4 and 6 get Nro, Item and String texts; rows 2, 5 and 7 stay empty.
    for (int r : {1, 3, 4, 6}) {
        store.setCell(ColNro, r, QString::number(r));
        store.setCell(ColItem, r, QStringLiteral("I%1").arg(r));
        store.setCell(ColString, r, QStringLiteral("s%1").arg(r));
    }
    CellStore copy;
    // Snapshot taken before the pass, compared at the end.
    copy.assignFrom(store);
    PassObserver observer(store);
    RecordingObserver listener(store);
    store.setObserver(&observer);
    // The PassObserver is the store's single observer and the plain recorder is added as a
    // listener, so the same pass is heard both ways.
    store.addListener(&listener);
    const quint64 revision = store.numberingRevision();
    {
        // The pass lives in its own scope so its destructor has run before the size check after
        // the block.
        CellStore::NumberPass pass(store);
        // Trace of the Nro column: rows 3 and 4 swap, then rows 4 and 6, so "3" walks from row 3
        // to row 6 and "4" and "6" move up one holder each; neither step is told while both rows
        // hold a Nro.
        pass.exchange(3, 4);
        pass.exchange(4, 6);
        QVERIFY(observer.events.isEmpty());
        pass.exchange(6, 7);  // row 7 holds no Nro
        // Moving "3" on to row 7 leaves row 6 without a Nro, and both rows are told at once.
        QCOMPARE(observer.events, (QStringList{"cells 6-6 0-1 @8", "cells 7-7 0-1 @8"}));
        // finish() tells the deferred rows as one range, 3 to 6, which does not stretch to row 7
        // already told.
        pass.finish();
        QCOMPARE(observer.events,
                 (QStringList{"cells 6-6 0-1 @8", "cells 7-7 0-1 @8", "passed 3-6"}));
    }
    QCOMPARE(observer.events.size(), 3);  // told once, not again at its end
    // The listener hears rows 6 and 7 at once, then the range 3-6 one row at a time, including row
    // 5 that held nothing and row 6 a second time.
    QCOMPARE(listener.events, (QStringList{
                                  "cells 6-6 0-1 @8",
                                  "cells 7-7 0-1 @8",
                                  "cells 3-3 0-1 @8",
                                  "cells 4-4 0-1 @8",
                                  "cells 5-5 0-1 @8",
                                  "cells 6-6 0-1 @8",
                              }));
    // A pass that moved texts gives the store a new numbering revision.
    QVERIFY(store.numberingRevision() != revision);
    // Final Nro column after the trace: row 1 "1", row 3 "4", row 4 "6", row 7 "3", all others
    // empty.
    QCOMPARE(nroColumn(store, 8), (QStringList{"", "1", "", "4", "6", "", "", "3"}));
    QCOMPARE(store.cell(ColItem, 3), QStringLiteral("I4"));
    QCOMPARE(store.cell(ColItem, 7), QStringLiteral("I3"));
    // Only the number texts move; the copy keeps its own.
    QCOMPARE(store.cell(ColString, 3), QStringLiteral("s3"));
    QCOMPARE(nroColumn(copy, 8), (QStringList{"", "1", "", "3", "4", "", "6", ""}));
    // The observer and listener were declared after the store and so are destroyed before it;
    // detaching them here leaves the store no pointer to them.
    store.setObserver(nullptr);
    store.removeListener(&listener);
}

void TestCellStoreObservers::observesStructure()
{
    // The first expected event carries "@1", so a new store starts with one row, and
    // setRowCount(0) at the end leaves that row too.
    CellStore store;
    RecordingObserver observer(store);
    store.setObserver(&observer);

    store.setRowCount(11);
    store.setRowCount(11);  // no change: silent
    // Shrinking from 11 rows to 5 removes rows 5 to 10.
    store.setRowCount(5);
    store.insertRow(2);
    store.insertRow(6);     // at the end
    store.removeRow(3);
    // Only rows 1 to 5 go; row 0 stays and the count ends at 1.
    store.setRowCount(0);

    // Each about-event carries the count before the change and each done-event the count after it,
    // e.g. 1 then 11 for rows 1 to 10.
    QCOMPARE(observer.events, (QStringList{
                                  "aboutInsert 1-10 @1",
                                  "inserted 1-10 @11",
                                  "aboutRemove 5-10 @11",
                                  "removed 5-10 @5",
                                  "aboutInsert 2-2 @5",
                                  "inserted 2-2 @6",
                                  "aboutInsert 6-6 @6",
                                  "inserted 6-6 @7",
                                  "aboutRemove 3-3 @7",
                                  "removed 3-3 @6",
                                  "aboutRemove 1-5 @6",
                                  "removed 1-5 @1",
                              }));
}

void TestCellStoreObservers::observesAssignAndClear()
{
    CellStore source;
    source.setRowCount(5);
    source.setCell(ColNro, 1, QStringLiteral("1"));

    CellStore store;
    store.setRowCount(3);
    RecordingObserver observer(store);
    store.setObserver(&observer);

    store.clearBelowHeader();  // nothing to empty: silent
    // From 3 rows to the source's 5, the store first inserts rows 3 and 4, then tells the whole
    // grid, rows 0 to 4 and columns 0 to 5, as changed.
    store.assignFrom(source);
    // Rows 1 to 4 are emptied across every column; row 0 is left as it was.
    store.clearBelowHeader();
    CellStore small;
    small.setRowCount(2);
    // Assigning a 2-row store removes rows 2 to 4 first, then tells rows 0 and 1 as changed.
    store.assignFrom(small);

    QCOMPARE(observer.events, (QStringList{
                                  "aboutInsert 3-4 @3",
                                  "inserted 3-4 @5",
                                  "cells 0-4 0-5 @5",
                                  "cells 1-4 0-5 @5",
                                  "aboutRemove 2-4 @5",
                                  "removed 2-4 @2",
                                  "cells 0-1 0-5 @2",
                              }));
}

void TestCellStoreObservers::nestedUpdates()
{
    CellStore store;
    store.setRowCount(3);
    RecordingObserver observer(store);
    store.setObserver(&observer);

    // Updates nest by count: only the outermost endUpdate closes them.
    store.beginUpdate();
    store.beginUpdate();
    QVERIFY(store.isUpdating());
    // Cell writes are told at once even inside an update; only the "finished" event waits for the
    // end.
    store.setCell(ColString, 1, QStringLiteral("a"));
    store.endUpdate();
    QVERIFY(store.isUpdating());
    store.setCell(ColString, 2, QStringLiteral("b"));
    // This endUpdate closes the outermost level and gives the first "finished".
    store.endUpdate();
    QVERIFY(!store.isUpdating());
    store.endUpdate();  // unbalanced: ignored

    // A pair with no writes in between still tells "finished".
    store.beginUpdate();
    store.endUpdate();

    QCOMPARE(observer.events, (QStringList{
                                  "cells 1-1 5-5 @3",
                                  "cells 2-2 5-5 @3",
                                  "finished @3",
                                  "finished @3",
                              }));
    QVERIFY(!store.isUpdating());
}

QTEST_GUILESS_MAIN(TestCellStoreObservers)
#include "test_cellstore_observers.moc"
