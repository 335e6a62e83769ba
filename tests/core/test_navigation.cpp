/*
 * Checks the word navigation queries on small grids built from "Nro|Word" strings: getItemRow
 * finds the head row carrying a number, getRowNumber and getFullRow give the number and head row
 * of the word a row lies in, getFullLength sums Word cells from a row down, and countWords and
 * checkWordOrder count heads and report a misnumbered one. Table-driven cases pin each answer,
 * with 0 for nothing found and -1 for a number past the last word's. ItemRowIndex and
 * ItemRowLookup must answer as getItemRow does, on random grids and after each listed store
 * change, and numberingRevision must stay put when only other columns change.
 */
#include "CellText.h"
#include "WordNavigation.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <limits>

using namespace WordNavigation;

namespace {

// One grid row as "Nro|Word" ("" for empty cells); the other cells do not
// take part in navigation and stay empty, except a letter text where Word
// is set, so the rows look like real part rows.
CellStore makeGrid(const QStringList &rows, int rowCount, const QString &header = QStringLiteral("Nro"))
{
    CellStore store;
    store.setRowCount(rowCount);
    const QStringList titles{ header, "Item", "Full", "Word", "Font", "Word String" };
    // Row 0 holds the column titles; the "header only" case relies on "Nro" reading as no number,
    // and "numeric header" passes "7" instead.
    for (int c = 0; c < GridColumnCount; ++c)
        store.setCell(c, 0, titles[c]);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char('|'));
        // Grid row i + 1 comes from rows[i]; QStringList::value gives an empty string for a
        // missing part, so "1" alone leaves Word empty.
        store.setCell(ColNro, i + 1, cells.value(0));
        store.setCell(ColWord, i + 1, cells.value(1));
        // Only rows with a Word text get a String text, so blank rows stay fully blank.
        if (!cells.value(1).isEmpty())
            store.setCell(ColString, i + 1, QStringLiteral("text"));
    }
    return store;
}

CellStore gridNamed(const QString &name)
{
    // Words 1 to 3 in rows 1 to 5, blank rows 6 to 10.
    if (name == "standard")
        return makeGrid({ "1|0x02", "|0x02", "2|0x03", "3|0x03", "|0x05" }, 11);
    if (name == "empty")
        return makeGrid({}, 11);
    if (name == "header only")
        return makeGrid({}, 1);
    // Parts 3, 5, 2 followed by blank rows.
    if (name == "blank after")
        return makeGrid({ "1|0x03", "|0x05", "|0x02" }, 11);
    if (name == "lengths")
        return makeGrid({
                            "1|0x03", "|0x05", "|0x02",  // rows 1-3: 10
                            "2|", "|0x04",               // rows 4-5: empty head ends at once
                            "3|0x01", "|7", "|0x02",     // rows 6-8: decimal 7 counts
                            "4|0x02", "|ab", "|0x05",    // rows 9-11: letters end the sum
                            "5|0x03", "|0x04",           // rows 12-13: last row of the grid
                        },
                        14);
    if (name == "duplicates")
        return makeGrid({ "1|0x01", "5|0x01", "|0x01", "5|0x01", "6|0x01" }, 7);
    if (name == "last not number")
        return makeGrid({ "1|0x01", "2|0x01", "abc|0x01" }, 5);
    if (name == "non-number inside")
        return makeGrid({ "1|0x01", "zz|0x01", "3|0x01" }, 4);
    if (name == "hex numbers")
        return makeGrid({ "1|0x01", "0x02|0x01", "$3|0x01", " 4|0x01" }, 5);
    if (name == "negative number")
        return makeGrid({ "-2|0x01", "1|0x01" }, 3);
    if (name == "numeric header")
        return makeGrid({}, 6, QStringLiteral("7"));
    if (name == "out of order")
        return makeGrid({ "1|0x01", "3|0x01", "2|0x01", "4|0x01" }, 5);
    if (name == "last smaller")
        return makeGrid({ "3|0x01", "1|0x01", "2|0x01" }, 4);
    qFatal("unknown grid %s", qPrintable(name));
    return CellStore();
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void navigation_data();
    void navigation();
    void wordCountAndOrder_data();
    void wordCountAndOrder();
    void itemRowIndexMatchesSearchOnRandomGrids();
    void itemRowIndexIsASnapshot();
    void itemRowLookupFollowsEveryChange();
};

