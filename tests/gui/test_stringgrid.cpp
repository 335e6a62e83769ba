/*
 * Tests StringGrid, a table view over a CellStore in which grid row 0 is the header and columns 0
 * and 1 are fixed. The current cell therefore lives at row 1 or below and column 2 or beyond. Most
 * cases build a GridWindow, place the current cell with setRow and setCol, then drive it from
 * code, mouse or keys. They check where the current cell ends up and how many cellClick signals
 * fire. Other cases cover layout constants, scrolling through topRow, focus, batched redraws, a
 * store owned elsewhere and a very large row count. A QPoint here is always (column, row).
 */
#include "GridWindow.h"

#include "StringGrid.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace GridTest;

class TestStringGrid : public QObject
{
    Q_OBJECT
private slots:
    void layoutSettings();
    void wideCellShowsItsBeginning();
    void showsAnotherStore();
    void headerOnlyGrid();
    void retainedRowsComeBack();
    void startsOnFirstEditableCell();

    void currentFromCode_data();
    void currentFromCode();
    void userClicks_data();
    void userClicks();
    void keysMoveCurrent_data();
    void keysMoveCurrent();
    void rowChangesKeepCurrentPlace_data();
    void rowChangesKeepCurrentPlace();

    void topRow();
    void focus();
    void suspendRedrawBatchesRepaint();
    void disabledGridTakesNoInput();
    void manyRows();
};

void TestStringGrid::wideCellShowsItsBeginning()
{
    // The letters' column is wider than this view: brought into view, it
    // shows where its text starts, as it does after a scroll to the right.
    GridWindow w(11, QSize(300, 300));
    // show() reports whether the window came up, so later pixel geometry is only read from a
    // visible grid.
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    // Precondition: the letters' column must be wider than the viewport, or the two checks below
    // would prove nothing.
    QVERIFY(g->columnWidth(ColString) > g->viewport()->width());
    g->setRow(3);
    g->setCol(ColString);
    const QModelIndex cell = g->model()->index(3 - StringGrid::FixedRows, ColString);
    g->scrollTo(cell);
    // The cell's left edge is at 0 both from the initial scroll and after a scroll to the far
    // right, so scrollTo aligns the start of the cell, not its end.
    QCOMPARE(g->visualRect(cell).left(), 0);
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    g->scrollTo(cell);
    QCOMPARE(g->visualRect(cell).left(), 0);
}

