#include "StringGrid.h"
#include "StringGridModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QStringList Titles = {"Nro", "Item", "Full", "Word", "Font", "Word String"};

QString cellText(int row, int col)
{
    return QStringLiteral("r%1c%2").arg(row).arg(col);
}

// A grid in a shown, active window, beside a line edit that can take the
// focus away from it.
struct GridWindow
{
    QWidget window;
    StringGrid *grid;
    QLineEdit *other;

    explicit GridWindow(int rows = 11, QSize size = QSize(700, 400))
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new StringGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        for (int c = 0; c < GridColumnCount; ++c)
            grid->setCells(c, 0, Titles[c]);
        grid->setRowCount(rows);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < GridColumnCount; ++c)
                grid->setCells(c, r, cellText(r, c));
        grid->setColumnWidths({32, 32, 32, 33, 31, 430});
        window.resize(size);
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return grid->hasFocus();
    }

    QPoint cellPos(int col, int row) const
    {
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, {}, cellPos(col, row));
    }
};

// Keys go where a user's keys go: to the focus widget.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(const QString &text)
{
    for (QChar ch : text) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, ch.toLatin1());
    }
}

// keyDown reports the modifier keys' own presses too; these are the others.
QList<QList<QVariant>> mainKeys(const QSignalSpy &spy)
{
    QList<QList<QVariant>> keys;
    for (const QList<QVariant> &args : spy) {
        const int key = args[0].toInt();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt
            && key != Qt::Key_Meta)
            keys << args;
    }
    return keys;
}

} // namespace

class TestStringGrid : public QObject
{
    Q_OBJECT
private slots:
    void layoutSettings();
    void showsAnotherStore();
    void undoKeyInEditor();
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

    void typingOpensEditorAndStoresEachChange();
    void editKeysOpenEditorWithCaretAtEnd_data();
    void editKeysOpenEditorWithCaretAtEnd();
    void doubleClickOpensEditor();
    void editorFromCode();
    void editingOptionOff();
    void codeWritesReachOpenEditor();
    void handlerCutsTypedText();
    void leavingCellClosesEditorFirst_data();
    void leavingCellClosesEditorFirst();
    void structuralChangesCloseEditorSilently_data();
    void structuralChangesCloseEditorSilently();
    void editorFollowsScrolling();

    void keyDownWhileEditing_data();
    void keyDownWhileEditing();
    void keyDownOnView_data();
    void keyDownOnView();
    void keyDownHandlerInsertsAndMoves_data();
    void keyDownHandlerInsertsAndMoves();

    void mouseDownForEveryButton_data();
    void mouseDownForEveryButton();
    void mouseDownOnEditor();
    void rightClickPopup_data();
    void rightClickPopup();

    void topRow();
    void focus();
    void suspendRedrawBatchesRepaint();
    void disabledGridTakesNoInput();
    void manyRows();
};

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
    const QList<int> widths = {32, 32, 32, 33, 31, 430};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(g->columnWidth(c), widths[c]);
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
    QCOMPARE(g->model()->rowCount(), 3);
    QCOMPARE(g->cells(5, 8), QString());
    g->setRowCount(11);
    QCOMPARE(g->model()->rowCount(), 10);
    for (int r = 4; r < 11; ++r)
        QCOMPARE(g->model()->index(r - 1, 5).data().toString(), cellText(r, 5));
    g->setRowCount(13);
    QCOMPARE(g->model()->index(11, 5).data().toString(), QString());
}

