#include "CellStoreRecording.h"

#include "CellStore.h"
#include "CellText.h"

#include <QtTest>

using namespace CellStoreTest;

namespace {

// Rows 0..7 hold "h", "r1".."r7" in the Nro column; rows 6 and 7 are then
// cut off, so the store has 6 live rows and retains two.
void fillWithRetained(CellStore &store)
{
    store.setRowCount(8);
    store.setCell(ColNro, 0, QStringLiteral("h"));
    for (int r = 1; r < 8; ++r)
        store.setCell(ColNro, r, QStringLiteral("r%1").arg(r));
    store.setRowCount(6);
}

} // namespace

class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    void startsWithHeaderRowOnly();
    void rowCountNeverBelowOne_data();
    void rowCountNeverBelowOne();
    void cutRowsComeBack();
    void writeBeyondEndIsRetained();
    void outOfRangeAccess();
    void headRows();
    void rowOperations();

    void insertRowMovesBlock_data();
    void insertRowMovesBlock();
    void insertRowMovesWholeRows();
    void removeRowMovesBlock_data();
    void removeRowMovesBlock();
    void removeRowOnHeaderOnlyStore();
    void rowsMoveAcrossBlocks();

    void clearBelowHeader();
    void assignFrom();
    void takeRows_data();
    void takeRows();
    void dropRetainedRows();
    void lastRetainedRowInUse();
    void takeRetainedRows_data();
    void takeRetainedRows();
    void restoreRetainedRowsReplacesRetained();
    void restoreRetainedRowsAtOtherCount();
};

void TestCellStore::startsWithHeaderRowOnly()
{
    CellStore store;
    QCOMPARE(store.rowCount(), 1);
    for (int c = 0; c < GridColumnCount; ++c)
        QVERIFY(store.cell(c, 0).isEmpty());
    QVERIFY(!store.isUpdating());
}

void TestCellStore::rowCountNeverBelowOne_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("0 from 1") << 1 << 0 << 1;
    QTest::newRow("0 from 11") << 11 << 0 << 1;
    QTest::newRow("negative") << 11 << -5 << 1;
    QTest::newRow("1") << 11 << 1 << 1;
    QTest::newRow("grow") << 1 << 11 << 11;
}

void TestCellStore::rowCountNeverBelowOne()
{
    QFETCH(int, start);
    QFETCH(int, requested);
    QFETCH(int, expected);
    CellStore store;
    store.setRowCount(start);
    store.setCell(ColNro, 0, QStringLiteral("Nro"));
    store.setRowCount(requested);
    QCOMPARE(store.rowCount(), expected);
    QCOMPARE(store.cell(ColNro, 0), QStringLiteral("Nro"));
}

void TestCellStore::cutRowsComeBack()
{
    CellStore store;
    store.setRowCount(11);
    for (int r = 1; r < 11; ++r)
        store.setCell(ColString, r, QStringLiteral("w%1").arg(r));
    store.setRowCount(5);
    QCOMPARE(store.rowCount(), 5);
    // Cut rows are not part of the grid while cut.
    QVERIFY(store.cell(ColString, 7).isEmpty());
    QVERIFY(store.cellView(ColString, 10).isEmpty());
    QCOMPARE(store.row(7), CellStore::Row{});

    store.setRowCount(15);
    for (int r = 1; r < 11; ++r)
        QCOMPARE(store.cell(ColString, r), QStringLiteral("w%1").arg(r));
    for (int r = 11; r < 15; ++r)
        QVERIFY2(store.row(r) == CellStore::Row{}, qPrintable(QString::number(r)));

    // Cutting to one row and growing again still keeps them.
    store.setRowCount(0);
    store.setRowCount(11);
    QCOMPARE(store.cell(ColString, 10), QStringLiteral("w10"));
}

void TestCellStore::writeBeyondEndIsRetained()
{
    CellStore store;
    store.setRowCount(3);
    store.setCell(ColNro, 5, QStringLiteral("later"));
    QCOMPARE(store.rowCount(), 3);
    QVERIFY(store.cell(ColNro, 5).isEmpty());
    store.setRowCount(6);
    QCOMPARE(store.cell(ColNro, 5), QStringLiteral("later"));
    QVERIFY(store.cell(ColNro, 4).isEmpty());
}

