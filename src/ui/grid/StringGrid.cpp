#include "StringGrid.h"

#include "GridCellDelegate.h"

#include "StringGridModel.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int RowHeight = 16;

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool hasCtrl(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier);
}

} // namespace

StringGrid::StringGrid(QWidget *parent)
    : QTableView(parent)
{
    m_model = new StringGridModel(m_store, this);
    // Connected ahead of setModel so that they run before the view's own
    // handling of the same signals, which moves the current index.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { rowsAboutToMove(); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { rowsAboutToMove(); });
    setModel(m_model);
    // The column titles ask whether their column is wholly selected, which
    // walks every row of a title column (no cell there can be selected) at
    // each repaint after a change; no column is ever wholly selected, so
    // they get a selection of their own that stays empty.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(m_model, this));
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { rowsMoved(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { rowsMoved(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { syncEditorFromStore(); });
    connect(m_model, &StringGridModel::textsReplaced, this, [this] { closeEditor(false); });
    connect(m_model, &StringGridModel::batchStarted, this, [this] { holdRepaints(true); });
    connect(m_model, &StringGridModel::batchFinished, this, [this] { holdRepaints(false); });

    // A monospace face standing in for Courier New, drawn with a narrow margin.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(8);
    setFont(font);
    setItemDelegate(new GridCellDelegate(this));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);

    QHeaderView *titles = horizontalHeader();
    titles->setSectionsMovable(false);
    titles->setSectionsClickable(false);
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    // A right click on the column titles is a right click on the grid.
    titles->viewport()->installEventFilter(this);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("inplaceEditor"));
    m_editor->setFrame(false);
    // A right click on the editor is the grid's; the line edit's own menu
    // would stand in for the grid's pop-up menu.
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    m_editor->hide();
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, &StringGrid::onEditorTextEdited);
}

StringGrid::~StringGrid()
{
    // The model refers to m_store, which goes before the children do.
    m_editor->removeEventFilter(this);
    horizontalHeader()->viewport()->removeEventFilter(this);
    disconnect(m_model, nullptr, this, nullptr);
    m_settingCurrent = true;
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void StringGrid::setStore(CellStore *store)
{
    if (!store)
        store = &m_ownStore;
    if (store == m_store)
        return;
    closeEditor(false);
    const int row = this->row();
    const int column = col();
    m_store = store;
    m_model->setStore(store);
    // A reset model has no current cell; the grid keeps its place.
    if (rowCount() > FixedRows)
        setCurrentSilently(m_model->index(std::clamp(row, int(FixedRows), rowCount() - 1) - FixedRows,
                                          std::max(column, int(FixedCols))));
}

void StringGrid::setCells(int column, int row, const QString &text)
{
    m_store->setCell(column, row, text);
}

void StringGrid::setRowCount(int count)
{
    m_store->setRowCount(count);
}

int StringGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + FixedRows : FixedRows;
}

int StringGrid::col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : m_restoreCol;
}

void StringGrid::setRow(int row)
{
    if (row == this->row())
        return;
    if (row < FixedRows || row >= rowCount())
        return;
    moveCurrentTo(row - FixedRows, col());
}

void StringGrid::setCol(int column)
{
    if (column == col())
        return;
    if (column < FixedCols || column >= GridColumnCount)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        m_restoreCol = column;
        return;
    }
    moveCurrentTo(current.row(), column);
}

int StringGrid::topRow() const
{
    return verticalScrollBar()->value() + FixedRows;
}

void StringGrid::setTopRow(int row)
{
    // Rows added since the last layout are not in the scroll range yet.
    updateGeometries();
    verticalScrollBar()->setValue(row - FixedRows);
}

int StringGrid::visibleRowCount() const
{
    return std::max(viewport()->height() / RowHeight, 0);
}

bool StringGrid::isFocused() const
{
    return hasFocus() || m_editor->hasFocus();
}

bool StringGrid::editorMode() const
{
    return m_editorRow >= 0;
}