void TestStringGrid::startsOnFirstEditableCell()
{
    StringGrid g;
    QVERIFY(!g.currentIndex().isValid());
    g.setRowCount(11);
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
    connect(g, &StringGrid::cellClick, g, [&] { seen << QPoint(g->col(), g->row()); });

    if (what == "row")
        g->setRow(value);
    else
        g->setCol(value);

    QCOMPARE(spy.count(), clicks);
    QCOMPARE(g->row(), row);
    QCOMPARE(g->col(), col);
    if (clicks) {
        QCOMPARE(spy[0][0].value<QObject *>(), g);
        QCOMPARE(seen.value(0), QPoint(col, row));
    }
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
    QTest::newRow("the current cell") << 3 << 2 << 1 << 3 << 2;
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

    QCOMPARE(downs.count(), 1);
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
    QTest::newRow("down at the last row") << int(Qt::Key_Down) << none << QPoint(4, 10) << QPoint(4, 10);
    QTest::newRow("right") << int(Qt::Key_Right) << none << QPoint(3, 2) << QPoint(4, 2);
    QTest::newRow("left stops at column 2") << int(Qt::Key_Left) << none << QPoint(2, 2) << QPoint(2, 2);
    QTest::newRow("home") << int(Qt::Key_Home) << none << QPoint(5, 4) << QPoint(2, 4);
    QTest::newRow("end") << int(Qt::Key_End) << none << QPoint(2, 4) << QPoint(5, 4);
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << QPoint(3, 4) << QPoint(3, 10);
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QPoint(3, 4) << QPoint(3, 1);
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << QPoint(3, 2) << QPoint(4, 2);
    QTest::newRow("tab wraps") << int(Qt::Key_Tab) << none << QPoint(5, 2) << QPoint(2, 3);
    QTest::newRow("backtab wraps") << int(Qt::Key_Backtab) << none << QPoint(2, 3) << QPoint(5, 2);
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

    QTest::newRow("insert above") << "insert" << 2 << 5 << 5 << 0;
    QTest::newRow("insert at the current row") << "insert" << 5 << 5 << 5 << 0;
    QTest::newRow("insert below") << "insert" << 7 << 5 << 5 << 0;
    QTest::newRow("remove above") << "remove" << 2 << 5 << 5 << 0;
    QTest::newRow("remove the current row") << "remove" << 5 << 5 << 5 << 0;
    QTest::newRow("remove the last row while current") << "remove" << 10 << 10 << 9 << 1;
    QTest::newRow("count up") << "count" << 30 << 10 << 10 << 0;
    QTest::newRow("count down past current") << "count" << 4 << 8 << 3 << 1;
    QTest::newRow("count down to current") << "count" << 9 << 8 << 8 << 0;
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

void TestStringGrid::typingOpensEditorAndStoresEachChange()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(5);
    // What the cell holds when each edit event comes.
    QStringList stored;
    QList<QPoint> places;
    connect(g, &StringGrid::setEditText, g, [&](int col, int row, const QString &value) {
        stored << g->cells(col, row) + "=" + value;
        places << QPoint(col, row);
    });

    type("ab");
    QVERIFY(g->editorMode());
    QVERIFY(g->inplaceEditor()->isVisible());
    QVERIFY(g->inplaceEditor()->hasFocus());
    QCOMPARE(g->inplaceEditor()->text(), QStringLiteral("ab"));
    QCOMPARE(g->inplaceEditor()->cursorPosition(), 2);
    QCOMPARE(stored, (QStringList{"a=a", "ab=ab"}));

    press(Qt::Key_Backspace);
    QCOMPARE(stored.last(), QStringLiteral("a=a"));

    press(Qt::Key_Return);
    QVERIFY(!g->editorMode());
    QVERIFY(!g->inplaceEditor()->isVisible());
    QVERIFY(g->hasFocus());
    QCOMPARE(stored, (QStringList{"a=a", "ab=ab", "a=a", "a=a"}));
    QCOMPARE(places, QList<QPoint>(4, QPoint(5, 3)));
    QCOMPARE(g->cells(5, 3), QStringLiteral("a"));
    QCOMPARE(g->model()->index(2, 5).data().toString(), QStringLiteral("a"));
}

void TestStringGrid::editKeysOpenEditorWithCaretAtEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestStringGrid::editKeysOpenEditorWithCaretAtEnd()
{
    QFETCH(int, key);
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(4);
    g->setCol(5);
    QSignalSpy edits(g, &StringGrid::setEditText);

    press(key);
    QVERIFY(g->editorMode());
    QLineEdit *e = g->inplaceEditor();
    QCOMPARE(e->text(), cellText(4, 5));
    QCOMPARE(e->cursorPosition(), e->text().size());
    QVERIFY(!e->hasSelectedText());
    QVERIFY(e->hasFocus());
    QCOMPARE(edits.count(), 0);
    // Over the cell it edits.
    QCOMPARE(e->geometry(), g->visualRect(g->currentIndex()));

    // Enter toggles it closed again, with the closing edit event.
    press(Qt::Key_Return);
    QVERIFY(!g->editorMode());
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits[0][2].toString(), cellText(4, 5));
}