void TestStringGrid::layoutSettings()
{
    GridWindow w;
    StringGrid *g = w.grid;
    QVERIFY(g->verticalHeader()->isHidden());
    QCOMPARE(g->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(g->verticalHeader()->defaultSectionSize(), 16);
    for (int r = 0; r < 10; ++r)
        QCOMPARE(g->rowHeight(r), 16);
    QVERIFY(!g->horizontalHeader()->isHidden());
    QVERIFY(!g->horizontalHeader()->sectionsMovable());
    QCOMPARE(g->horizontalHeader()->sectionResizeMode(5), QHeaderView::Fixed);
    // The designed widths, or what a title needs; the letters take the
    // width left over.
    const QList<int> widths = {32, 32, 32, 33, 31, 430};
    int others = 0;
    for (int c = 0; c < 6; ++c) {
        // Each column is at least as wide as its header title needs: a title asking for 40 px in
        // column 3 would give 40, not 33.
        const int needed = std::max(widths[c], g->horizontalHeader()->sectionSizeHint(c));
        if (c < 5) {
            QCOMPARE(g->columnWidth(c), needed);
            others += needed;
        } else {
            // The last column takes the viewport width left after the others, but never less than
            // it needs: a 700 px viewport with 160 px of other columns gives 540, which beats 430.
            QCOMPARE(g->columnWidth(c), std::max(needed, g->viewport()->width() - others));
        }
    }
    QCOMPARE(g->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(g->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    QVERIFY(g->tabKeyNavigation());
    QVERIFY(!g->dragEnabled());
    QCOMPARE(g->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    QCOMPARE(g->font().pointSize(), 8);
    QVERIFY(g->autoPopup());
    QVERIFY(g->editingOption());

    // Rows added later are just as high.
    g->setRowCount(40);
    // Row 38 exists only because of the setRowCount(40) above, yet it has the same fixed 16 px
    // height.
    QCOMPARE(g->rowHeight(38), 16);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), Titles[c]);
}

void TestStringGrid::headerOnlyGrid()
{
    GridWindow w(1);
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QSignalSpy clicks(g, &StringGrid::cellClick);
    // A grid row count of 1 is the header alone; the model has no rows, because model rows leave
    // out the header.
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->model()->rowCount(), 0);
    QVERIFY(g->horizontalHeader()->isVisible());
    QCOMPARE(g->horizontalHeader()->count(), 6);
    QCOMPARE(g->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Word String"));
    QVERIFY(!g->currentIndex().isValid());

    // Nothing to move to, nothing to edit.
    g->setRow(1);
    press(Qt::Key_Down);
    press(Qt::Key_F2);
    type("a");
    g->setEditorMode(true);
    QVERIFY(!g->editorMode());
    QCOMPARE(clicks.count(), 0);

    // Rows arriving put the current cell on row 1 again, in the column set meanwhile.
    g->setCol(4);
    // The column set while there were no rows is kept, and row 1 becomes current once rows arrive,
    // still without a cellClick.
    g->setRowCount(3);
    QCOMPARE(g->row(), 1);
    QCOMPARE(g->col(), 4);
    QCOMPARE(clicks.count(), 0);
}

void TestStringGrid::retainedRowsComeBack()
{
    GridWindow w;
    StringGrid *g = w.grid;
    g->setRowCount(4);
    // A grid row count of 4 leaves 3 model rows, and cells past the end read as an empty string.
    QCOMPARE(g->model()->rowCount(), 3);
    QCOMPARE(g->cells(5, 8), QString());
    // Growing back to 11 brings rows 4 to 10 back with their old texts, so shrinking retained them
    // rather than dropping them.
    g->setRowCount(11);
    QCOMPARE(g->model()->rowCount(), 10);
    for (int r = 4; r < 11; ++r)
        QCOMPARE(g->model()->index(r - 1, 5).data().toString(), cellText(r, 5));
    g->setRowCount(13);
    // Grid row 12, model index 11, never held text, so it comes back empty.
    QCOMPARE(g->model()->index(11, 5).data().toString(), QString());
}

void TestStringGrid::startsOnFirstEditableCell()
{
    StringGrid g;
    QVERIFY(!g.currentIndex().isValid());
    g.setRowCount(11);
    // A fresh grid gets its current cell at row 1, column 2, the first cell that is neither header
    // nor fixed, and selects it.
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.col(), 2);
    QVERIFY(g.selectionModel()->isSelected(g.currentIndex()));
}

void TestStringGrid::currentFromCode_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    // Starting from row 3, column 4.
    QTest::newRow("new row") << "row" << 7 << 1 << 7 << 4;
    QTest::newRow("same row") << "row" << 3 << 0 << 3 << 4;
    QTest::newRow("last row") << "row" << 10 << 1 << 10 << 4;
    QTest::newRow("row past the end") << "row" << 11 << 0 << 3 << 4;
    QTest::newRow("header row") << "row" << 0 << 0 << 3 << 4;
    QTest::newRow("new column") << "col" << 5 << 1 << 3 << 5;
    QTest::newRow("same column") << "col" << 4 << 0 << 3 << 4;
    QTest::newRow("first editable column") << "col" << 2 << 1 << 3 << 2;
    QTest::newRow("fixed column 1") << "col" << 1 << 0 << 3 << 4;
    QTest::newRow("fixed column 0") << "col" << 0 << 0 << 3 << 4;
    QTest::newRow("column past the end") << "col" << 6 << 0 << 3 << 4;
}