void StringGrid::setEditorMode(bool on)
{
    if (on)
        openEditor(nullptr);
    else
        closeEditor(true);
}

void StringGrid::setEditingOption(bool on)
{
    // An open editor stays open; the option only decides about opening one.
    m_editingOption = on;
}

void StringGrid::suspendRedraw()
{
    // A batch of the store's: the grid holds its repaints for every batch,
    // whoever opens it (a document's step, an undo, a load).
    ++m_redrawSuspended;
    m_store->beginUpdate();
}

void StringGrid::resumeRedraw()
{
    if (m_redrawSuspended == 0)
        return;
    --m_redrawSuspended;
    m_store->endUpdate();
}

void StringGrid::holdRepaints(bool hold)
{
    viewport()->setUpdatesEnabled(!hold);
    if (!hold) {
        // Rows may have moved under the row numbers too.
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

void StringGrid::setColumnWidths(const QList<int> &widths)
{
    for (int c = 0; c < widths.size() && c < GridColumnCount; ++c)
        setColumnWidth(c, widths[c]);
    placeEditor();
}

// --- current cell -----------------------------------------------------------

void StringGrid::moveCurrentTo(int modelRow, int column)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == modelRow && current.column() == column)
        return;
    // The edit event comes while the edited cell is still the current one.
    closeEditor(true);
    // The edit handler may have changed the rows or moved the cell itself.
    if (modelRow < 0 || modelRow >= m_model->rowCount() || column < FixedCols)
        return;
    const QModelIndex target = m_model->index(modelRow, column);
    if (target == currentIndex())
        return;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void StringGrid::setCurrentSilently(const QModelIndex &index)
{
    const bool was = m_settingCurrent;
    m_settingCurrent = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_settingCurrent = was;
}

void StringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_rowsMoving > 0 || m_settingCurrent || !current.isValid() || current == previous)
        return;
    // Moved by a way that did not close the editor first.
    if (editorMode()
        && (current.row() + FixedRows != m_editorRow || current.column() != m_editorCol))
        closeEditor(true);
    emit cellClick(this);
}

void StringGrid::rowsAboutToMove()
{
    // The rows move under the editor: its place is stale, and its cell
    // already holds every text typed into it.
    closeEditor(false);
    if (m_rowsMoving++ > 0)
        return;
    const QModelIndex current = currentIndex();
    m_keepRow = current.isValid() ? current.row() + FixedRows : -1;
    m_keepCol = current.isValid() ? current.column() : m_restoreCol;
}

void StringGrid::rowsMoved()
{
    if (m_rowsMoving == 0 || --m_rowsMoving > 0)
        return;
    const int rows = m_model->rowCount();
    if (rows == 0) {
        m_restoreCol = m_keepCol;
        return;
    }
    // The current cell is a place, not a row's texts: it keeps its row
    // number unless that row is gone, when it goes to the new last row.
    const int target = m_keepRow < 0 ? FixedRows : std::min(m_keepRow, rows);
    const QModelIndex index = m_model->index(target - FixedRows, m_keepCol);
    if (index != currentIndex())
        setCurrentSilently(index);
    if (m_keepRow >= 0 && target != m_keepRow)
        emit cellClick(this);
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return m_model->index(0, std::max(m_restoreCol, int(FixedCols)));

    const int lastCol = GridColumnCount - 1;
    const int page = std::max(visibleRowCount(), 1);
    int r = current.row();
    int c = std::max(current.column(), int(FixedCols));
    switch (cursorAction) {
    case MoveUp:
        --r;
        break;
    case MoveDown:
        ++r;
        break;
    case MoveLeft:
        --c;
        break;
    case MoveRight:
        ++c;
        break;
    case MoveHome:
        if (hasCtrl(modifiers))
            r = 0;
        else
            c = FixedCols;
        break;
    case MoveEnd:
        if (hasCtrl(modifiers))
            r = rows - 1;
        else
            c = lastCol;
        break;
    case MovePageUp:
        r -= page;
        break;
    case MovePageDown:
        r += page;
        break;
    case MoveNext:
        if (c < lastCol) {
            ++c;
        } else if (r < rows - 1) {
            ++r;
            c = FixedCols;
        }
        break;
    case MovePrevious:
        if (c > FixedCols) {
            --c;
        } else if (r > 0) {
            --r;
            c = lastCol;
        }
        break;
    }
    return m_model->index(std::clamp(r, 0, rows - 1), std::clamp(c, int(FixedCols), lastCol));
}