void TestStringGrid::doubleClickOpensEditor()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QSignalSpy clicks(g, &StringGrid::cellClick);
    w.click(4, 6);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w.cellPos(4, 6));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, w.cellPos(4, 6));
    QVERIFY(g->editorMode());
    QCOMPARE(g->inplaceEditor()->text(), cellText(6, 4));
    QCOMPARE(g->row(), 6);

    // Not on a fixed cell.
    g->setEditorMode(false);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w.cellPos(0, 6));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, w.cellPos(0, 6));
    QVERIFY(!g->editorMode());
    QCOMPARE(g->col(), 4);
}

void TestStringGrid::editorFromCode()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(3);
    QSignalSpy edits(g, &StringGrid::setEditText);

    g->setEditorMode(true);
    QVERIFY(g->editorMode());
    QLineEdit *e = g->inplaceEditor();
    QCOMPARE(e->text(), cellText(2, 3));
    QCOMPARE(e->cursorPosition(), e->text().size());
    QVERIFY(!e->hasSelectedText());
    QVERIFY(g->isFocused());
    QCOMPARE(edits.count(), 0);

    // Opening an open editor changes nothing.
    e->setCursorPosition(1);
    g->setEditorMode(true);
    QCOMPARE(e->cursorPosition(), 1);

    g->setEditorMode(false);
    QVERIFY(!g->editorMode());
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits[0][0].toInt(), 3);
    QCOMPARE(edits[0][1].toInt(), 2);
    g->setEditorMode(false);
    QCOMPARE(edits.count(), 1);

    // Opened while another widget has the focus, it leaves the focus there.
    w.other->setFocus();
    g->setEditorMode(true);
    QVERIFY(g->editorMode());
    QVERIFY(w.other->hasFocus());
    // The focus coming back to the grid goes to its editor.
    g->setFocus();
    QVERIFY(e->hasFocus());
}

void TestStringGrid::editingOptionOff()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(5);
    g->setEditingOption(false);
    QSignalSpy edits(g, &StringGrid::setEditText);

    type("xy");
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    g->setEditorMode(true);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w.cellPos(5, 2));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, w.cellPos(5, 2));
    QVERIFY(!g->editorMode());
    QCOMPARE(g->cells(5, 2), cellText(2, 5));
    QCOMPARE(edits.count(), 0);
    // No search by first letter either.
    QCOMPARE(g->row(), 2);

    // Switching the option off leaves an open editor open.
    g->setEditingOption(true);
    g->setEditorMode(true);
    g->setEditingOption(false);
    QVERIFY(g->editorMode());
    type("q");
    QCOMPARE(g->cells(5, 2), cellText(2, 5) + "q");
}

void TestStringGrid::codeWritesReachOpenEditor()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(4);
    g->setEditorMode(true);
    QSignalSpy edits(g, &StringGrid::setEditText);
    QLineEdit *e = g->inplaceEditor();

    g->setCells(4, 3, QStringLiteral("0x1F"));
    QCOMPARE(e->text(), QStringLiteral("0x1F"));
    QCOMPARE(e->cursorPosition(), 4);
    QVERIFY(!e->hasSelectedText());

    g->store().setRow(3, CellStore::Row{"a", "b", "c", "d", "0x07", "f"});
    QCOMPARE(e->text(), QStringLiteral("0x07"));

    // Other cells leave it alone.
    g->setCells(5, 3, QStringLiteral("other"));
    g->setCells(4, 4, QStringLiteral("other"));
    QCOMPARE(e->text(), QStringLiteral("0x07"));

    // Inside a batch the editor catches up when the batch ends.
    g->suspendRedraw();
    g->setCells(4, 3, QStringLiteral("0x09"));
    g->resumeRedraw();
    QCOMPARE(e->text(), QStringLiteral("0x09"));
    QCOMPARE(edits.count(), 0);
    QVERIFY(g->editorMode());
}

void TestStringGrid::handlerCutsTypedText()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(4);
    g->setCells(4, 2, QStringLiteral("0x1F"));
    // A handler that keeps at most 4 characters and reopens the editor.
    int events = 0;
    connect(g, &StringGrid::setEditText, g, [&](int col, int row, const QString &value) {
        ++events;
        if (value.size() > 4) {
            g->setCells(col, row, value.left(4));
            g->setEditorMode(true);
        }
    });

    press(Qt::Key_F2);
    type("5");
    QCOMPARE(g->cells(4, 2), QStringLiteral("0x1F"));
    QCOMPARE(g->inplaceEditor()->text(), QStringLiteral("0x1F"));
    QCOMPARE(g->inplaceEditor()->cursorPosition(), 4);
    QVERIFY(g->editorMode());
    QCOMPARE(events, 1);
    press(Qt::Key_Backspace);
    QCOMPARE(g->cells(4, 2), QStringLiteral("0x1"));
    QCOMPARE(events, 2);
}