void TestStringGrid::currentFromCode()
{
    QFETCH(QString, what);
    QFETCH(int, value);
    QFETCH(int, clicks);
    QFETCH(int, row);
    QFETCH(int, col);

    GridWindow w;
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(4);
    QSignalSpy spy(g, &StringGrid::cellClick);
    // The handler sees the new cell already.
    QList<QPoint> seen;
    // Records the position at signal time, to show that row and col are already updated when
    // handlers run.
    connect(g, &StringGrid::cellClick, g, [&] { seen << QPoint(g->col(), g->row()); });

    if (what == "row")
        g->setRow(value);
    else
        g->setCol(value);

    QCOMPARE(spy.count(), clicks);
    QCOMPARE(g->row(), row);
    QCOMPARE(g->col(), col);
    if (clicks) {
        // The signal's first argument is the grid itself.
        QCOMPARE(spy[0][0].value<QObject *>(), g);
        QCOMPARE(seen.value(0), QPoint(col, row));
    }
    // After every move or rejected move, exactly one index is selected, and it is the current one.
    QVERIFY(g->selectionModel()->isSelected(g->currentIndex()));
    QCOMPARE(g->selectionModel()->selectedIndexes().size(), 1);
}

void TestStringGrid::userClicks_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("newCol");
    QTest::addColumn<int>("newRow");

    // Starting from row 2, column 3.
    QTest::newRow("another cell") << 5 << 6 << 1 << 5 << 6;
    QTest::newRow("another row, same column") << 3 << 4 << 1 << 3 << 4;
    // A mouse click on the current cell still emits once, unlike setRow with the current row.
    QTest::newRow("the current cell") << 3 << 2 << 1 << 3 << 2;
    // A click on a fixed column moves nothing and emits no cellClick.
    QTest::newRow("fixed column 0") << 0 << 6 << 0 << 3 << 2;
    QTest::newRow("fixed column 1") << 1 << 2 << 0 << 3 << 2;
}

void TestStringGrid::userClicks()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, clicks);
    QFETCH(int, newCol);
    QFETCH(int, newRow);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(3);
    QSignalSpy spy(g, &StringGrid::cellClick);
    QSignalSpy downs(g, &StringGrid::mouseDown);

    w.click(col, row);

    // mouseDown fires once for every case, including clicks on a fixed column.
    QCOMPARE(downs.count(), 1);
    // mouseDown's third and fourth arguments are read as the viewport position; they only feed the
    // failure message.
    const QPoint at(downs[0][2].toInt(), downs[0][3].toInt());
    QVERIFY2(spy.count() == clicks,
             qPrintable(QStringLiteral("clicks %1 at %2,%3 on %4,%5, current %6,%7")
                                .arg(spy.count()).arg(at.x()).arg(at.y())
                                .arg(g->indexAt(at).column()).arg(g->indexAt(at).row())
                                .arg(g->currentIndex().column()).arg(g->currentIndex().row())));
    QCOMPARE(g->col(), newCol);
    QCOMPARE(g->row(), newRow);

    // Below the last row there is no cell.
    spy.clear();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(300, g->viewport()->height() - 3));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(g->row(), newRow);
}

