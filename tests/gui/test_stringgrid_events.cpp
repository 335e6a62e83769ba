/*
 * Drives a shown StringGrid with keyboard and mouse input and checks what it reports through the
 * keyDown and mouseDown signals, and what it does to the current row, the inplace editor and the
 * popup menu afterwards. Each test builds a fresh GridWindow and sets the current cell. Some also
 * open the editor before sending input with press or the QTest mouse helpers. The data rows pair
 * each key or button with the editor state or row expected afterwards. Lambdas connected to the
 * signals record grid state at the moment of emission, which shows that a signal came before the
 * grid's own handling.
 */
#include "GridWindow.h"

#include "StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace GridTest;

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows that its
// namesake reads with QFETCH.
class TestStringGridEvents : public QObject
{
    Q_OBJECT
private slots:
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
};

// openAfter is whether the editor is still open after the key: only Esc and plain Return close it,
// while Ctrl combinations, a letter and F5 leave it open.
void TestStringGridEvents::keyDownWhileEditing_data()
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

void TestStringGridEvents::keyDownWhileEditing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, openAfter);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(5);
    // Opening the editor at row 2, column 5 must move focus into the QLineEdit, which the next
    // check requires before any key reaches it.
    g->setEditorMode(true);
    QLineEdit *e = g->inplaceEditor();
    QVERIFY(e->hasFocus());
    // Ctrl+Delete would delete the word after the caret in a plain line edit.
    e->setCursorPosition(0);
    QSignalSpy keys(g, &StringGrid::keyDown);
    QList<bool> editorWhenSeen;
    // The lambda runs directly from the emit, so each entry is the editor state at that moment; a
    // last entry of true shows keyDown came before Esc or Return closed the editor.
    connect(g, &StringGrid::keyDown, g, [&] { editorWhenSeen << g->editorMode(); });

    press(key, Qt::KeyboardModifiers(modifiers));

    // The spy also catches the Ctrl key's own press, yet mainKeys must yield exactly one entry,
    // the pressed key with its modifiers.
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
        // The Ctrl press must appear and the main key must be the last one reported, so modifier
        // presses come first.
        QCOMPARE(all.last(), key);
    }
    // Reported before the grid's own handling.
    QCOMPARE(editorWhenSeen.last(), true);
    QCOMPARE(g->editorMode(), openAfter);
    // Typing a letter changes the cell's text, so only the other keys must leave it at its initial
    // text; cells is given the column first, cellText the row first.
    if (key != Qt::Key_A)
        QCOMPARE(g->cells(5, 2), cellText(2, 5));
    // No key here moves the current row, not even Return or Ctrl+Return.
    QCOMPARE(g->row(), 2);
}

// With focus on the view, only plain Return opens the editor; the Ctrl combinations, Ctrl+C and F5
// are reported but change nothing.
void TestStringGridEvents::keyDownOnView_data()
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

void TestStringGridEvents::keyDownOnView()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, openAfter);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(5);
    // A known clipboard text lets the last check show that Ctrl+C copied nothing.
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

// The same Ctrl+Return handler runs once with the editor closed and once with it open.
void TestStringGridEvents::keyDownHandlerInsertsAndMoves_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("from the view") << false;
    QTest::newRow("from the editor") << true;
}

void TestStringGridEvents::keyDownHandlerInsertsAndMoves()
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
    // Records the row when cellClick fires; the expected single value 4 shows that the click comes
    // from moving to the new row.
    connect(g, &StringGrid::cellClick, g, [&] { clickRows << g->row(); });
    // What the main window does on Ctrl+Enter: a new part row below, made
    // current, filled, and the editor switched to the other state.
    connect(g, &StringGrid::keyDown, g, [g](int key, Qt::KeyboardModifiers mods) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & Qt::ControlModifier)) {
            const bool wasOpen = g->editorMode();
            const int below = g->row() + 1;
            // Inserting at row() + 1 = 4 shifts the old row 4 down to 5, which the later check on
            // cells(5, 5) relies on.
            g->suspendRedraw();
            g->store().insertRow(below);
            g->resumeRedraw();
            g->setRow(below);
            g->setCells(3, below, QStringLiteral("0x08"));
            g->setCells(4, below, QStringLiteral("0x00"));
            g->setCells(5, below, QStringLiteral("New Part"));
            // Toggling the prior state: from the view the editor ends open on the new row, and
            // from the editor it ends closed.
            g->setEditorMode(!wasOpen);
        }
    });

    press(Qt::Key_Return, Qt::ControlModifier);

    // The window starts with 11 rows, title row included, and one insert makes 12.
    QCOMPARE(g->rowCount(), 12);
    QCOMPARE(g->row(), 4);
    QCOMPARE(g->col(), 5);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clickRows, QList<int>{4});
    QCOMPARE(g->cells(5, 4), QStringLiteral("New Part"));
    QCOMPARE(g->cells(5, 5), cellText(4, 5));
    QCOMPARE(g->editorMode(), !editing);
    if (!editing) {
        // Opened from the view, the editor shows the text just written to the new row's column 5
        // and holds focus.
        QCOMPARE(g->inplaceEditor()->text(), QStringLiteral("New Part"));
        QVERIFY(g->inplaceEditor()->hasFocus());
    }
    // Rows moved under the open editor: it closed without an edit event.
    QCOMPARE(edits.count(), 0);
    QVERIFY(g->isFocused());
}