void TestStringGrid::leavingCellClosesEditorFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("down key") << "down" << QPoint(5, 4);
    QTest::newRow("up key") << "up" << QPoint(5, 2);
    QTest::newRow("page down key") << "pagedown" << QPoint(5, 10);
    QTest::newRow("tab key") << "tab" << QPoint(2, 4);
    QTest::newRow("click on another cell") << "click" << QPoint(3, 7);
    QTest::newRow("row from code") << "setRow" << QPoint(5, 8);
    QTest::newRow("column from code") << "setCol" << QPoint(2, 3);
}

void TestStringGrid::leavingCellClosesEditorFirst()
{
    QFETCH(QString, how);
    QFETCH(QPoint, to);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(5);
    type("z");
    QVERIFY(g->editorMode());
    QStringList events;
    connect(g, &StringGrid::setEditText, g, [&](int col, int row, const QString &value) {
        events << QStringLiteral("edit %1 %2 %3 current %4 %5")
                          .arg(col).arg(row).arg(value).arg(g->col()).arg(g->row());
    });
    connect(g, &StringGrid::cellClick, g, [&] {
        events << QStringLiteral("click %1 %2 editor %3").arg(g->col()).arg(g->row()).arg(g->editorMode());
    });

    if (how == "down")
        press(Qt::Key_Down);
    else if (how == "up")
        press(Qt::Key_Up);
    else if (how == "pagedown")
        press(Qt::Key_PageDown);
    else if (how == "tab")
        press(Qt::Key_Tab);
    else if (how == "click")
        w.click(to.x(), to.y());
    else if (how == "setRow")
        g->setRow(to.y());
    else
        g->setCol(to.x());

    const QStringList expected = {
        "edit 5 3 z current 5 3",
        QStringLiteral("click %1 %2 editor 0").arg(to.x()).arg(to.y()),
    };
    QCOMPARE(events, expected);
    QVERIFY(!g->editorMode());
    QCOMPARE(g->cells(5, 3), QStringLiteral("z"));
    if (how != "setRow" && how != "setCol")
        QVERIFY(g->hasFocus());
}

void TestStringGrid::structuralChangesCloseEditorSilently_data()
{
    QTest::addColumn<QString>("op");
    QTest::newRow("insert row") << "insert";
    QTest::newRow("remove row") << "remove";
    QTest::newRow("row count up") << "countUp";
    QTest::newRow("row count down") << "countDown";
    QTest::newRow("clear below header") << "clear";
    QTest::newRow("assign") << "assign";
}

void TestStringGrid::structuralChangesCloseEditorSilently()
{
    QFETCH(QString, op);
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(4);
    g->setCol(5);
    type("typed");
    QSignalSpy edits(g, &StringGrid::setEditText);

    if (op == "insert")
        g->store().insertRow(2);
    else if (op == "remove")
        g->store().removeRow(2);
    else if (op == "countUp")
        g->setRowCount(20);
    else if (op == "countDown")
        g->setRowCount(6);
    else if (op == "clear")
        g->store().clearBelowHeader();
    else {
        CellStore other;
        other.setRowCount(15);
        other.setCell(5, 4, QStringLiteral("copied"));
        g->store().assignFrom(other);
    }

    QVERIFY(!g->editorMode());
    QVERIFY(!g->inplaceEditor()->isVisible());
    QCOMPARE(edits.count(), 0);
    // The keyboard stays with the grid.
    QVERIFY(g->hasFocus());
}

void TestStringGrid::editorFollowsScrolling()
{
    GridWindow w(200);
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(20);
    g->setCol(5);
    g->setEditorMode(true);
    QLineEdit *e = g->inplaceEditor();
    QCOMPARE(e->geometry(), g->visualRect(g->currentIndex()));
    g->setTopRow(15);
    QCOMPARE(e->geometry(), g->visualRect(g->currentIndex()));
    g->setColumnWidths({40, 40, 40, 40, 40, 300});
    QCOMPARE(e->geometry(), g->visualRect(g->currentIndex()));
    QCOMPARE(e->width(), 299);
}

void TestStringGrid::keyDownWhileEditing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return)
                                       << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << true;
}