void TestStringGrid::keysMoveCurrent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("start");  // column, row
    QTest::addColumn<QPoint>("end");

    const int none = Qt::NoModifier;
    QTest::newRow("down") << int(Qt::Key_Down) << none << QPoint(3, 2) << QPoint(3, 3);
    QTest::newRow("up") << int(Qt::Key_Up) << none << QPoint(3, 2) << QPoint(3, 1);
    QTest::newRow("up at row 1") << int(Qt::Key_Up) << none << QPoint(3, 1) << QPoint(3, 1);
    // Row 10 is the default window's last row, so Down there stays put and emits nothing.
    QTest::newRow("down at the last row") << int(Qt::Key_Down) << none << QPoint(4, 10) << QPoint(4, 10);
    QTest::newRow("right") << int(Qt::Key_Right) << none << QPoint(3, 2) << QPoint(4, 2);
    // Column 2 is the first editable column, so Left stops there.
    QTest::newRow("left stops at column 2") << int(Qt::Key_Left) << none << QPoint(2, 2) << QPoint(2, 2);
    QTest::newRow("home") << int(Qt::Key_Home) << none << QPoint(5, 4) << QPoint(2, 4);
    QTest::newRow("end") << int(Qt::Key_End) << none << QPoint(2, 4) << QPoint(5, 4);
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << QPoint(3, 4) << QPoint(3, 10);
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QPoint(3, 4) << QPoint(3, 1);
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << QPoint(3, 2) << QPoint(4, 2);
    // Tab past column 5 wraps to column 2 of the next row, and Backtab wraps the other way.
    QTest::newRow("tab wraps") << int(Qt::Key_Tab) << none << QPoint(5, 2) << QPoint(2, 3);
    QTest::newRow("backtab wraps") << int(Qt::Key_Backtab) << none << QPoint(2, 3) << QPoint(5, 2);
    // Page moves are expected to stop at the first and last data rows, 1 and 10.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << QPoint(3, 1) << QPoint(3, 10);
    QTest::newRow("page up") << int(Qt::Key_PageUp) << none << QPoint(3, 9) << QPoint(3, 1);
}

void TestStringGrid::keysMoveCurrent()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(start.y());
    g->setCol(start.x());
    QSignalSpy clicks(g, &StringGrid::cellClick);
    QSignalSpy keys(g, &StringGrid::keyDown);

    press(key, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(mainKeys(keys).size(), 1);
    QCOMPARE(QPoint(g->col(), g->row()), end);
    // cellClick fires only when the key actually moved the current cell.
    QCOMPARE(clicks.count(), end == start ? 0 : 1);
    QVERIFY(g->hasFocus());
}

void TestStringGrid::rowChangesKeepCurrentPlace_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("clicks");

    // Columns: operation, its argument, starting row, expected row and cellClick count. Inserts
    // and removes keep the current row number rather than following the data, and only a current
    // row that falls off the end moves, with one signal.
    QTest::newRow("insert above") << "insert" << 2 << 5 << 5 << 0;
    QTest::newRow("insert at the current row") << "insert" << 5 << 5 << 5 << 0;
    QTest::newRow("insert below") << "insert" << 7 << 5 << 5 << 0;
    QTest::newRow("remove above") << "remove" << 2 << 5 << 5 << 0;
    QTest::newRow("remove the current row") << "remove" << 5 << 5 << 5 << 0;
    QTest::newRow("remove the last row while current") << "remove" << 10 << 10 << 9 << 1;
    QTest::newRow("count up") << "count" << 30 << 10 << 10 << 0;
    // Four grid rows leave data rows 1 to 3, so current row 8 is pulled back to 3 with one
    // cellClick.
    QTest::newRow("count down past current") << "count" << 4 << 8 << 3 << 1;
    QTest::newRow("count down to current") << "count" << 9 << 8 << 8 << 0;
    // Assigning a 6-row store leaves row 5 as the last, so row 8 drops to 5.
    QTest::newRow("assign shorter") << "assign" << 6 << 8 << 5 << 1;
    QTest::newRow("assign longer") << "assign" << 20 << 8 << 8 << 0;
}

void TestStringGrid::rowChangesKeepCurrentPlace()
{
    QFETCH(QString, op);
    QFETCH(int, arg);
    QFETCH(int, startRow);
    QFETCH(int, row);
    QFETCH(int, clicks);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(startRow);
    g->setCol(4);
    QSignalSpy spy(g, &StringGrid::cellClick);
    QList<int> rowsSeen;
    connect(g, &StringGrid::cellClick, g, [&] { rowsSeen << g->row(); });

    if (op == "insert") {
        g->store().insertRow(arg);
    } else if (op == "remove") {
        g->store().removeRow(arg);
    } else if (op == "count") {
        g->setRowCount(arg);
    } else {
        CellStore other;
        other.setRowCount(arg);
        g->store().assignFrom(other);
    }

    QCOMPARE(g->row(), row);
    QCOMPARE(g->col(), 4);
    QCOMPARE(spy.count(), clicks);
    if (clicks)
        QCOMPARE(rowsSeen, QList<int>{row});
    QCOMPARE(g->selectionModel()->selectedIndexes(), QModelIndexList{g->currentIndex()});
}

