#include "CellText.h"
#include "RowOperations.h"

#include <QtTest>

#include <vector>

namespace {

using Rows = std::vector<CellStore::Row>;

// Grid rows from Nro texts: a non-empty text makes a head row with that Nro
// and, where it reads as a number, the Item form of the number less one; an
// empty text makes a part row. Every row gets letters of its own.
Rows rowsOf(const QStringList &nros)
{
    Rows rows;
    rows.push_back({"Nro", "Item", "Full", "Word", "Font", "Word String"});
    for (int i = 0; i < nros.size(); ++i) {
        const QString &nro = nros.at(i);
        const QString letters = QStringLiteral("L%1").arg(i + 1);
        if (nro.isEmpty()) {
            rows.push_back({"", "", "", "0x02", "0x01", letters});
            continue;
        }
        // "7|0001": Nro 7 with an Item text of its own.
        const int bar = nro.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            rows.push_back({nro.left(bar), nro.mid(bar + 1), "0x02", "0x02", "0x00", letters});
            continue;
        }
        // Numbers wrap like the 32-bit cells.
        qint32 number = 0;
        const QString item = CellText::readNumber(nro, &number)
                ? CellText::itemForm(qint32(quint32(number) - 1))
                : QStringLiteral("?");
        rows.push_back({nro, item, "0x02", "0x02", "0x00", letters});
    }
    return rows;
}

CellStore storeOf(const Rows &rows)
{
    CellStore store;
    store.setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        store.setRow(r, rows[size_t(r)]);
    return store;
}

Rows rowsIn(const CellStore &store)
{
    Rows rows;
    for (int r = 0; r < store.rowCount(); ++r)
        rows.push_back(store.row(r));
    return rows;
}

QString show(const Rows &rows)
{
    QStringList lines;
    for (const CellStore::Row &row : rows)
        lines << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

// The operations as defined: rows move one at a time, each moved head row
// renumbered, and a Nro that is no number stops the move where it is.
// Returns false when it stopped.
bool renumbered(CellStore::Row &row, int delta)
{
    if (row[ColNro].isEmpty())
        return true;
    qint32 value = 0;
    if (!CellText::readNumber(row[ColNro], &value))
        return false;
    const qint32 number = qint32(quint32(value) + quint32(delta));
    row[ColNro] = CellText::decimalForm(number);
    row[ColItem] = CellText::itemForm(qint32(quint32(number) - 1));
    return true;
}

bool insertedOneByOne(Rows &rows, int position, bool renumber)
{
    const int n = int(rows.size());
    rows.push_back({});
    for (int t = n; t >= position + 1; --t) {
        rows[size_t(t)] = rows[size_t(t - 1)];
        if (renumber && !renumbered(rows[size_t(t)], 1))
            return false;
    }
    for (int c = renumber ? ColFull : ColNro; c < GridColumnCount; ++c)
        rows[size_t(position)][size_t(c)].clear();
    rows[size_t(position)][ColFont] = QStringLiteral("0x00");
    return true;
}

bool deletedOneByOne(Rows &rows, int position, bool renumber)
{
    const int n = int(rows.size());
    for (int t = position; t <= n - 2; ++t) {
        rows[size_t(t)] = rows[size_t(t + 1)];
        if (renumber && !renumbered(rows[size_t(t)], -1))
            return false;
    }
    rows.pop_back();
    return true;
}

// Rows 1..7: words 1 to 5, word 2 with three parts.
const QStringList kWords{"1", "2", "", "", "3", "4", "5"};

} // namespace

class TestRowOperations : public QObject
{
    Q_OBJECT

private slots:
    void moveMatchesRowByRow_data();
    void moveMatchesRowByRow();
    void deleteRowsMatchesOneByOne_data();
    void deleteRowsMatchesOneByOne();
    void outsideTheRowsNothingHappens_data();
    void outsideTheRowsNothingHappens();
    void retainedRowsAreDropped_data();
    void retainedRowsAreDropped();
    void malformedNumberStopsTheMove_data();
    void malformedNumberStopsTheMove();
    void holdsPlainNumber_data();
    void holdsPlainNumber();
};