void TestNavigation::wordCountAndOrder_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("misnumberedRow");
    QTest::addColumn<int>("headsBefore");  // head rows listed before it

    QTest::newRow("standard") << "standard" << 3 << 0 << 3;
    QTest::newRow("empty") << "empty" << 0 << 0 << 0;
    QTest::newRow("header only") << "header only" << 0 << 0 << 0;
    QTest::newRow("five words") << "lengths" << 5 << 0 << 5;
    // Row 2 carries 5 where 2 is due, so only row 1 is listed; the four heads are rows 1, 2, 4 and
    // 5.
    QTest::newRow("a number twice, then a gap") << "duplicates" << 4 << 2 << 1;
    // "abc" in row 3 counts as a head but is no number, so rows 1 and 2 are listed before it.
    QTest::newRow("last not a number") << "last not number" << 3 << 3 << 2;
    QTest::newRow("not a number inside") << "non-number inside" << 3 << 2 << 1;
}

void TestNavigation::wordCountAndOrder()
{
    QFETCH(QString, grid);
    QFETCH(int, words);
    QFETCH(int, misnumberedRow);
    QFETCH(int, headsBefore);
    const CellStore store = gridNamed(grid);
    QCOMPARE(countWords(store), words);
    const WordOrder order = checkWordOrder(store);
    QCOMPARE(order.misnumberedRow, misnumberedRow);
    QCOMPARE(int(order.heads.size()), headsBefore);
    // A well-numbered grid lists the rows a search by number finds.
    if (misnumberedRow == 0) {
        // For heads in order, heads[k] is the row of number k + 1; "standard" gives rows 1, 3 and
        // 4 for numbers 1, 2 and 3.
        for (size_t k = 0; k < order.heads.size(); ++k)
            QCOMPARE(getItemRow(store, int(k) + 1), order.heads[k]);
    }
}

