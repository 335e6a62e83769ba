/*
 * Tests StringGrid's in-place QLineEdit editor: how it opens from typing, edit keys, a
 * double-click or setEditorMode, and how every change is written to the cell and reported through
 * setEditText. Closing by Return or setEditorMode(false) reports the final text once. Leaving the
 * cell reports the edit before the cellClick for the new cell, and row structure changes close the
 * editor with no report. Further cases cover the editing option, code writes that refresh an open
 * editor, the editor following scrolls and column widths, and undo and redo that hand off through
 * undoBeyondEditor and redoBeyondEditor.
 */
#include "GridWindow.h"

#include "StringGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace GridTest;

class TestStringGridEditor : public QObject
{
    Q_OBJECT
private slots:
    void undoKeyInEditor();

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
};

void TestStringGridEditor::typingOpensEditorAndStoresEachChange()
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
    // One event per typed character, each with the cell already holding the new text.
    QCOMPARE(stored, (QStringList{"a=a", "ab=ab"}));

    press(Qt::Key_Backspace);
    // Backspace is reported the same way, one event per change.
    QCOMPARE(stored.last(), QStringLiteral("a=a"));

    press(Qt::Key_Return);
    QVERIFY(!g->editorMode());
    QVERIFY(!g->inplaceEditor()->isVisible());
    QVERIFY(g->hasFocus());
    // Return closes the editor with a fourth event carrying the final text, all at (5, 3), and the
    // focus goes back to the grid.
    QCOMPARE(stored, (QStringList{"a=a", "ab=ab", "a=a", "a=a"}));
    QCOMPARE(places, QList<QPoint>(4, QPoint(5, 3)));
    QCOMPARE(g->cells(5, 3), QStringLiteral("a"));
    // Grid row 3 is model row 2, because the header is not a model row.
    QCOMPARE(g->model()->index(2, 5).data().toString(), QStringLiteral("a"));
}

void TestStringGridEditor::editKeysOpenEditorWithCaretAtEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestStringGridEditor::editKeysOpenEditorWithCaretAtEnd()
{
    QFETCH(int, key);
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(4);
    g->setCol(5);
    QSignalSpy edits(g, &StringGrid::setEditText);

    // Opening emits nothing, puts the caret after the last character and selects nothing; cellText
    // takes the row first, unlike cells.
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

void TestStringGridEditor::doubleClickOpensEditor()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    QSignalSpy clicks(g, &StringGrid::cellClick);
    // The first click makes (4, 6) current; the double-click then opens the editor on it.
    w.click(4, 6);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w.cellPos(4, 6));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, w.cellPos(4, 6));
    QVERIFY(g->editorMode());
    QCOMPARE(g->inplaceEditor()->text(), cellText(6, 4));
    QCOMPARE(g->row(), 6);

    // Not on a fixed cell.
    g->setEditorMode(false);
    // A double-click on fixed column 0 neither opens the editor nor moves the current column.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, w.cellPos(0, 6));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, w.cellPos(0, 6));
    QVERIFY(!g->editorMode());
    QCOMPARE(g->col(), 4);
}

void TestStringGridEditor::editorFromCode()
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
    // Opening an editor that is already open keeps the caret where it was.
    g->setEditorMode(true);
    QCOMPARE(e->cursorPosition(), 1);

    g->setEditorMode(false);
    QVERIFY(!g->editorMode());
    // Closing emits once with column then row as its first arguments, and a second close emits
    // nothing.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits[0][0].toInt(), 3);
    QCOMPARE(edits[0][1].toInt(), 2);
    g->setEditorMode(false);
    QCOMPARE(edits.count(), 1);

    // Opened while another widget has the focus, it leaves the focus there.
    w.other->setFocus();
    // Opened from code, the editor does not take the focus from another widget.
    g->setEditorMode(true);
    QVERIFY(g->editorMode());
    QVERIFY(w.other->hasFocus());
    // The focus coming back to the grid goes to its editor.
    g->setFocus();
    QVERIFY(e->hasFocus());
}

void TestStringGridEditor::editingOptionOff()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(2);
    g->setCol(5);
    g->setEditingOption(false);
    QSignalSpy edits(g, &StringGrid::setEditText);

    // With the option off, typing, F2, Return, setEditorMode(true) and a double-click all fail to
    // open the editor; the cell keeps its text and no event fires.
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
    // The option only governs opening; an open editor stays open and keeps writing.
    g->setEditingOption(false);
    QVERIFY(g->editorMode());
    type("q");
    QCOMPARE(g->cells(5, 2), cellText(2, 5) + "q");
}