// The head rows as a read of every Nro finds them, over more rows than
// the scan takes at a time, with rows kept beyond the end left out.
void TestCellStore::headRows()
{
    CellStore store;
    QCOMPARE(store.headRows(), std::vector<int>());
    store.setRowCount(1500);
    QRandomGenerator random(7);
    for (int r = 0; r < 1500; ++r) {
        if (random.bounded(3) == 0)
            store.setCell(ColNro, r, QString::number(r));
    }
    store.setCell(ColNro, 1, QStringLiteral("1"));
    store.setCell(ColNro, 1023, QStringLiteral("x"));
    store.setCell(ColNro, 1024, QStringLiteral("y"));
    store.setCell(ColNro, 1199, QStringLiteral("z"));
    store.setRowCount(1200);
    std::vector<int> expected;
    for (int r = 1; r < store.rowCount(); ++r) {
        if (!store.cellView(ColNro, r).isEmpty())
            expected.push_back(r);
    }
    QCOMPARE(store.headRows(), expected);
    QCOMPARE(store.headRows(2000), expected);
    QCOMPARE(store.headRowCount(), int(expected.size()));  // rows retained past 1200 not counted
    QCOMPARE(expected.back(), 1199);
    // An emptied Nro is no head row.
    store.setCell(ColNro, 1024, QString());
    expected.erase(std::find(expected.begin(), expected.end(), 1024));
    QCOMPARE(store.headRows(), expected);
    QCOMPARE(store.headRowCount(), int(expected.size()));
}

void TestCellStore::outOfRangeAccess()
{
    CellStore store;
    store.setRowCount(3);
    store.setCell(-1, 1, QStringLiteral("x"));
    store.setCell(GridColumnCount, 1, QStringLiteral("x"));
    store.setCell(0, -1, QStringLiteral("x"));
    for (int c = 0; c < GridColumnCount; ++c)
        QCOMPARE(store.row(1)[size_t(c)], QString());
    QVERIFY(store.cellView(GridColumnCount, 1).isEmpty());
    QVERIFY(store.cellView(0, -1).isEmpty());
    QVERIFY(store.cellView(0, 1000).isEmpty());
    QCOMPARE(store.rowCount(), 3);
}

void TestCellStore::rowOperations()
{
    CellStore store;
    store.setRowCount(4);
    const CellStore::Row texts{ QStringLiteral("1"), QStringLiteral("0000"), QStringLiteral("0x02"),
                                QStringLiteral("0x02"), QStringLiteral("0x00"), QStringLiteral("Go") };
    store.setRow(1, texts);
    QCOMPARE(store.row(1), texts);
    QCOMPARE(store.cell(ColString, 1), QStringLiteral("Go"));

    store.copyRow(1, 3);
    QCOMPARE(store.row(3), texts);
    QCOMPARE(store.row(1), texts);

    store.clearRow(1);
    QCOMPARE(store.row(1), CellStore::Row{});
    QCOMPARE(store.row(3), texts);
}

void TestCellStore::insertRowMovesBlock_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");  // rows 0..8 after growing to 9

    // The moved last row r5 takes the place of the first retained row r6;
    // r7 stays retained where it was, row 8 was never written.
    QTest::newRow("at 1") << 1
                          << QStringList{ "h", "", "r1", "r2", "r3", "r4", "r5", "r7", "" };
    QTest::newRow("at 3") << 3
                          << QStringList{ "h", "r1", "r2", "", "r3", "r4", "r5", "r7", "" };
    QTest::newRow("at last row") << 5
                                 << QStringList{ "h", "r1", "r2", "r3", "r4", "", "r5", "r7", "" };
    QTest::newRow("at the end") << 6
                                << QStringList{ "h", "r1", "r2", "r3", "r4", "r5", "", "r7", "" };
}

void TestCellStore::insertRowMovesBlock()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    CellStore store;
    fillWithRetained(store);
    store.insertRow(position);
    QCOMPARE(store.rowCount(), 7);
    QVERIFY(store.row(position) == CellStore::Row{});
    store.setRowCount(9);
    QCOMPARE(nroColumn(store, 9), expected);
}