void TestNavigation::navigation_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("expected");

    // Adds one case named like "standard: item(3)", so a failure names its grid, query and
    // argument.
    auto row = [](const char *grid, const char *op, int argument, int expected) {
        QTest::addRow("%s: %s(%d)", grid, op, argument)
            << QString::fromLatin1(grid) << QString::fromLatin1(op) << argument << expected;
    };
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();

    // In "standard" the heads are rows 1, 3 and 4 with numbers 1 to 3, so item(3) is row 4 and
    // item(4), past the last number, is -1.
    row("standard", "item", 3, 4);
    row("standard", "item", 4, -1);
    row("standard", "item", 0, 0);
    row("standard", "item", 1, 1);
    row("standard", "item", 2, 3);
    // Numbers below 1 find nothing (0) here, down to the smallest int, while intMax, above 3,
    // gives -1.
    row("standard", "item", -1, 0);
    row("standard", "item", intMax, -1);
    row("standard", "item", intMin, 0);
    row("standard", "rowNumber", 9, 3);
    row("standard", "rowNumber", 0, 0);
    row("standard", "rowNumber", 2, 1);
    row("standard", "rowNumber", 3, 2);
    row("standard", "rowNumber", 10, 3);
    row("standard", "rowNumber", 11, 0);  // outside the grid
    row("standard", "rowNumber", -1, 0);
    // fullRow gives the head row of the word a row lies in: rows 5 and 9 both lead back to row 4.
    row("standard", "fullRow", 9, 4);
    row("standard", "fullRow", 0, 0);
    row("standard", "fullRow", 1, 1);
    row("standard", "fullRow", 2, 1);
    row("standard", "fullRow", 5, 4);
    row("standard", "fullRow", 11, 0);
    // fullLength adds the Word values from the given row down until a head, a blank row, a
    // non-number or the grid's end: rows 1 and 2 give 0x02 + 0x02 = 4, rows 4 and 5 give 0x03 +
    // 0x05 = 8.
    row("standard", "fullLength", 1, 4);
    row("standard", "fullLength", 3, 3);
    row("standard", "fullLength", 4, 8);
    row("standard", "fullLength", 6, 0);  // blank row
    row("standard", "fullLength", 11, 0);

    row("empty", "item", 1, 0);
    row("empty", "item", 5, 0);
    row("empty", "item", 0, 0);
    row("empty", "item", -1, 0);
    row("empty", "rowNumber", 1, 0);
    row("empty", "rowNumber", 10, 0);
    row("empty", "fullRow", 1, 0);
    row("empty", "fullRow", 10, 0);
    row("empty", "fullLength", 1, 0);
    row("header only", "item", 1, 0);
    row("header only", "rowNumber", 0, 0);
    row("header only", "fullRow", 0, 0);
    row("header only", "fullLength", 0, 0);  // "Word" is no number

    // Rows 1 to 3 give 3 + 5 + 2 = 10, and the blank row 4 ends the sum.
    row("blank after", "fullLength", 1, 10);
    row("blank after", "item", 1, 1);
    row("blank after", "rowNumber", 10, 1);
    row("lengths", "fullLength", 1, 10);
    row("lengths", "fullLength", 2, 7);     // starts anywhere, Nro of the start unread
    row("lengths", "fullLength", 4, 0);     // empty Word cell, part rows follow
    row("lengths", "fullLength", 6, 10);    // 1 + 7 + 2
    row("lengths", "fullLength", 9, 2);     // "ab" ends the sum
    row("lengths", "fullLength", 12, 7);    // stops at the grid's last row
    row("lengths", "fullLength", 13, 4);

    // Rows 2 and 4 both carry 5 and the one further down, row 4, is found; 2 appears nowhere and
    // gives 0.
    row("duplicates", "item", 5, 4);        // the lower of the two
    row("duplicates", "item", 6, 5);
    row("duplicates", "item", 7, -1);
    row("duplicates", "item", 1, 1);
    row("duplicates", "item", 2, 0);        // missing
    row("duplicates", "rowNumber", 3, 5);
    row("duplicates", "fullRow", 3, 2);
    row("duplicates", "fullRow", 6, 5);

    // With the last word's Nro not a number, item finds nothing for 1, 2 or 5, even though rows 1
    // and 2 carry 1 and 2.
    row("last not number", "item", 1, 0);
    row("last not number", "item", 2, 0);
    row("last not number", "item", 5, 0);
    row("last not number", "rowNumber", 4, 0);
    row("last not number", "fullRow", 4, 3);  // the Nro text is not read

    row("non-number inside", "item", 1, 1); // passed over as 0
    // "zz" in row 2 reads as no number, so item(2) finds nothing though row 2 is the second head.
    row("non-number inside", "item", 2, 0);
    row("non-number inside", "item", 3, 3);
    row("non-number inside", "item", -1, 0);
    row("non-number inside", "rowNumber", 2, 0);
    row("non-number inside", "fullRow", 2, 2);

    // The Nro texts "0x02", "$3" and " 4" are read as 2, 3 and 4.
    row("hex numbers", "item", 2, 2);
    row("hex numbers", "item", 3, 3);
    row("hex numbers", "item", 4, 4);
    row("hex numbers", "item", 5, -1);
    row("hex numbers", "rowNumber", 3, 3);

    // A negative number is found where it is written, unlike item(-1) on "standard"; row 2's 1 is
    // the last number, so 2 gives -1, and row 1's own number is -2.
    row("negative number", "item", -2, 1);
    row("negative number", "item", 1, 2);
    row("negative number", "item", 2, -1);
    row("negative number", "rowNumber", 1, -2);

    // A header that reads as a number acts as the last word's number, but
    // row 0 is never a match.
    row("numeric header", "item", 7, 0);
    row("numeric header", "item", 3, 0);
    row("numeric header", "item", 8, -1);
    // Blank row 5 takes the header's 7 as its number, yet its head row is 0.
    row("numeric header", "rowNumber", 5, 7);
    row("numeric header", "fullRow", 5, 0);

    // The search does not stop at smaller numbers.
    row("out of order", "item", 3, 2);
    row("out of order", "item", 1, 1);
    // item(2) is row 3 although row 2 before it carries the larger 3; 5 lies past the last number
    // 4 and gives -1.
    row("out of order", "item", 2, 3);
    row("out of order", "item", 5, -1);
    // Only the last word's number decides -1, even when a larger one exists.
    row("last smaller", "item", 3, -1);
    // item(1) is row 2, while item(3) above gave -1 even though row 1 carries 3, as the last word
    // carries only 2.
    row("last smaller", "item", 1, 2);
}

