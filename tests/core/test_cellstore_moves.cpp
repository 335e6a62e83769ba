// Exchanging cells and moving rows of a cell store whose rows hold texts in
// some columns only, with retained rows past the end.
#include "CellStore.h"

#include <QtTest>

namespace {

// Records each cellsChanged report as "firstRow-lastRow:firstColumn-lastColumn" in arrival order
// and ignores row insertions and removals, so tests can compare the exact sequence of cell
// reports.
class CountingObserver : public CellStoreObserver
{
public:
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override
    {
        changes << QStringLiteral("%1-%2:%3-%4").arg(firstRow).arg(lastRow).arg(firstColumn).arg(lastColumn);
    }
    void rowsAboutToBeInserted(int, int) override {}
    void rowsInserted(int, int) override {}
    void rowsAboutToBeRemoved(int, int) override {}
    void rowsRemoved(int, int) override {}

    QStringList changes;
};

// Fills column c with prefix plus c wherever bit c of leadMask is set and leaves the others empty;
// rowOf("a", 0x03) gives "a0" and "a1" in columns 0 and 1.
CellStore::Row rowOf(const QString &prefix, int leadMask)
{
    CellStore::Row texts;
    for (int c = 0; c < GridColumnCount; ++c) {
        if (leadMask & (1 << c))
            texts[size_t(c)] = prefix + QString::number(c);
    }
    return texts;
}

// Reads rows 0 to count-1 in order; the count may reach past rowCount to take in retained rows.
QList<CellStore::Row> rowsOf(const CellStore &store, int count)
{
    QList<CellStore::Row> rows;
    for (int r = 0; r < count; ++r)
        rows << store.row(r);
    return rows;
}

} // namespace

class TestCellStoreMoves : public QObject
{
    Q_OBJECT
private slots:
    void swapCellsExchangesOneColumn_data();
    void swapCellsExchangesOneColumn();
    void swapCellsReachesRetainedRows();
    void swapCellsOfSeveralColumns();
    void movesKeepPartialRowsWhole_data();
    void movesKeepPartialRowsWhole();
    void assignFromCopiesPartialRows();
};

void TestCellStoreMoves::swapCellsExchangesOneColumn_data()
{
    QTest::addColumn<int>("column");
    for (int c = 0; c < GridColumnCount; ++c)
        QTest::addRow("column %d", c) << c;
}

// Rows 1 and 3 are full and row 2 is empty, so the second swap moves an empty cell into row 1 and
// row 1's text into row 2.
void TestCellStoreMoves::swapCellsExchangesOneColumn()
{
    QFETCH(int, column);
    CellStore store;
    store.setRowCount(4);
    store.setRow(1, rowOf(QStringLiteral("a"), 0x3F));
    store.setRow(3, rowOf(QStringLiteral("c"), 0x3F));
    CountingObserver observer;
    store.setObserver(&observer);

    store.swapCells(1, 3, column, column);
    store.swapCells(2, 1, column, column);

    for (int c = 0; c < GridColumnCount; ++c) {
        QCOMPARE(store.cell(c, 1), c == column ? QString() : QStringLiteral("a%1").arg(c));
        QCOMPARE(store.cell(c, 2), c == column ? QStringLiteral("c%1").arg(c) : QString());
        QCOMPARE(store.cell(c, 3), c == column ? QStringLiteral("a%1").arg(c) : QStringLiteral("c%1").arg(c));
    }
    const QString col = QString::number(column);
    // Each swap reports both of its rows, first argument first, even when one of the cells is
    // empty.
    QCOMPARE(observer.changes, (QStringList{"1-1:" + col + "-" + col, "3-3:" + col + "-" + col,
                                            "2-2:" + col + "-" + col, "1-1:" + col + "-" + col}));
    store.setObserver(nullptr);
}

// Row 5 holds texts and is then retained by shrinking to three rows.
void TestCellStoreMoves::swapCellsReachesRetainedRows()
{
    CellStore store;
    store.setRowCount(6);
    store.setCell(ColNro, 5, QStringLiteral("five"));
    store.setCell(ColString, 5, QStringLiteral("letters"));
    store.setRowCount(3);
    CountingObserver observer;
    store.setObserver(&observer);

    store.swapCells(1, 5, ColNro, ColNro);
    // Neither row 9 nor row 5 is live, so nothing is reported, yet the test expects row 9 to come
    // back holding the text after the store grows to ten rows.
    store.swapCells(9, 5, ColString, ColString);

    QCOMPARE(store.cell(ColNro, 1), QStringLiteral("five"));
    // Only the live row was reported.
    QCOMPARE(observer.changes, QStringList{"1-1:0-0"});
    store.setObserver(nullptr);
    // Growing again exposes the retained rows, which show what the swaps did to them.
    store.setRowCount(10);
    QCOMPARE(store.cell(ColNro, 5), QString());
    QCOMPARE(store.cell(ColString, 5), QString());
    QCOMPARE(store.cell(ColString, 9), QStringLiteral("letters"));
}