void TestStringGrid::keyDownWhileEditing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, openAfter);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(5);
    g->setEditorMode(true);
    QLineEdit *e = g->inplaceEditor();
    QVERIFY(e->hasFocus());
    // Ctrl+Delete would delete the word after the caret in a plain line edit.
    e->setCursorPosition(0);
    QSignalSpy keys(g, &StringGrid::keyDown);
    QList<bool> editorWhenSeen;
    connect(g, &StringGrid::keyDown, g, [&] { editorWhenSeen << g->editorMode(); });

    press(key, Qt::KeyboardModifiers(modifiers));

    const QList<QList<QVariant>> reported = mainKeys(keys);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0][0].toInt(), key);
    QCOMPARE(reported[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
    // The Ctrl key's own press is a key press as well.
    if (modifiers & Qt::ControlModifier) {
        QList<int> all;
        for (const QList<QVariant> &args : keys)
            all << args[0].toInt();
        QVERIFY(all.contains(Qt::Key_Control));
        QCOMPARE(all.last(), key);
    }
    // Reported before the grid's own handling.
    QCOMPARE(editorWhenSeen.last(), true);
    QCOMPARE(g->editorMode(), openAfter);
    if (key != Qt::Key_A)
        QCOMPARE(g->cells(5, 2), cellText(2, 5));
    QCOMPARE(g->row(), 2);
}

void TestStringGrid::keyDownOnView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
}

void TestStringGrid::keyDownOnView()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, openAfter);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(5);
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QSignalSpy keys(g, &StringGrid::keyDown);
    QSignalSpy clicks(g, &StringGrid::cellClick);

    press(key, Qt::KeyboardModifiers(modifiers));

    const QList<QList<QVariant>> reported = mainKeys(keys);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0][0].toInt(), key);
    QCOMPARE(reported[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(g->editorMode(), openAfter);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(g->row(), 3);
    // The view copies nothing by itself.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

void TestStringGrid::keyDownHandlerInsertsAndMoves_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("from the view") << false;
    QTest::newRow("from the editor") << true;
}

void TestStringGrid::keyDownHandlerInsertsAndMoves()
{
    QFETCH(bool, editing);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(5);
    if (editing)
        g->setEditorMode(true);
    QSignalSpy clicks(g, &StringGrid::cellClick);
    QSignalSpy edits(g, &StringGrid::setEditText);
    QList<int> clickRows;
    connect(g, &StringGrid::cellClick, g, [&] { clickRows << g->row(); });
    // What the main window does on Ctrl+Enter: a new part row below, made
    // current, filled, and the editor switched to the other state.
    connect(g, &StringGrid::keyDown, g, [g](int key, Qt::KeyboardModifiers mods) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & Qt::ControlModifier)) {
            const bool wasOpen = g->editorMode();
            const int below = g->row() + 1;
            g->suspendRedraw();
            g->store().insertRow(below);
            g->resumeRedraw();
            g->setRow(below);
            g->setCells(3, below, QStringLiteral("0x08"));
            g->setCells(4, below, QStringLiteral("0x00"));
            g->setCells(5, below, QStringLiteral("New Part"));
            g->setEditorMode(!wasOpen);
        }
    });

    press(Qt::Key_Return, Qt::ControlModifier);

    QCOMPARE(g->rowCount(), 12);
    QCOMPARE(g->row(), 4);
    QCOMPARE(g->col(), 5);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clickRows, QList<int>{4});
    QCOMPARE(g->cells(5, 4), QStringLiteral("New Part"));
    QCOMPARE(g->cells(5, 5), cellText(4, 5));
    QCOMPARE(g->editorMode(), !editing);
    if (!editing) {
        QCOMPARE(g->inplaceEditor()->text(), QStringLiteral("New Part"));
        QVERIFY(g->inplaceEditor()->hasFocus());
    }
    // Rows moved under the open editor: it closed without an edit event.
    QCOMPARE(edits.count(), 0);
    QVERIFY(g->isFocused());
}

void TestStringGrid::mouseDownForEveryButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << true;
    QTest::newRow("shift+left") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
    QTest::newRow("right") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::ControlModifier) << false;
}

