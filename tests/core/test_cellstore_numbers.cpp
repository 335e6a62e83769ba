// The plain numbers a cell store keeps for its rows' Nro and Item texts.
#include "CellStore.h"
#include "CellText.h"

#include <QtTest>

// The class has the name the store befriends: these tests reach its
// numbering's private parts.
class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    void plainNumberFollowsTexts();
    void plainNumberOfSharedColumns();
    void shiftedNumbersAcrossBlocks();
};

namespace {

// Every live row's kept number against its Nro and Item texts read anew.
bool plainNumbersAgree(const CellStore &store, QString *where)
{
    for (int row = 0; row < store.rowCount(); ++row) {
        qint32 kept = 0;
        qint32 read = 0;
        const bool keptPlain = store.plainNumber(row, &kept);
        const bool readPlain =
                CellText::isPlainNumber(store.cellView(ColNro, row), store.cellView(ColItem, row), &read);
        if (keptPlain != readPlain || (readPlain && kept != read)) {
            *where = QStringLiteral("row %1: \"%2\" \"%3\" kept %4 %5")
                             .arg(row)
                             .arg(store.cell(ColNro, row), store.cell(ColItem, row))
                             .arg(keptPlain)
                             .arg(kept);
            return false;
        }
    }
    return true;
}

// The stored rows below the header, retained ones among them, whose Nro is
// not the plain form of a number: counted afresh.
int countOddHeads(const CellStore &store)
{
    CellStore copy = store;
    copy.setRowCount(copy.rowCount() + 64);
    int odd = 0;
    for (int row = 1; row < copy.rowCount(); ++row) {
        qint32 number = 0;
        odd += int(!copy.cellView(ColNro, row).isEmpty() && !copy.plainNumber(row, &number));
    }
    return odd;
}

} // namespace