void TestCellStoreMoves::swapCellsOfSeveralColumns()
{
    CellStore store;
    store.setRowCount(5);
    store.setRow(1, rowOf(QStringLiteral("a"), 0x3F));
    store.setRow(2, rowOf(QStringLiteral("b"), 0x03));
    store.setRow(4, rowOf(QStringLiteral("d"), 0x3F));
    CountingObserver observer;
    store.setObserver(&observer);

    // Columns ColNro to ColItem, reported as 0-1; row 2's empty columns 2 to 5 stay in row 1.
    store.swapCells(1, 2, ColNro, ColItem);
    // Row 3 is empty, so row 4 keeps only d0 and d5, and row 3 gets d1 to d4, which is mask 0x1E.
    store.swapCells(4, 3, ColItem, ColFont);
    // The out-of-range columns are expected to clamp to the full width, which is reported as 0-5,
    // so rows 1 and 4 exchange whole rows.
    store.swapCells(1, 4, -3, 99);

    QCOMPARE(store.row(1), rowOf(QStringLiteral("d"), 0x21));
    QCOMPARE(store.row(2), rowOf(QStringLiteral("a"), 0x03));
    QCOMPARE(store.row(3), rowOf(QStringLiteral("d"), 0x1E));
    CellStore::Row four = rowOf(QStringLiteral("a"), 0x3C);
    four[ColNro] = QStringLiteral("b0");
    four[ColItem] = QStringLiteral("b1");
    QCOMPARE(store.row(4), four);
    QCOMPARE(observer.changes, (QStringList{"1-1:0-1", "2-2:0-1", "4-4:1-4", "3-3:1-4",
                                            "1-1:0-5", "4-4:0-5"}));
    store.setObserver(nullptr);
}

// Insertion is tried at every live row from 1 up to the end at 6, and removal at each live row
// from 1 to 5.
void TestCellStoreMoves::movesKeepPartialRowsWhole_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("position");
    for (int position = 1; position <= 6; ++position) {
        QTest::addRow("insert at %d", position) << true << position;
        if (position < 6)
            QTest::addRow("remove %d", position) << false << position;
    }
}

void TestCellStoreMoves::movesKeepPartialRowsWhole()
{
    QFETCH(bool, insert);
    QFETCH(int, position);

    // Rows with texts in the number columns only, in the other columns only,
    // in all, and empty; rows 6 and 7 retained.
    const int masks[] = {0x3F, 0x03, 0x3C, 0x3F, 0x00, 0x21, 0x3F, 0x02};
    CellStore store;
    store.setRowCount(8);
    QList<CellStore::Row> expected;
    for (int r = 0; r < 8; ++r) {
        store.setRow(r, rowOf(QStringLiteral("r%1.").arg(r), masks[r]));
        expected << rowOf(QStringLiteral("r%1.").arg(r), masks[r]);
    }
    // Shrinking to six rows keeps rows 6 and 7 as retained rows.
    store.setRowCount(6);

    if (insert) {
        store.insertRow(position);
        // The first retained row is taken by the row pushed past the old end.
        expected.insert(position, CellStore::Row{});
        // For an insertion at 2 the expected rows are r0 r1 empty r2 r3 r4 r5 r7: r6 is lost and
        // r7 stays in place.
        expected.removeAt(7);
        QCOMPARE(store.rowCount(), 7);
    } else {
        // For a removal at 2 the expected rows are r0 r1 r3 r4 r5 empty r6 r7: the live rows close
        // up, the freed row 5 is empty, and the retained rows keep their places.
        store.removeRow(position);
        expected.removeAt(position);
        expected.insert(5, CellStore::Row{});
        QCOMPARE(store.rowCount(), 5);
    }
    store.setRowCount(8);
    QCOMPARE(rowsOf(store, 8), expected);
}

void TestCellStoreMoves::assignFromCopiesPartialRows()
{
    CellStore source;
    source.setRowCount(5);
    source.setRow(1, rowOf(QStringLiteral("a"), 0x03));
    source.setRow(2, rowOf(QStringLiteral("b"), 0x30));
    source.setRow(3, rowOf(QStringLiteral("c"), 0x3F));
    CellStore copy;
    copy.setRowCount(9);
    copy.setRow(7, rowOf(QStringLiteral("old"), 0x3F));

    copy.assignFrom(source);
    // Changing the source after the assignment must not show in the copy, as the row 3 comparison
    // below checks.
    source.setCell(ColString, 3, QStringLiteral("changed"));

    QCOMPARE(copy.rowCount(), 5);
    QCOMPARE(copy.row(1), rowOf(QStringLiteral("a"), 0x03));
    QCOMPARE(copy.row(2), rowOf(QStringLiteral("b"), 0x30));
    QCOMPARE(copy.row(3), rowOf(QStringLiteral("c"), 0x3F));
    copy.setRowCount(9);
    // The assignment drops the copy's own retained rows, so regrowing shows row 7 empty.
    QCOMPARE(copy.row(7), CellStore::Row{});
}

QTEST_GUILESS_MAIN(TestCellStoreMoves)
#include "test_cellstore_moves.moc"