void TestStringGrid::mouseDownForEveryButton()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setAutoPopup(false);
    QSignalSpy downs(g, &StringGrid::mouseDown);
    // Reported before the grid handles the press.
    QList<int> rowWhenSeen;
    connect(g, &StringGrid::mouseDown, g, [&] { rowWhenSeen << g->row(); });
    const QPoint pos = w.cellPos(4, 6);

    QTest::mouseClick(g->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), pos);

    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs[0][0].value<Qt::MouseButton>(), Qt::MouseButton(button));
    QCOMPARE(downs[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(downs[0][2].toInt(), pos.x());
    QCOMPARE(downs[0][3].toInt(), pos.y());
    QCOMPARE(rowWhenSeen, QList<int>{1});
    QCOMPARE(g->row(), moves ? 6 : 1);
}

void TestStringGrid::mouseDownOnEditor()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(5);
    g->setEditorMode(true);
    QSignalSpy downs(g, &StringGrid::mouseDown);
    QSignalSpy clicks(g, &StringGrid::cellClick);
    QLineEdit *e = g->inplaceEditor();

    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs[0][2].toInt(), e->x() + 3);
    QCOMPARE(downs[0][3].toInt(), e->y() + 3);
    QVERIFY(g->editorMode());
    QCOMPARE(clicks.count(), 0);
    // The caret went where the click was.
    QCOMPARE(e->cursorPosition(), 0);
}

void TestStringGrid::rightClickPopup_data()
{
    QTest::addColumn<bool>("autoPopup");
    QTest::addColumn<bool>("onEditor");
    QTest::newRow("on, on a cell") << true << false;
    QTest::newRow("off, on a cell") << false << false;
    QTest::newRow("on, on the editor") << true << true;
    QTest::newRow("off, on the editor") << false << true;
}

void TestStringGrid::rightClickPopup()
{
    QFETCH(bool, autoPopup);
    QFETCH(bool, onEditor);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    g->setPopupMenu(&menu);
    QCOMPARE(g->popupMenu(), &menu);
    g->setAutoPopup(autoPopup);
    g->setRow(3);
    g->setCol(5);
    if (onEditor)
        g->setEditorMode(true);
    QSignalSpy downs(g, &StringGrid::mouseDown);
    QSignalSpy shown(&menu, &QMenu::aboutToShow);

    QWidget *target = onEditor ? static_cast<QWidget *>(g->inplaceEditor()) : g->viewport();
    const QPoint pos = onEditor ? QPoint(4, 4) : w.cellPos(3, 5);
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
    // The context menu event that follows a right press shows nothing more.
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &fromMouse);

    QCOMPARE(downs.count(), 1);
    QCOMPARE(menu.isVisible(), autoPopup);
    QCOMPARE(shown.count(), autoPopup ? 1 : 0);
    QCOMPARE(g->row(), 3);
    QCOMPARE(g->editorMode(), onEditor);
    menu.close();
    QTRY_VERIFY(!menu.isVisible());

    // The keyboard's menu key shows it whatever the switch says, but never
    // over the open editor.
    QWidget *focused = QApplication::focusWidget();
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                   focused->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(focused, &fromKeyboard);
    QCOMPARE(menu.isVisible(), !onEditor);
    const int shownBefore = shown.count();
    QCOMPARE(shownBefore, (autoPopup ? 1 : 0) + (onEditor ? 0 : 1));
    menu.close();
    QTRY_VERIFY(!menu.isVisible());

    // A right click on the column titles is one on the grid.
    QWidget *titles = g->horizontalHeader()->viewport();
    QTest::mouseClick(titles, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(downs.count(), 2);
    QVERIFY(downs.last().at(3).toInt() < 0);  // above the cells, in viewport coordinates
    QCOMPARE(menu.isVisible(), autoPopup);
    QCOMPARE(shown.count(), shownBefore + (autoPopup ? 1 : 0));
    QCOMPARE(g->editorMode(), onEditor);
    menu.close();
}