void TestNavigation::navigation()
{
    QFETCH(QString, grid);
    QFETCH(QString, op);
    QFETCH(int, argument);
    QFETCH(int, expected);

    const CellStore store = gridNamed(grid);
    if (op == "item") {
        QCOMPARE(getItemRow(store, argument), expected);
        QCOMPARE(ItemRowIndex(store).itemRow(argument), expected);
    } else if (op == "rowNumber") {
        QCOMPARE(getRowNumber(store, argument), expected);
    } else if (op == "fullRow") {
        QCOMPARE(getFullRow(store, argument), expected);
    } else if (op == "fullLength") {
        QCOMPARE(getFullLength(store, argument), expected);
    } else {
        QFAIL("unknown operation");
    }
}

void TestNavigation::itemRowIndexMatchesSearchOnRandomGrids()
{
    QRandomGenerator rng(7301);
    // Four empty entries of nineteen make continuation rows common; the rest cover digits, 0,
    // negatives, a non-number, hex, a leading space, a $ prefix and the int extremes.
    const QStringList nroTexts{ "", "", "", "", "1", "2", "3", "4", "5", "6", "0", "-1", "zz",
                                "0x03", " 2", "$4", "2147483647", "-2147483648", "9" };
    const QStringList headers{ "Nro", "Nro", "Nro", "5", "" };
    QList<int> numbers{ std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };
    for (int n = -3; n <= 11; ++n)
        numbers << n;

    for (int round = 0; round < 5000; ++round) {
        CellStore store;
        // bounded(12) yields 0 to 11, so grids have 1 to 12 rows including the header.
        const int rowCount = 1 + int(rng.bounded(12));
        store.setRowCount(rowCount);
        store.setCell(ColNro, 0, headers[int(rng.bounded(headers.size()))]);
        for (int r = 1; r < rowCount; ++r)
            store.setCell(ColNro, r, nroTexts[int(rng.bounded(nroTexts.size()))]);

        const ItemRowIndex index(store);
        for (int n : numbers) {
            const int walked = getItemRow(store, n);
            const int indexed = index.itemRow(n);
            if (walked != indexed) {
                QStringList nros;
                for (int r = 0; r < rowCount; ++r)
                    nros << QLatin1Char('"') + store.cell(ColNro, r) + QLatin1Char('"');
                QFAIL(qPrintable(QStringLiteral("grid %1, number %2: search %3, index %4")
                                     .arg(nros.join(QLatin1Char(' ')))
                                     .arg(n)
                                     .arg(walked)
                                     .arg(indexed)));
            }
            // A positive result is always a head row carrying the number.
            if (walked > 0) {
                // Row 0 never matches and the row lies inside the grid; its Nro text, read with 0
                // as fallback, equals the number sought.
                QVERIFY(walked < rowCount);
                QCOMPARE(CellText::numberOr(store.cell(ColNro, walked), 0), n);
            }
        }
    }
}