void TestRowOperations::moveMatchesRowByRow_data()
{
    QTest::addColumn<QStringList>("nros");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("renumber");

    for (bool insert : {true, false}) {
        const char *op = insert ? "insert" : "delete";
        for (bool renumber : {true, false}) {
            const char *how = renumber ? "renumbered" : "plain";
            for (int position : {1, 2, 3, 5, 7}) {
                QTest::addRow("%s %s at %d", op, how, position)
                        << kWords << insert << position << renumber;
            }
        }
        // Numbers in other forms read as numbers; renumbered, they take the
        // decimal form.
        QTest::addRow("%s over other number forms", op)
                << QStringList{"1", "0x02", "", " 3", "+4", "$5"} << insert << 1 << true;
        // Decimal texts at the edges of the plain form: a leading zero,
        // nine and ten digits, zero itself.
        QTest::addRow("%s over decimal forms", op)
                << QStringList{"05", "999999999", "", "1000000000", "0", "7"} << insert << 1 << true;
        // Numbers wrap like the 32-bit cells.
        QTest::addRow("%s over the largest numbers", op)
                << QStringList{"2147483646", "2147483647", "-2147483648"} << insert << 1 << true;
        // Numbers one after another, their digits carrying over into one
        // more (decimal 9 to 10, 99 to 100; Item FFFF to 10000), with gaps.
        QTest::addRow("%s over carried digits", op)
                << QStringList{"8", "9", "10", "", "99", "100", "101", "65535", "65536",
                               "65537", "65539", "65540"}
                << insert << 1 << true;
        // In a run of numbers, an Item that is not the number's own, and
        // one in lower case.
        QTest::addRow("%s over odd Item texts in a run", op)
                << QStringList{"1", "2|0000", "3", "4|0003 ", "5", "11|000a", "12"} << insert << 1
                << true;
        // Words out of order and twice: each head row moves by one.
        QTest::addRow("%s over disordered words", op)
                << QStringList{"3", "1", "", "1", "7"} << insert << 2 << true;
    }
    QTest::newRow("insert below the last row") << kWords << true << 8 << true;
    QTest::newRow("insert below the last row, plain") << kWords << true << 8 << false;
    QTest::newRow("insert into header only") << QStringList{} << true << 1 << true;
}

void TestRowOperations::moveMatchesRowByRow()
{
    QFETCH(QStringList, nros);
    QFETCH(bool, insert);
    QFETCH(int, position);
    QFETCH(bool, renumber);

    Rows expected = rowsOf(nros);
    CellStore store = storeOf(expected);
    QVERIFY(insert ? insertedOneByOne(expected, position, renumber)
                   : deletedOneByOne(expected, position, renumber));

    const bool done = insert ? RowOperations::insertRow(store, position, renumber)
                             : RowOperations::deleteRow(store, position, renumber);
    QVERIFY(done);
    const Rows after = rowsIn(store);
    QVERIFY2(after == expected, qPrintable(show(after) + "\n--- expected\n" + show(expected)));
}

namespace {

// Counts the removals a store tells of.
class RemovalCounter : public CellStoreObserver
{
public:
    void cellsChanged(int, int, int, int) override {}
    void rowsAboutToBeInserted(int, int) override {}
    void rowsInserted(int, int) override {}
    void rowsAboutToBeRemoved(int, int) override {}
    void rowsRemoved(int first, int last) override { ranges.push_back({first, last}); }
    std::vector<std::pair<int, int>> ranges;
};

} // namespace

void TestRowOperations::deleteRowsMatchesOneByOne_data()
{
    QTest::addColumn<QStringList>("nros");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("renumber");
    QTest::addColumn<bool>("oneRange");

    QTest::newRow("word of three parts") << kWords << 2 << 3 << true << true;
    QTest::newRow("word of three parts, plain") << kWords << 2 << 3 << false << true;
    QTest::newRow("first word") << kWords << 1 << 1 << true << true;
    QTest::newRow("last word") << kWords << 7 << 1 << true << true;
    QTest::newRow("rows up to the last") << kWords << 5 << 3 << true << true;
    // Odd texts below are listed by their rows before the move.
    QTest::newRow("odd texts below")
            << QStringList{"1", "", "2|0000", "3", "05", "", "6"} << 1 << 2 << true << true;
    // Rows that leave the header alone go one at a time.
    QTest::newRow("every row") << kWords << 1 << 7 << true << false;
}

void TestRowOperations::deleteRowsMatchesOneByOne()
{
    QFETCH(QStringList, nros);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, renumber);
    QFETCH(bool, oneRange);

    // The same deletions one at a time: the rows below the first, then the
    // first, with the odd texts listed at the rows they had before.
    CellStore oneByOne = storeOf(rowsOf(nros));
    RowOperations::NumberTextsList expectedOdd;
    for (int i = 1; i < count; ++i)
        QVERIFY(RowOperations::deleteRow(oneByOne, row + 1, false));
    QVERIFY(RowOperations::deleteRow(oneByOne, row, renumber, &expectedOdd));
    for (RowOperations::NumberTexts &texts : expectedOdd)
        texts.row += count - 1;

    CellStore store = storeOf(rowsOf(nros));
    RemovalCounter counter;
    store.setObserver(&counter);
    RowOperations::NumberTextsList odd;
    QVERIFY(RowOperations::deleteRows(store, row, count, renumber, &odd));
    store.setObserver(nullptr);
    const Rows after = rowsIn(store);
    const Rows expected = rowsIn(oneByOne);
    QVERIFY2(after == expected, qPrintable(show(after) + "\n--- expected\n" + show(expected)));
    QCOMPARE(odd.size(), expectedOdd.size());
    for (size_t i = 0; i < odd.size(); ++i) {
        QCOMPARE(odd[i].row, expectedOdd[i].row);
        QCOMPARE(odd[i].nro, expectedOdd[i].nro);
        QCOMPARE(odd[i].item, expectedOdd[i].item);
    }
    if (oneRange)
        QCOMPARE(counter.ranges, (std::vector<std::pair<int, int>>{{row, row + count - 1}}));
    else
        QCOMPARE(int(counter.ranges.size()), count);
    // Outside the rows nothing happens.
    QVERIFY(!RowOperations::deleteRows(store, 0, 1, renumber));
    QVERIFY(!RowOperations::deleteRows(store, 1, store.rowCount(), renumber));
    QVERIFY(!RowOperations::deleteRows(store, 1, 0, renumber));
    QVERIFY(rowsIn(store) == expected);
}