void TestCellStore::plainNumberFollowsTexts()
{
    // Every way a store's rows change, at random, with texts that are the
    // plain forms of a number, nearly so, or no number at all; the kept
    // numbers are checked after each step.
    QRandomGenerator random(20261216);
    const auto numberText = [&](int column) {
        const qint32 n = qint32(random.bounded(-3, 40));
        switch (random.bounded(5)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("0%1").arg(n);  // a number, not its plain form
        default:
            return column == ColNro ? CellText::decimalForm(n) : CellText::itemForm(n - 1);
        }
    };
    CellStore store;
    CellStore other;
    CellStore::RetainedRows retained;
    store.setRowCount(12);
    for (int step = 0; step < 4000; ++step) {
        const int rows = store.rowCount();
        const int a = random.bounded(1, std::max(rows, 2));
        const int b = random.bounded(1, std::max(rows, 2));
        const int kind = random.bounded(16);
        std::vector<CellStore::Row> before;
        switch (kind) {
        case 0:
        case 1: {
            const int column = random.bounded(2) ? ColNro : ColItem;
            store.setCell(column, random.bounded(rows + 2), numberText(column));
            break;
        }
        case 2: {
            // A word's own texts, or the texts of a Full cell alone.
            const qint32 n = qint32(random.bounded(1, 30));
            store.setRow(a, CellStore::Row{CellText::decimalForm(n), CellText::itemForm(n - 1), "0x01",
                                           "0x01", "0x00", "a"});
            break;
        }
        case 3:
            store.setCell(random.bounded(ColFull, GridColumnCount), a, QStringLiteral("0x%1").arg(step % 7));
            break;
        case 4:
            store.swapCells(a, b, random.bounded(GridColumnCount), random.bounded(GridColumnCount));
            break;
        case 5: {
            CellStore::NumberPass pass(store);
            pass.exchange(a, b);
            break;
        }
        case 6:
            store.insertRow(a);
            break;
        case 7:
            store.removeRows(a, random.bounded(1, 4));
            break;
        case 8:
            store.setRowCount(std::clamp(rows + random.bounded(-3, 4), 1, 20));
            break;
        case 9:
            retained = store.takeRetainedRows();
            break;
        case 10:
            store.restoreRetainedRows(std::move(retained));
            break;
        case 11:
            other.assignFrom(store);
            other.setCell(ColNro, 1, numberText(ColNro));
            store.assignFrom(other);
            break;
        case 12:
            store.takeRows(other);
            break;
        case 13:
            if (random.bounded(10) == 0)
                store.clearBelowHeader();
            break;
        case 14:
            store.copyRow(a, b);
            break;
        case 15:
            for (int row = 0; row < rows; ++row)
                before.push_back(store.row(row));
            store.shiftPlainNumbers(a, b % 2 ? 1 : -1);
            break;
        }
        // A shift renumbers the plain rows from its row on and changes
        // nothing else.
        for (int row = 0; row < int(before.size()); ++row) {
            CellStore::Row expected = before[size_t(row)];
            qint32 number = 0;
            if (row >= a && CellText::isPlainNumber(expected[ColNro], expected[ColItem], &number)) {
                number += b % 2 ? 1 : -1;
                expected[ColNro] = CellText::decimalForm(number);
                expected[ColItem] = CellText::itemForm(number - 1);
            }
            if (store.row(row) != expected)
                QFAIL(qPrintable(QStringLiteral("step %1: row %2 after a shift from %3").arg(step).arg(row).arg(a)));
        }
        QString where;
        if (!plainNumbersAgree(store, &where))
            QFAIL(qPrintable(QStringLiteral("step %1 (kind %2): %3").arg(step).arg(kind).arg(where)));
        if (!plainNumbersAgree(other, &where))
            QFAIL(qPrintable(QStringLiteral("step %1 (kind %2), other store: %3").arg(step).arg(kind).arg(where)));
        // The counts of head rows and odd ones are kept, not counted: they
        // must agree too.
        for (const CellStore *s : {&store, &other}) {
            if (s->oddHeadRowCount() != countOddHeads(*s))
                QFAIL(qPrintable(QStringLiteral("step %1 (kind %2): %3 odd head rows kept, %4 counted")
                                         .arg(step).arg(kind).arg(s->oddHeadRowCount()).arg(countOddHeads(*s))));
            if (s->headRowCount() != int(s->headRows().size()))
                QFAIL(qPrintable(QStringLiteral("step %1 (kind %2): %3 head rows counted, %4 found")
                                         .arg(step).arg(kind).arg(s->headRowCount()).arg(s->headRows().size())));
        }
    }
}

void TestCellStore::plainNumberOfSharedColumns()
{
    // The loader's words, a copy sharing their columns, then a number
    // written in one of the two.
    CellStore store;
    store.reserveForLoad(4, 2, 4);
    store.setRowCount(4);
    store.setLoadedHead(1, 1, 1);
    store.setLoadedHead(3, 2, 1);
    CellStore copy;
    copy.assignFrom(store);
    QVERIFY(copy.sharesTextsWith(store));
    copy.setCell(ColItem, 3, QStringLiteral("1"));
    qint32 number = 0;
    QVERIFY(store.plainNumber(3, &number));
    QCOMPARE(number, 2);
    QVERIFY(!copy.plainNumber(3, &number));
    QVERIFY(copy.plainNumber(1, &number));
    QCOMPARE(number, 1);
    QVERIFY(!store.plainNumber(2, &number));
    QVERIFY(!store.plainNumber(0, &number));  // the header row
    QVERIFY(!store.plainNumber(4, &number));  // past the end
}