void TestStringGridEditor::codeWritesReachOpenEditor()
{
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(3);
    g->setCol(4);
    g->setEditorMode(true);
    QSignalSpy edits(g, &StringGrid::setEditText);
    QLineEdit *e = g->inplaceEditor();

    // A code write to the edited cell replaces the editor text with the caret at its end, and, as
    // checked below, emits no setEditText.
    g->setCells(4, 3, QStringLiteral("0x1F"));
    QCOMPARE(e->text(), QStringLiteral("0x1F"));
    QCOMPARE(e->cursorPosition(), 4);
    QVERIFY(!e->hasSelectedText());

    // Whole-row assignment counts too; the row's column 4 holds 0x07.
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

void TestStringGridEditor::handlerCutsTypedText()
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
    // Typing 5 makes 0x1F5, five characters, so the handler cuts it back to 0x1F. Its own write
    // and reopen add no event, so the count stays at 1.
    type("5");
    QCOMPARE(g->cells(4, 2), QStringLiteral("0x1F"));
    QCOMPARE(g->inplaceEditor()->text(), QStringLiteral("0x1F"));
    QCOMPARE(g->inplaceEditor()->cursorPosition(), 4);
    QVERIFY(g->editorMode());
    QCOMPARE(events, 1);
    // Backspace then gives 0x1, short enough to be kept, as the second event.
    press(Qt::Key_Backspace);
    QCOMPARE(g->cells(4, 2), QStringLiteral("0x1"));
    QCOMPARE(events, 2);
}

void TestStringGridEditor::leavingCellClosesEditorFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("to");

    // Starting from (5, 3): Down goes to (5, 4), and Tab from the last column wraps to (2, 4).
    QTest::newRow("down key") << "down" << QPoint(5, 4);
    QTest::newRow("up key") << "up" << QPoint(5, 2);
    QTest::newRow("page down key") << "pagedown" << QPoint(5, 10);
    QTest::newRow("tab key") << "tab" << QPoint(2, 4);
    QTest::newRow("click on another cell") << "click" << QPoint(3, 7);
    QTest::newRow("row from code") << "setRow" << QPoint(5, 8);
    QTest::newRow("column from code") << "setCol" << QPoint(2, 3);
}

void TestStringGridEditor::leavingCellClosesEditorFirst()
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

    // Exact order: the edit is reported while the old cell is still current, then the click for
    // the new cell comes with the editor already closed.
    const QStringList expected = {
        "edit 5 3 z current 5 3",
        QStringLiteral("click %1 %2 editor 0").arg(to.x()).arg(to.y()),
    };
    QCOMPARE(events, expected);
    QVERIFY(!g->editorMode());
    QCOMPARE(g->cells(5, 3), QStringLiteral("z"));
    // Only user moves are checked for the focus; code moves need not claim it.
    if (how != "setRow" && how != "setCol")
        QVERIFY(g->hasFocus());
}

void TestStringGridEditor::structuralChangesCloseEditorSilently_data()
{
    QTest::addColumn<QString>("op");
    QTest::newRow("insert row") << "insert";
    QTest::newRow("remove row") << "remove";
    QTest::newRow("row count up") << "countUp";
    QTest::newRow("row count down") << "countDown";
    QTest::newRow("clear below header") << "clear";
    QTest::newRow("assign") << "assign";
}

void TestStringGridEditor::structuralChangesCloseEditorSilently()
{
    QFETCH(QString, op);
    GridWindow w;
    QVERIFY(w.show());
    StringGrid *g = w.grid;
    g->setRow(4);
    g->setCol(5);
    type("typed");
    QSignalSpy edits(g, &StringGrid::setEditText);

    // Each operation changes the rows, and any of them closes the editor without a closing
    // setEditText.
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

void TestStringGridEditor::editorFollowsScrolling()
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
    // The editor is one pixel narrower than its column. The last column can exceed 300 because it
    // takes the width left over.
    QCOMPARE(e->width(), g->columnWidth(5) - 1);
    QVERIFY(g->columnWidth(5) >= 300);
}

void TestStringGridEditor::undoKeyInEditor()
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
    // editorOpened carries column then row.
    QCOMPARE(opened.first(), (QList<QVariant>{int(ColString), 3}));
    QLineEdit *editor = w.grid->inplaceEditor();
    QTest::keyClicks(editor, QStringLiteral("xy"));
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString) + "xy");

    // Undo takes the typing back in the cell too, until there is none left.
    int presses = 0;
    // Undo is pressed until undoBeyondEditor fires, with a cap of 10 presses; at least two are
    // needed, since the typed text must be undone first.
    while (beyond.isEmpty() && presses < 10) {
        QTest::keySequence(editor, QKeySequence::Undo);
        ++presses;
    }
    QCOMPARE(beyond.count(), 1);
    QVERIFY(presses >= 2);
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString));
    // The undone text was written to the cell and reported like a typed change.
    QCOMPARE(edits.last().at(2).toString(), cellText(3, ColString));
    QVERIFY(w.grid->editorMode());

    // Redo brings it back, then has nothing left either.
    while (beyondRedo.isEmpty() && presses < 20) {
        QTest::keySequence(editor, QKeySequence::Redo);
        ++presses;
    }
    QCOMPARE(beyondRedo.count(), 1);
    QCOMPARE(w.grid->cells(ColString, 3), cellText(3, ColString) + "xy");
    // The window action never fired while the editor was open.
    QCOMPARE(windowUndos.count(), 0);

    // With the editor closed, the key is the window's.
    QCOMPARE(closed.count(), 0);
    w.grid->setEditorMode(false);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first(), (QList<QVariant>{int(ColString), 3}));
    // With the editor closed, Undo on the grid triggers the window action.
    QTest::keySequence(w.grid, QKeySequence::Undo);
    QCOMPARE(windowUndos.count(), 1);
}

QTEST_MAIN(TestStringGridEditor)
#include "test_stringgrid_editor.moc"