void TestStringGrid::topRow()
{
    GridWindow w(400, QSize(700, 600));
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QVERIFY(g->visibleRowCount() > 20);
    // Only whole 16 px rows count as visible.
    QCOMPARE(g->visibleRowCount(), g->viewport()->height() / 16);
    QCOMPARE(g->topRow(), 1);

    // topRow counts grid rows from 1 while rowAt and the scroll bar count model rows, so top row
    // 115 is model row 114.
    g->setTopRow(115);
    QCOMPARE(g->topRow(), 115);
    QCOMPARE(g->rowAt(0), 114);
    QCOMPARE(g->verticalScrollBar()->value(), 114);

    // Rows just added can be scrolled to at once.
    g->setRowCount(500);
    g->setTopRow(440);
    QCOMPARE(g->topRow(), 440);

    // The last page cannot scroll further.
    g->setTopRow(499);
    QVERIFY(g->topRow() < 499);
    QCOMPARE(g->topRow(), 500 - g->visibleRowCount());

    // Setting the top row does not move the current cell.
    QSignalSpy clicks(g, &StringGrid::cellClick);
    g->setTopRow(1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(g->topRow(), 1);

    // Moving the current cell out of view scrolls it into view.
    g->setRow(300);
    QVERIFY(g->topRow() <= 300 && 300 < g->topRow() + g->visibleRowCount());
}

void TestStringGrid::focus()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    // isFocused counts the grid as focused both when it holds the focus itself and, below, when
    // its open editor does.
    QVERIFY(g->isFocused());
    w.other->setFocus();
    QVERIFY(!g->isFocused());
    g->setFocus();
    g->setEditorMode(true);
    QCOMPARE(QApplication::focusWidget(), g->inplaceEditor());
    QVERIFY(g->isFocused());
    w.other->setFocus();
    QVERIFY(!g->isFocused());
}

void TestStringGrid::suspendRedrawBatchesRepaint()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QSignalSpy changed(g->model(), &QAbstractItemModel::dataChanged);

    // Suspends nest: the first resume keeps updates off, and all ten writes come out as a single
    // dataChanged on the last one.
    g->suspendRedraw();
    g->suspendRedraw();
    QVERIFY(!g->viewport()->updatesEnabled());
    QVERIFY(g->store().isUpdating());
    for (int r = 1; r < 11; ++r)
        g->setCells(5, r, QStringLiteral("x"));
    g->resumeRedraw();
    QVERIFY(!g->viewport()->updatesEnabled());
    QCOMPARE(changed.count(), 0);
    g->resumeRedraw();
    QVERIFY(g->viewport()->updatesEnabled());
    QVERIFY(!g->store().isUpdating());
    QCOMPARE(changed.count(), 1);

    // An unmatched resume is harmless.
    g->resumeRedraw();
    QVERIFY(g->viewport()->updatesEnabled());
    QVERIFY(!g->store().isUpdating());
}

void TestStringGrid::disabledGridTakesNoInput()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    // A disabled grid emits no mouseDown, cellClick or keyDown, does not move from row 1 and opens
    // no editor.
    g->setEnabled(false);
    QSignalSpy downs(g, &StringGrid::mouseDown);
    QSignalSpy clicks(g, &StringGrid::cellClick);
    QSignalSpy keys(g, &StringGrid::keyDown);

    w.click(4, 5);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_A);

    QCOMPARE(downs.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(keys.count(), 0);
    QCOMPARE(g->row(), 1);
    QVERIFY(!g->editorMode());
}