// moves is whether the press changes the current row: left with or without Shift does, right and
// Ctrl+middle do not.
void TestStringGridEvents::mouseDownForEveryButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << true;
    QTest::newRow("shift+left") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
    QTest::newRow("right") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::ControlModifier) << false;
}

void TestStringGridEvents::mouseDownForEveryButton()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);

    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    // With the popup off, the right-button row opens no menu during the test.
    g->setAutoPopup(false);
    QSignalSpy downs(g, &StringGrid::mouseDown);
    // Reported before the grid handles the press.
    QList<int> rowWhenSeen;
    connect(g, &StringGrid::mouseDown, g, [&] { rowWhenSeen << g->row(); });
    // pos lies in the cell that a moving press must make current, row 6.
    const QPoint pos = w.cellPos(4, 6);

    QTest::mouseClick(g->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), pos);

    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs[0][0].value<Qt::MouseButton>(), Qt::MouseButton(button));
    QCOMPARE(downs[0][1].value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(modifiers));
    // The reported point equals pos, which is given in viewport coordinates.
    QCOMPARE(downs[0][2].toInt(), pos.x());
    QCOMPARE(downs[0][3].toInt(), pos.y());
    // The row seen during mouseDown is still the starting row 1, so the signal is emitted before
    // the press moves the cursor.
    QCOMPARE(rowWhenSeen, QList<int>{1});
    QCOMPARE(g->row(), moves ? 6 : 1);
}

void TestStringGridEvents::mouseDownOnEditor()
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
    // A click inside the editor is reported in the grid's coordinates, offset by the editor's
    // position: (3, 3) in the editor becomes (e->x() + 3, e->y() + 3).
    QCOMPARE(downs[0][2].toInt(), e->x() + 3);
    QCOMPARE(downs[0][3].toInt(), e->y() + 3);
    QVERIFY(g->editorMode());
    QCOMPARE(clicks.count(), 0);
    // The caret went where the click was.
    QCOMPARE(e->cursorPosition(), 0);
}

// Covers all four pairs of the autoPopup switch and whether the right click lands on a cell or on
// the open editor.
void TestStringGridEvents::rightClickPopup_data()
{
    QTest::addColumn<bool>("autoPopup");
    QTest::addColumn<bool>("onEditor");
    QTest::newRow("on, on a cell") << true << false;
    QTest::newRow("off, on a cell") << false << false;
    QTest::newRow("on, on the editor") << true << true;
    QTest::newRow("off, on the editor") << false << true;
}

void TestStringGridEvents::rightClickPopup()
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

    // The cast gives both branches one pointer type; pos is in the target's own coordinates.
    QWidget *target = onEditor ? static_cast<QWidget *>(g->inplaceEditor()) : g->viewport();
    const QPoint pos = onEditor ? QPoint(4, 4) : w.cellPos(3, 5);
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
    // The context menu event that follows a right press shows nothing more.
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &fromMouse);

    QCOMPARE(downs.count(), 1);
    // The menu shows only with autoPopup on, on a cell or on the editor alike, and the right click
    // neither moves the row nor closes the editor.
    QCOMPARE(menu.isVisible(), autoPopup);
    QCOMPARE(shown.count(), autoPopup ? 1 : 0);
    QCOMPARE(g->row(), 3);
    QCOMPARE(g->editorMode(), onEditor);
    menu.close();
    // QTRY_VERIFY processes events until the close takes effect, so the next show starts from a
    // hidden menu.
    QTRY_VERIFY(!menu.isVisible());

    // The keyboard's menu key shows it whatever the switch says, but never
    // over the open editor.
    QWidget *focused = QApplication::focusWidget();
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                   focused->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(focused, &fromKeyboard);
    QCOMPARE(menu.isVisible(), !onEditor);
    const int shownBefore = shown.count();
    // shown counts every show so far: autoPopup on with a cell click gives 1 from the right click
    // plus 1 from the menu key, 2; autoPopup off on the editor gives 0.
    QCOMPARE(shownBefore, (autoPopup ? 1 : 0) + (onEditor ? 0 : 1));
    menu.close();
    QTRY_VERIFY(!menu.isVisible());

    // A right click on the column titles is one on the grid.
    QWidget *titles = g->horizontalHeader()->viewport();
    QTest::mouseClick(titles, Qt::RightButton, {}, QPoint(5, 5));
    // The header press counts as the second mouseDown of the test.
    QCOMPARE(downs.count(), 2);
    QVERIFY(downs.last().at(3).toInt() < 0);  // above the cells, in viewport coordinates
    QCOMPARE(menu.isVisible(), autoPopup);
    // The header click follows the switch just like a click on a cell.
    QCOMPARE(shown.count(), shownBefore + (autoPopup ? 1 : 0));
    QCOMPARE(g->editorMode(), onEditor);
    menu.close();
}

QTEST_MAIN(TestStringGridEvents)
#include "test_stringgrid_events.moc"