void TestCellStore::insertRowMovesWholeRows()
{
    CellStore store;
    store.setRowCount(3);
    const CellStore::Row a{ "1", "0000", "0x01", "0x01", "0x00", "A" };
    const CellStore::Row b{ "", "", "", "0x02", "0x01", "\\xA1\\xB2" };
    store.setRow(1, a);
    store.setRow(2, b);
    store.insertRow(2);
    QCOMPARE(store.rowCount(), 4);
    QCOMPARE(store.row(1), a);
    QCOMPARE(store.row(2), CellStore::Row{});
    QCOMPARE(store.row(3), b);

    store.removeRow(1);
    QCOMPARE(store.rowCount(), 3);
    QCOMPARE(store.row(1), CellStore::Row{});
    QCOMPARE(store.row(2), b);
}

void TestCellStore::removeRowMovesBlock_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");  // rows 0..8 after growing to 9

    // Row 5 is the vacated last row: empty, not a second r5; the retained
    // rows r6 and r7 stay where they were.
    QTest::newRow("at 1") << 1
                          << QStringList{ "h", "r2", "r3", "r4", "r5", "", "r6", "r7", "" };
    QTest::newRow("at 3") << 3
                          << QStringList{ "h", "r1", "r2", "r4", "r5", "", "r6", "r7", "" };
    QTest::newRow("last row") << 5
                              << QStringList{ "h", "r1", "r2", "r3", "r4", "", "r6", "r7", "" };
}

void TestCellStore::removeRowMovesBlock()
{
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    CellStore store;
    fillWithRetained(store);
    store.removeRow(position);
    QCOMPARE(store.rowCount(), 5);
    store.setRowCount(9);
    QCOMPARE(nroColumn(store, 9), expected);
}

// A table of several thousand rows keeps its rows in several blocks: rows
// opened and removed anywhere must come out as a plain list of rows would
// have them, in every column, and a copy sharing the rows must not see it.
void TestCellStore::rowsMoveAcrossBlocks()
{
    const int rows = 3 * 4096 + 10;
    std::vector<CellStore::Row> model(1);
    CellStore store;
    store.setRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        const QString n = QString::number(r);
        CellStore::Row texts{n, "0x" + n, r % 1000 == 0 ? "odd " + n : "0x01", "",
                             CellText::hexForm(quint8(r)), "s" + n};
        store.setRow(r, texts);
        model.push_back(texts);
    }
    CellStore copy;
    copy.assignFrom(store);
    const std::vector<CellStore::Row> original = model;
    auto matches = [](const CellStore &s, const std::vector<CellStore::Row> &m) {
        if (s.rowCount() != int(m.size()))
            return false;
        for (int r = 1; r < s.rowCount(); ++r) {
            if (s.row(r) != m[size_t(r)])
                return false;
        }
        return true;
    };
    for (const auto &[insert, position] : std::vector<std::pair<bool, int>>{
                 {true, 1}, {true, 1}, {false, 4097}, {true, 8190}, {false, 1},
                 {true, rows - 2}, {false, rows - 1}, {false, 2}, {true, 4096}}) {
        if (insert) {
            store.insertRow(position);
            model.insert(model.begin() + position, CellStore::Row{});
        } else {
            store.removeRow(position);
            model.erase(model.begin() + position);
        }
        QVERIFY2(matches(store, model), qPrintable(QStringLiteral("after %1 at %2")
                                                           .arg(insert ? "insert" : "remove").arg(position)));
    }
    QVERIFY(matches(copy, original));
}

void TestCellStore::removeRowOnHeaderOnlyStore()
{
    CellStore store;
    store.setCell(ColNro, 0, QStringLiteral("Nro"));
    RecordingObserver observer(store);
    store.setObserver(&observer);
    store.removeRow(0);
    store.removeRow(1);
    QCOMPARE(store.rowCount(), 1);
    QCOMPARE(store.cell(ColNro, 0), QStringLiteral("Nro"));
    QCOMPARE(observer.events, QStringList());
}

void TestCellStore::clearBelowHeader()
{
    CellStore store;
    fillWithRetained(store);
    store.clearBelowHeader();
    QCOMPARE(store.rowCount(), 6);
    store.setRowCount(9);
    QCOMPARE(nroColumn(store, 9), (QStringList{ "h", "", "", "", "", "", "", "", "" }));
}