void TestStringGrid::manyRows()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QElapsedTimer timer;
    timer.start();
    // Grown one row at a time, as loading a file does.
    g->suspendRedraw();
    for (int r = 11; r <= 100000; ++r) {
        // The count is grown first so that row r exists before setCells writes to it.
        g->setRowCount(r + 1);
        g->setCells(5, r, QString::number(r));
    }
    g->resumeRedraw();
    QCOMPARE(g->model()->rowCount(), 100000);
    g->setRow(100000);
    QCOMPARE(g->row(), 100000);
    QVERIFY(g->topRow() > 99900);
    // Model row 99999 is the last row, and it keeps the fixed 16 px height.
    QCOMPARE(g->rowHeight(99999), 16);
    press(Qt::Key_Up);
    QCOMPARE(g->row(), 99999);
    qInfo() << "100000 rows in" << timer.elapsed() << "ms";
}

void TestStringGrid::showsAnotherStore()
{
    // A grid can be the view of a store owned elsewhere: what it shows and
    // what its editor writes are that store's.
    GridWindow w(11);
    QVERIFY(w.show());
    // The current cell set here must survive the store switch below.
    w.grid->setRow(4);
    w.grid->setCol(ColString);

    CellStore outside;
    outside.setRowCount(6);
    for (int c = 0; c < GridColumnCount; ++c)
        outside.setCell(c, 0, Titles[c]);
    outside.setCell(ColString, 2, QStringLiteral("outside"));
    w.grid->setStore(&outside);
    QCOMPARE(&w.grid->store(), &outside);
    // Six store rows, header included, give five model rows.
    QCOMPARE(w.grid->model()->rowCount(), 5);
    QCOMPARE(w.grid->model()->headerData(ColString, Qt::Horizontal).toString(), Titles[ColString]);
    QCOMPARE(w.grid->row(), 4);
    QCOMPARE(w.grid->col(), int(ColString));

    w.grid->setRow(2);
    w.grid->setEditorMode(true);
    QCOMPARE(w.grid->inplaceEditor()->text(), QStringLiteral("outside"));
    QTest::keyClicks(w.grid->inplaceEditor(), QStringLiteral("!"));
    // Each keystroke in the editor is written straight into the outside store.
    QCOMPARE(outside.cell(ColString, 2), QStringLiteral("outside!"));

    // Typing goes through a writer where one is set.
    QStringList written;
    // A writer replaces the direct write and receives column, row and the whole editor text; it
    // upper-cases the text so the result shows that the writer did the storing.
    w.grid->setCellWriter([&](int column, int row, const QString &text) {
        written << QStringLiteral("%1,%2:%3").arg(column).arg(row).arg(text);
        outside.setCell(column, row, text.toUpper());
    });
    QTest::keyClicks(w.grid->inplaceEditor(), QStringLiteral("?"));
    QCOMPARE(written, QStringList{"5,2:outside!?"});
    QCOMPARE(outside.cell(ColString, 2), QStringLiteral("OUTSIDE!?"));
    // nullptr goes back to direct writes.
    w.grid->setCellWriter(nullptr);

    // Changes made to the store itself reach the view.
    QSignalSpy inserted(w.grid->model(), &QAbstractItemModel::rowsInserted);
    // The store's own row change reaches the view as one rowsInserted: 8 store rows give 7 model
    // rows.
    outside.setRowCount(8);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(w.grid->model()->rowCount(), 7);

    // Back to its own store, which kept its texts; the other store is no
    // longer observed.
    w.grid->setStore(nullptr);
    QCOMPARE(w.grid->model()->rowCount(), 10);
    QCOMPARE(w.grid->cells(ColString, 2), cellText(2, ColString));
    // Shrinking the old store no longer changes the view.
    outside.setRowCount(3);
    QCOMPARE(w.grid->model()->rowCount(), 10);
}

QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"