void TestRowOperations::outsideTheRowsNothingHappens_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("position");
    QTest::newRow("insert at the header") << true << 0;
    QTest::newRow("insert two below the end") << true << 9;
    QTest::newRow("delete the header") << false << 0;
    QTest::newRow("delete below the end") << false << 8;
    QTest::newRow("delete negative") << false << -3;
}

void TestRowOperations::outsideTheRowsNothingHappens()
{
    QFETCH(bool, insert);
    QFETCH(int, position);
    const Rows rows = rowsOf(kWords);
    CellStore store = storeOf(rows);
    store.setCell(ColNro, 10, QStringLiteral("retained"));

    const bool done = insert ? RowOperations::insertRow(store, position, true)
                             : RowOperations::deleteRow(store, position, true);
    QVERIFY(!done);
    QVERIFY(rowsIn(store) == rows);
    // Not even the retained rows are dropped.
    store.setRowCount(11);
    QCOMPARE(store.cell(ColNro, 10), QStringLiteral("retained"));
}

void TestRowOperations::retainedRowsAreDropped_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("renumber");
    QTest::newRow("insert") << true << false;
    QTest::newRow("insert renumbered") << true << true;
    QTest::newRow("delete") << false << false;
    QTest::newRow("delete renumbered") << false << true;
}

void TestRowOperations::retainedRowsAreDropped()
{
    // Words cut off the end carry the numbers they had then; once rows move,
    // raising the count must not bring them back.
    QFETCH(bool, insert);
    QFETCH(bool, renumber);
    CellStore store = storeOf(rowsOf(kWords + QStringList{"6", "7"}));
    store.setRowCount(8);
    const int count = insert ? 9 : 7;

    QVERIFY(insert ? RowOperations::insertRow(store, 2, renumber)
                   : RowOperations::deleteRow(store, 2, renumber));
    QCOMPARE(store.rowCount(), count);
    store.setRowCount(12);
    for (int r = count; r < 12; ++r)
        QVERIFY2(store.row(r) == CellStore::Row{}, qPrintable(QString::number(r)));
}

void TestRowOperations::malformedNumberStopsTheMove_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("position");
    QTest::newRow("insert above it") << true << 2;
    QTest::newRow("insert right above it") << true << 5;
    QTest::newRow("delete above it") << false << 1;
    QTest::newRow("delete right above it") << false << 4;
}

void TestRowOperations::malformedNumberStopsTheMove()
{
    QFETCH(bool, insert);
    QFETCH(int, position);
    Rows expected = rowsOf({"1", "2", "", "3", "4a", "5", "", "6"});
    CellStore store = storeOf(expected);
    QVERIFY(!(insert ? insertedOneByOne(expected, position, true)
                     : deletedOneByOne(expected, position, true)));

    QString message;
    try {
        if (insert)
            RowOperations::insertRow(store, position, true);
        else
            RowOperations::deleteRow(store, position, true);
    } catch (const RowOperations::ItemNumbersError &error) {
        message = QString::fromUtf8(error.what());
        QCOMPARE(error.text(), QStringLiteral("Error in item numbers !"));
    }
    QCOMPARE(message, QStringLiteral("Error in item numbers !"));
    const Rows after = rowsIn(store);
    QVERIFY2(after == expected, qPrintable(show(after) + "\n--- expected\n" + show(expected)));
}

void TestRowOperations::holdsPlainNumber_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("plain");
    QTest::newRow("decimal") << "5" << "0004" << true;
    QTest::newRow("zero") << "0" << "FFFFFFFF" << true;
    QTest::newRow("negative") << "-2" << "FFFFFFFD" << true;
    QTest::newRow("long item") << "70000" << "1116F" << true;
    QTest::newRow("short item") << "5" << "4" << false;
    QTest::newRow("lower-case item") << "11" << "000a" << false;
    QTest::newRow("item of another number") << "5" << "0005" << false;
    QTest::newRow("leading zero") << "05" << "0004" << false;
    QTest::newRow("leading blank") << " 5" << "0004" << false;
    QTest::newRow("plus sign") << "+5" << "0004" << false;
    QTest::newRow("hex") << "0x05" << "0004" << false;
    QTest::newRow("no number") << "5a" << "0004" << false;
    QTest::newRow("part row") << "" << "" << false;
}

void TestRowOperations::holdsPlainNumber()
{
    QFETCH(QString, nro);
    QFETCH(QString, item);
    QFETCH(bool, plain);
    CellStore store;
    store.setRowCount(3);
    store.setCell(ColNro, 2, nro);
    store.setCell(ColItem, 2, item);
    QCOMPARE(RowOperations::holdsPlainNumber(store, 2), plain);
}

QTEST_GUILESS_MAIN(TestRowOperations)
#include "test_rowoperations.moc"