void TestNavigation::itemRowIndexIsASnapshot()
{
    // The index is built from the store as it is; later changes are not seen.
    CellStore store = gridNamed("standard");
    const ItemRowIndex index(store);
    // Row 7 is blank in "standard"; writing 4 there adds word 4 after word 3 in row 4.
    store.setCell(ColNro, 7, QStringLiteral("4"));
    QCOMPARE(getItemRow(store, 4), 7);
    // The old index still sees 3 as the last number, so 4 lies past it and gives -1.
    QCOMPARE(index.itemRow(4), -1);
    QCOMPARE(ItemRowIndex(store).itemRow(4), 7);
    QCOMPARE(ItemRowIndex(store).itemRow(3), 4);
}

void TestNavigation::itemRowLookupFollowsEveryChange()
{
    // One lookup asked after each change in turn: it must answer as the
    // search does on the store as it is then. A change it missed leaves it
    // answering for the store before.
    CellStore store = gridNamed("duplicates");
    CellStore other = gridNamed("out of order");
    CellStore::RetainedRows retained;
    using Change = std::function<void()>;
    // Each entry changes the store a different way; the lambdas capture by reference and run in
    // list order, each on the store the previous one left.
    const QList<QPair<const char *, Change>> changes{
        {"Nro written", [&] { store.setCell(ColNro, 2, QStringLiteral("2")); }},
        {"row written", [&] { store.setRow(3, {QStringLiteral("3"), {}, {}, QStringLiteral("0x01")}); }},
        {"row opened", [&] { store.insertRow(1); }},
        {"Nro texts swapped", [&] { store.swapCells(2, 5, ColNro, ColItem); }},
        {"row removed", [&] { store.removeRow(2); }},
        {"count lowered", [&] { store.setRowCount(4); }},
        {"count raised", [&] { store.setRowCount(7); }},
        {"retained rows taken", [&] { store.setRowCount(3); retained = store.takeRetainedRows(); }},
        {"retained rows put back", [&] { store.restoreRetainedRows(std::move(retained)); store.setRowCount(7); }},
        {"copy of another", [&] { store.assignFrom(other); }},
        {"written after sharing", [&] { store.setCell(ColNro, 4, QStringLiteral("9")); }},
        {"rows taken over", [&] { CellStore third = gridNamed("standard"); store.takeRows(third); }},
        {"emptied", [&] { store.clearBelowHeader(); }},
        {"loaded", [&] { store = gridNamed("last smaller"); }},
    };
    // One lookup is kept across all changes, so it must notice each change itself rather than be
    // rebuilt.
    ItemRowLookup lookup;
    for (const auto &[name, change] : changes) {
        change();
        // Numbers -1 to 10 cover nothing-found, found and past-the-last answers on these small
        // grids.
        for (int number = -1; number <= 10; ++number)
            QVERIFY2(lookup.itemRow(store, number) == getItemRow(store, number),
                     qPrintable(QStringLiteral("%1: number %2").arg(QLatin1String(name)).arg(number)));
    }

    // Typing into the other columns keeps the numbering, and the index.
    const quint64 before = store.numberingRevision();
    // Writes to Item, Full, Word, Font and String, even of a number-like text, leave
    // numberingRevision where it was.
    for (int column : {int(ColItem), int(ColFull), int(ColWord), int(ColFont), int(ColString)})
        store.setCell(column, 1, QStringLiteral("0x07"));
    store.swapCells(1, 2, ColItem, ColString);
    QCOMPARE(store.numberingRevision(), before);
    // A store moved from holds other rows, and another numbering.
    CellStore moved = std::move(store);
    QCOMPARE(moved.numberingRevision(), before);
    QVERIFY(store.numberingRevision() != before);
}

QTEST_GUILESS_MAIN(TestNavigation)
#include "test_navigation.moc"
