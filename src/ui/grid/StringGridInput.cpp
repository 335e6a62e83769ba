// The grid's keys, mouse, pop-up menu and focus.
#include "StringGrid.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool hasCtrl(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier);
}

} // namespace

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    // A key the in-place editor left unused travels on to the view; it has
    // been reported already.
    if (m_editor->hasFocus()) {
        event->ignore();
        return;
    }
    QPointer<StringGrid> alive(this);
    emit keyDown(event->key(), event->modifiers());
    if (!alive)
        return;
    event->setAccepted(handleGridKey(event));
}

bool StringGrid::handleGridKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    if (isEnterKey(key)) {
        // Ctrl+Enter belongs to the key-down handler, which toggles the
        // editor itself.
        if (!hasCtrl(modifiers))
            setEditorMode(!editorMode());
        return true;
    }
    if (key == Qt::Key_Escape) {
        closeEditor(true);
        return true;
    }
    if (key == Qt::Key_F2 && !editorMode()) {
        openEditor(nullptr);
        return true;
    }
    // Ctrl+Insert and Ctrl+Delete are the handler's; the view would copy.
    if (hasCtrl(modifiers) && (key == Qt::Key_Insert || key == Qt::Key_Delete))
        return true;

    CursorAction action;
    if (navigationAction(key, modifiers, &action)) {
        const QModelIndex next = moveCursor(action, modifiers);
        if (next.isValid())
            moveCurrentTo(next.row(), next.column());
        return true;
    }

    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
            && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        // Typing replaces the cell's text; no search by first letter.
        if (!editorMode())
            openEditor(&text);
        return true;
    }
    return false;
}

bool StringGrid::handleEditorKey(QKeyEvent *event)
{
    QPointer<StringGrid> alive(this);
    emit keyDown(event->key(), event->modifiers());
    if (!alive)
        return true;
    // The handler closed the editor: the key is spent.
    if (!editorMode())
        return true;

    // Undo and redo take back the typing first, as in any line edit; with
    // nothing left there, they are the table's.
    const bool undo = event->matches(QKeySequence::Undo);
    if (undo || event->matches(QKeySequence::Redo)) {
        if (undo ? m_editor->isUndoAvailable() : m_editor->isRedoAvailable()) {
            if (undo)
                m_editor->undo();
            else
                m_editor->redo();
            onEditorTextEdited(m_editor->text());
        } else if (undo) {
            emit undoBeyondEditor();
        } else {
            emit redoBeyondEditor();
        }
        return true;
    }

    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Escape) {
        closeEditor(true);
        return true;
    }
    if (isEnterKey(key)) {
        if (!hasCtrl(modifiers))
            closeEditor(true);
        return true;
    }
    if (hasCtrl(modifiers) && (key == Qt::Key_Insert || key == Qt::Key_Delete))
        return true;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        CursorAction action;
        if (!navigationAction(key, modifiers, &action))
            return false;
        const QModelIndex next = moveCursor(action, modifiers);
        if (next.isValid())
            moveCurrentTo(next.row(), next.column());
        return true;
    }
    default:
        return false;
    }
}

// --- mouse ------------------------------------------------------------------

bool StringGrid::reportMouseDown(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QPointer<StringGrid> alive(this);
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    if (!alive)
        return false;
    event->accept();
    return true;
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    if (!reportMouseDown(event))
        return;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        showPopup(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        clickCell(indexAt(pos));
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!reportMouseDown(event))
        return;
    const QPoint pos = event->position().toPoint();
    QPointer<StringGrid> alive(this);
    if (event->button() == Qt::RightButton) {
        showPopup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(pos);
    const bool onCurrent = index.isValid() && index == currentIndex();
    clickCell(index);
    // The click handler has had its say about the editing option.
    if (alive && onCurrent)
        openEditor(nullptr);
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    // No range selection and no dragging: a held button moves nothing.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void StringGrid::clickCell(const QModelIndex &index)
{
    if (!index.isValid() || index.column() < FixedCols)
        return;
    if (index == currentIndex()) {
        emit cellClick(this);
        return;
    }
    moveCurrentTo(index.row(), index.column());
}

bool StringGrid::handleEditorMouse(QMouseEvent *event)
{
    const QPoint pos = m_editor->mapTo(viewport(), event->position().toPoint());
    QPointer<StringGrid> alive(this);
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    if (!alive)
        return true;
    if (event->button() == Qt::RightButton) {
        showPopup(event->globalPosition().toPoint());
        return true;
    }
    // The handler may have closed the editor under the mouse.
    return !editorMode();
}

void StringGrid::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // A right button press has shown the menu already.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    // The menu key opens the menu whether or not a right click would, but
    // never over a cell being edited.
    if (editorMode() || !m_popupMenu)
        return;
    const QRect cell = visualRect(currentIndex());
    const QPoint at = cell.isValid() ? viewport()->mapToGlobal(cell.center())
                                     : mapToGlobal(rect().center());
    m_popupMenu->popup(at);
}

void StringGrid::showPopup(const QPoint &globalPos)
{
    if (m_autoPopup && m_popupMenu)
        m_popupMenu->popup(globalPos);
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleEditorKey(static_cast<QKeyEvent *>(event));
        case QEvent::ShortcutOverride: {
            // The undo keys reach the editor even where a window action
            // holds them as its shortcut.
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                key->accept();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return handleEditorMouse(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The titles sit above the cells: the press is given in the
            // cells' coordinates, above their top.
            const QPoint pos = viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
            QPointer<StringGrid> alive(this);
            emit mouseDown(mouse->button(), mouse->modifiers(), pos.x(), pos.y());
            if (alive)
                showPopup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    if (editorMode())
        m_editor->setFocus(Qt::OtherFocusReason);
}