void TestStringGrid::topRow()
{
    GridWindow w(400, QSize(700, 600));
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QVERIFY(g->visibleRowCount() > 20);
    QCOMPARE(g->visibleRowCount(), g->viewport()->height() / 16);
    QCOMPARE(g->topRow(), 1);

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
        g->setRowCount(r + 1);
        g->setCells(5, r, QString::number(r));
    }
    g->resumeRedraw();
    QCOMPARE(g->model()->rowCount(), 100000);
    g->setRow(100000);
    QCOMPARE(g->row(), 100000);
    QVERIFY(g->topRow() > 99900);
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
    w.grid->setRow(4);
    w.grid->setCol(ColString);

    CellStore outside;
    outside.setRowCount(6);
    for (int c = 0; c < GridColumnCount; ++c)
        outside.setCell(c, 0, Titles[c]);
    outside.setCell(ColString, 2, QStringLiteral("outside"));
    w.grid->setStore(&outside);
    QCOMPARE(&w.grid->store(), &outside);
    QCOMPARE(w.grid->model()->rowCount(), 5);
    QCOMPARE(w.grid->model()->headerData(ColString, Qt::Horizontal).toString(), Titles[ColString]);
    QCOMPARE(w.grid->row(), 4);
    QCOMPARE(w.grid->col(), int(ColString));

    w.grid->setRow(2);
    w.grid->setEditorMode(true);
    QCOMPARE(w.grid->inplaceEditor()->text(), QStringLiteral("outside"));
    QTest::keyClicks(w.grid->inplaceEditor(), QStringLiteral("!"));
    QCOMPARE(outside.cell(ColString, 2), QStringLiteral("outside!"));

    // Typing goes through a writer where one is set.
    QStringList written;
    w.grid->setCellWriter([&](int column, int row, const QString &text) {
        written << QStringLiteral("%1,%2:%3").arg(column).arg(row).arg(text);
        outside.setCell(column, row, text.toUpper());
    });
    QTest::keyClicks(w.grid->inplaceEditor(), QStringLiteral("?"));
    QCOMPARE(written, QStringList{"5,2:outside!?"});
    QCOMPARE(outside.cell(ColString, 2), QStringLiteral("OUTSIDE!?"));
    w.grid->setCellWriter(nullptr);

    // Changes made to the store itself reach the view.
    QSignalSpy inserted(w.grid->model(), &QAbstractItemModel::rowsInserted);
    outside.setRowCount(8);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(w.grid->model()->rowCount(), 7);

    // Back to its own store, which kept its texts; the other store is no
    // longer observed.
    w.grid->setStore(nullptr);
    QCOMPARE(w.grid->model()->rowCount(), 10);
    QCOMPARE(w.grid->cells(ColString, 2), cellText(2, ColString));
    outside.setRowCount(3);
    QCOMPARE(w.grid->model()->rowCount(), 10);
}

void TestStringGrid::undoKeyInEditor()
{
    GridWindow w(11);
    QVERIFY(w.show());
    // A window action holding the undo key must not take it from the editor.
    QAction windowUndo(&w.window);
    windowUndo.setShortcut(QKeySequence::Undo);
    w.window.addAction(&windowUndo);
    QSignalSpy windowUndos(&windowUndo, &QAction::triggered);
    QSignalSpy beyond(w.grid, &StringGrid::undoBeyondEditor);
    QSignalSpy beyondRedo(w.grid, &StringGrid::redoBeyondEditor);
    QSignalSpy edits(w.grid, &StringGrid::setEditText);

    QSignalSpy opened(w.grid, &StringGrid::editorOpened);
    QSignalSpy closed(w.grid, &StringGrid::editorClosed);
    w.grid->setRow(3);
    w.grid->setCol(ColString);
    w.grid->setEditorMode(true);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first(), (QList<QVariant>{int(ColString), 3}));
    QLineEdit *editor = w.grid->inplaceEditor();
    QTest::keyClicks(editor, QStringLiteral("xy"));
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString) + "xy");

    // Undo takes the typing back in the cell too, until there is none left.
    int presses = 0;
    while (beyond.isEmpty() && presses < 10) {
        QTest::keySequence(editor, QKeySequence::Undo);
        ++presses;
    }
    QCOMPARE(beyond.count(), 1);
    QVERIFY(presses >= 2);
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString));
    QCOMPARE(edits.last().at(2).toString(), cellText(3, ColString));
    QVERIFY(w.grid->editorMode());

    // Redo brings it back, then has nothing left either.
    while (beyondRedo.isEmpty() && presses < 20) {
        QTest::keySequence(editor, QKeySequence::Redo);
        ++presses;
    }
    QCOMPARE(beyondRedo.count(), 1);
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString) + "xy");
    QCOMPARE(windowUndos.count(), 0);

    // With the editor closed, the key is the window's.
    QCOMPARE(closed.count(), 0);
    w.grid->setEditorMode(false);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first(), (QList<QVariant>{int(ColString), 3}));
    QTest::keySequence(w.grid, QKeySequence::Undo);
    QCOMPARE(windowUndos.count(), 1);
}

QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"
