#include "StringGrid.h"

#include "GridCellDelegate.h"
#include "StringGridModel.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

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
    // New titles may need wider columns.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    connect(m_model, &StringGridModel::batchStarted, this, [this] { holdRepaints(true); });
    connect(m_model, &StringGridModel::batchFinished, this, [this] { holdRepaints(false); });

    // A monospace face standing in for Courier New, drawn with a narrow margin.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(8);
    setFont(font);
    setItemDelegate(new GridCellDelegate(this));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();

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
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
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
    return std::max(viewport()->height() / lineHeight(), 0);
}

void StringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    // A cell wider than the view shows its beginning, where its text
    // starts, not its end.
    const QRect cell = visualRect(index);
    if (cell.isValid() && cell.left() < 0 && cell.width() > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell.left());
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