void TestCellStore::takeRows_data()
{
    QTest::addColumn<int>("taken");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("more rows") << 9 << QStringList{"aboutInsert 6-8 @6", "inserted 6-8 @9", "cells 0-8 0-5 @9"};
    QTest::newRow("fewer rows") << 4 << QStringList{"aboutRemove 4-5 @6", "removed 4-5 @4", "cells 0-3 0-5 @4"};
    QTest::newRow("as many rows") << 6 << QStringList{"cells 0-5 0-5 @6"};
}

void TestCellStore::takeRows()
{
    // The store takes the other's rows without copying them, tells its
    // observer as assignFrom does, and hands its own rows over in exchange.
    QFETCH(int, taken);
    QFETCH(QStringList, events);
    CellStore store;
    fillWithRetained(store);
    const QStringList before = nroColumn(store, 6);
    RecordingObserver observer(store);
    store.setObserver(&observer);

    CellStore other;
    other.setRowCount(taken);
    for (int r = 0; r < taken; ++r) {
        for (int c = 0; c < GridColumnCount; ++c)
            other.setCell(c, r, QStringLiteral("o%1.%2").arg(r).arg(c));
    }
    const QVector<CellStore::Row> rows = [&] {
        QVector<CellStore::Row> all;
        for (int r = 0; r < taken; ++r)
            all << other.row(r);
        return all;
    }();

    store.takeRows(other);
    QCOMPARE(observer.events, events);
    QCOMPARE(store.rowCount(), taken);
    for (int r = 0; r < taken; ++r)
        QCOMPARE(store.row(r), rows.at(r));
    QCOMPARE(other.rowCount(), 6);
    QCOMPARE(nroColumn(other, 6), before);
    // The rows the store had retained went with its old rows.
    store.setRowCount(taken + 3);
    for (int r = taken; r < taken + 3; ++r)
        QCOMPARE(store.row(r), CellStore::Row{});
}

void TestCellStore::lastRetainedRowInUse()
{
    CellStore store;
    fillWithRetained(store);  // rows 6 and 7 retained, with Nro texts
    QCOMPARE(store.lastRetainedRowInUse(), 7);
    store.setCell(ColNro, 7, QString());
    QCOMPARE(store.lastRetainedRowInUse(), 6);
    // Any text makes a row in use: a part row's Word String alone.
    store.setCell(ColString, 9, QStringLiteral("part"));
    QCOMPARE(store.lastRetainedRowInUse(), 9);
    store.setCell(ColString, 9, QString());
    store.setCell(ColFont, 8, QStringLiteral("0x01"));
    QCOMPARE(store.lastRetainedRowInUse(), 8);
    // Live rows do not count, however much they hold.
    store.setRowCount(10);
    QCOMPARE(store.lastRetainedRowInUse(), -1);
    store.setRowCount(2);
    QCOMPARE(store.lastRetainedRowInUse(), 8);
    store.dropRetainedRows();
    QCOMPARE(store.lastRetainedRowInUse(), -1);
}

void TestCellStore::dropRetainedRows()
{
    CellStore store;
    fillWithRetained(store);
    store.dropRetainedRows();
    QCOMPARE(store.rowCount(), 6);
    QCOMPARE(nroColumn(store, 6), (QStringList{"h", "r1", "r2", "r3", "r4", "r5"}));
    store.setRowCount(8);
    QCOMPARE(nroColumn(store, 8), (QStringList{"h", "r1", "r2", "r3", "r4", "r5", "", ""}));
}

namespace {

// Texts of every column of row r, some columns left empty by row so that
// rows with and without Full, Word and Font are among them.
CellStore::Row sampleRow(int r)
{
    CellStore::Row texts;
    for (int c = 0; c < GridColumnCount; ++c) {
        if ((r + c) % 3 != 0 || c == ColString)
            texts[size_t(c)] = QStringLiteral("c%1.%2").arg(r).arg(c);
    }
    return texts;
}

} // namespace

void TestCellStore::takeRetainedRows_data()
{
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("stored");
    QTest::newRow("none retained") << 6 << 6;
    QTest::newRow("one retained") << 5 << 6;
    QTest::newRow("several retained") << 3 << 9;
    QTest::newRow("all but the header") << 1 << 7;
}