void TestCellStore::shiftedNumbersAcrossBlocks()
{
    // Two stores of many blocks of rows, changed alike, except that one
    // renumbers by shifting its plain numbers and the other by writing the
    // texts of each row: each must show what the other does, and so must a
    // copy of either.
    QRandomGenerator random(20261218);
    CellStore shifted;
    shifted.setRowCount(30000);
    int number = 0;
    for (int row = 1; row < 30000; row += 1 + int(random.bounded(3)))
        shifted.setRow(row, CellStore::Row{CellText::decimalForm(++number), CellText::itemForm(number - 1),
                                           "0x01", "0x01", "0x00", "a"});
    CellStore written = shifted;
    CellStore copy;
    for (int step = 0; step < 300; ++step) {
        const int rows = shifted.rowCount();
        const int row = 1 + int(random.bounded(rows - 1));
        const int other = 1 + int(random.bounded(rows - 1));
        const int kind = int(random.bounded(10));
        const int count = 1 + int(random.bounded(3));
        const int cut = 1 + int(random.bounded(20000));
        for (CellStore *store : {&shifted, &written}) {
            switch (kind) {
            case 0:
            case 1:
                if (store == &shifted) {
                    store->shiftPlainNumbers(row, kind == 0 ? 1 : -1);
                } else {
                    for (int r = row; r < rows; ++r) {
                        qint32 n = 0;
                        if (store->plainNumber(r, &n)) {
                            n += kind == 0 ? 1 : -1;
                            store->setCell(ColNro, r, CellText::decimalForm(n));
                            store->setCell(ColItem, r, CellText::itemForm(n - 1));
                        }
                    }
                }
                break;
            case 2:
                store->insertRow(row);
                store->setRow(row, CellStore::Row{CellText::decimalForm(row), CellText::itemForm(row - 1)});
                break;
            case 3:
                store->removeRows(row, count);
                break;
            case 4: {
                CellStore::NumberPass pass(*store);
                pass.exchange(row, other);
                break;
            }
            case 5: {
                std::vector<int> heads;
                store->appendHeadRows(std::min(row, other), std::max(row, other) + 1, &heads);
                CellStore::NumberPass pass(*store);
                pass.passAlong(heads.data(), heads.size(), count == 2);
                break;
            }
            case 6:
                store->swapCells(row, other, ColNro, ColItem);
                break;
            case 7:
                store->setCell(ColItem, row, QStringLiteral("odd"));
                break;
            case 8:
                store->setRowCount(rows - cut);
                if (store == &shifted) {
                    // Copied with rows retained in use: the texts are laid
                    // out afresh.
                    copy.assignFrom(shifted);
                    for (int r = 1; r < copy.rowCount(); ++r) {
                        if (copy.row(r) != shifted.row(r))
                            QFAIL(qPrintable(QStringLiteral("step %1: row %2 copied").arg(step).arg(r)));
                    }
                }
                store->setRowCount(rows);
                break;
            case 9: {
                store->setRowCount(rows - cut);
                CellStore::RetainedRows taken = store->takeRetainedRows();
                store->restoreRetainedRows(std::move(taken));
                store->setRowCount(rows);
                break;
            }
            }
        }
        if (step % 10 == 0) {
            copy.assignFrom(shifted);
            copy.setCell(ColNro, 1, QStringLiteral("1"));
        }
        for (int r = 0; r < shifted.rowCount(); ++r) {
            qint32 a = 0;
            qint32 b = 0;
            if (shifted.cellView(ColNro, r) != written.cellView(ColNro, r)
                || shifted.cellView(ColItem, r) != written.cellView(ColItem, r)
                || shifted.plainNumber(r, &a) != written.plainNumber(r, &b) || a != b)
                QFAIL(qPrintable(QStringLiteral("step %1 (kind %2): row %3 shows %4 %5, written %6 %7")
                                         .arg(step).arg(kind).arg(r)
                                         .arg(shifted.cell(ColNro, r), shifted.cell(ColItem, r),
                                              written.cell(ColNro, r), written.cell(ColItem, r))));
            if (r > 1 && step % 10 == 0 && copy.cellView(ColNro, r) != shifted.cellView(ColNro, r))
                QFAIL(qPrintable(QStringLiteral("step %1: the copy's row %2").arg(step).arg(r)));
        }
        QCOMPARE(shifted.oddHeadRowCount(), written.oddHeadRowCount());
        QCOMPARE(shifted.oddHeadRowCount(), countOddHeads(shifted));
    }
}

QTEST_GUILESS_MAIN(TestCellStore)
#include "test_cellstore_numbers.moc"