bool StringGrid::navigationAction(int key, Qt::KeyboardModifiers modifiers, CursorAction *action)
{
    const bool plainTab = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    switch (key) {
    case Qt::Key_Up:
        *action = MoveUp;
        return true;
    case Qt::Key_Down:
        *action = MoveDown;
        return true;
    case Qt::Key_Left:
        *action = MoveLeft;
        return true;
    case Qt::Key_Right:
        *action = MoveRight;
        return true;
    case Qt::Key_Home:
        *action = MoveHome;
        return true;
    case Qt::Key_End:
        *action = MoveEnd;
        return true;
    case Qt::Key_PageUp:
        *action = MovePageUp;
        return true;
    case Qt::Key_PageDown:
        *action = MovePageDown;
        return true;
    case Qt::Key_Tab:
        *action = modifiers.testFlag(Qt::ShiftModifier) ? MovePrevious : MoveNext;
        return plainTab;
    case Qt::Key_Backtab:
        *action = MovePrevious;
        return plainTab;
    default:
        return false;
    }
}

// --- keys -------------------------------------------------------------------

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

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QPointer<StringGrid> alive(this);
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    if (!alive)
        return;
    event->accept();
    if (event->button() == Qt::RightButton)
        showPopup(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        clickCell(indexAt(pos));
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QPointer<StringGrid> alive(this);
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    if (!alive)
        return;
    event->accept();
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

// --- in-place editor --------------------------------------------------------

bool StringGrid::edit(const QModelIndex &, EditTrigger, QEvent *)
{
    // Cells are edited by the grid's own editor only, never by a delegate.
    return false;
}

void StringGrid::openEditor(const QString *replaceWith)
{
    if (editorMode() || !m_editingOption)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() < FixedCols)
        return;
    m_editorRow = current.row() + FixedRows;
    m_editorCol = current.column();
    emit editorOpened(m_editorCol, m_editorRow);
    const bool takeFocus = hasFocus();
    // setText leaves the caret after the last character, nothing selected.
    m_editor->setText(replaceWith ? *replaceWith : m_store->cell(m_editorCol, m_editorRow));
    placeEditor();
    m_editor->show();
    if (takeFocus)
        m_editor->setFocus(Qt::OtherFocusReason);
    // A typed character replaced the cell's text: that is a change.
    if (replaceWith)
        onEditorTextEdited(*replaceWith);
}

void StringGrid::closeEditor(bool raiseEditEvent)
{
    if (!editorMode())
        return;
    const int column = m_editorCol;
    const int row = m_editorRow;
    const QString text = m_editor->text();
    m_editorRow = m_editorCol = -1;
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    if (raiseEditEvent)
        emit setEditText(column, row, text);
    emit editorClosed(column, row);
}

void StringGrid::placeEditor()
{
    if (!editorMode())
        return;
    m_editor->setGeometry(visualRect(m_model->index(m_editorRow - FixedRows, m_editorCol)));
}

void StringGrid::onEditorTextEdited(const QString &text)
{
    if (!editorMode())
        return;
    const int column = m_editorCol;
    const int row = m_editorRow;
    if (m_cellWriter)
        m_cellWriter(column, row, text);
    else
        m_store->setCell(column, row, text);
    emit setEditText(column, row, text);
}

void StringGrid::syncEditorFromStore()
{
    if (!editorMode())
        return;
    const QStringView text = m_store->cellView(m_editorCol, m_editorRow);
    if (m_editor->text() != text)
        m_editor->setText(text.toString());
}

void StringGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditor();
}