void TestCellStore::takeRetainedRows()
{
    QFETCH(int, live);
    QFETCH(int, stored);
    CellStore store;
    store.setRowCount(stored);
    for (int r = 0; r < stored; ++r)
        store.setRow(r, sampleRow(r));
    store.setRowCount(live);
    RecordingObserver observer(store);
    store.setObserver(&observer);

    CellStore::RetainedRows taken = store.takeRetainedRows();
    QCOMPARE(taken.size(), stored - live);
    QCOMPARE(taken.isEmpty(), stored == live);
    for (int i = 0; i < taken.size(); ++i)
        QCOMPARE(taken.row(i), sampleRow(live + i));
    QCOMPARE(taken.row(taken.size()), CellStore::Row{});
    // Retained rows are no part of the grid: no observer hears of them.
    QCOMPARE(observer.events, QStringList{});
    QCOMPARE(store.rowCount(), live);
    for (int r = 0; r < live; ++r)
        QCOMPARE(store.row(r), sampleRow(r));

    // Taken out, they no longer come back with the count.
    store.setRowCount(stored);
    for (int r = live; r < stored; ++r)
        QCOMPARE(store.row(r), CellStore::Row{});
    store.setRowCount(live);
    observer.events.clear();

    store.restoreRetainedRows(std::move(taken));
    QVERIFY(taken.isEmpty());
    QCOMPARE(observer.events, QStringList{});
    QCOMPARE(store.rowCount(), live);
    store.setRowCount(stored + 2);
    for (int r = 0; r < stored; ++r)
        QCOMPARE(store.row(r), sampleRow(r));
    QCOMPARE(store.row(stored), CellStore::Row{});
    QCOMPARE(store.row(stored + 1), CellStore::Row{});
}

void TestCellStore::restoreRetainedRowsReplacesRetained()
{
    // Rows retained when the taken ones come back are dropped for them.
    CellStore store;
    fillWithRetained(store);
    CellStore::RetainedRows taken = store.takeRetainedRows();
    QCOMPARE(taken.size(), 2);
    store.setCell(ColNro, 6, QStringLiteral("other"));
    store.setCell(ColNro, 9, QStringLiteral("further"));

    store.restoreRetainedRows(std::move(taken));
    store.setRowCount(11);
    QCOMPARE(nroColumn(store, 11),
             (QStringList{"h", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "", "", ""}));
}

void TestCellStore::restoreRetainedRowsAtOtherCount()
{
    // Put back at another count, the rows follow the end where it is now.
    CellStore store;
    fillWithRetained(store);
    CellStore::RetainedRows taken = store.takeRetainedRows();
    store.setRowCount(4);
    store.dropRetainedRows();
    store.restoreRetainedRows(std::move(taken));
    store.setRowCount(7);
    QCOMPARE(nroColumn(store, 7), (QStringList{"h", "r1", "r2", "r3", "r6", "r7", ""}));
}

void TestCellStore::assignFrom()
{
    CellStore source;
    source.setRowCount(5);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < GridColumnCount; ++c)
            source.setCell(c, r, QStringLiteral("s%1.%2").arg(r).arg(c));
    }
    source.setCell(ColNro, 6, QStringLiteral("source retained"));

    CellStore target;
    target.setRowCount(20);
    for (int r = 0; r < 20; ++r)
        target.setCell(ColWord, r, QStringLiteral("t%1").arg(r));
    target.setRowCount(3);

    target.assignFrom(source);
    QCOMPARE(target.rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(target.row(r), source.row(r));

    // Neither store's retained rows come along.
    target.setRowCount(20);
    for (int r = 5; r < 20; ++r)
        QVERIFY2(target.row(r) == CellStore::Row{}, qPrintable(QString::number(r)));

    // Copying onto a longer store lowers its count.
    CellStore longer;
    longer.setRowCount(12);
    longer.setCell(ColNro, 11, QStringLiteral("x"));
    longer.assignFrom(source);
    QCOMPARE(longer.rowCount(), 5);
    QCOMPARE(longer.cell(ColString, 4), QStringLiteral("s4.5"));

    // The source is not changed, and assigning a store to itself is harmless.
    QCOMPARE(source.rowCount(), 5);
    source.assignFrom(source);
    QCOMPARE(source.cell(ColItem, 2), QStringLiteral("s2.1"));
}

QTEST_GUILESS_MAIN(TestCellStore)
#include "test_cellstore.moc"
