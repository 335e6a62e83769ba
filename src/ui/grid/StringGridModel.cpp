#include "StringGridModel.h"

#include <algorithm>
#include <climits>

StringGridModel::StringGridModel(CellStore *store, QObject *parent)
    : QAbstractTableModel(parent)
    , m_store(store)
{
    m_store->setObserver(this);
}

void StringGridModel::setStore(CellStore *store)
{
    if (store == m_store)
        return;
    beginResetModel();
    m_store->setObserver(nullptr);
    m_store = store;
    m_store->setObserver(this);
    m_dirtyFirst = m_dirtyLast = -1;
    m_headerDirty = false;
    endResetModel();
}

StringGridModel::~StringGridModel()
{
    m_store->setObserver(nullptr);
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return std::max(m_store->rowCount() - 1, 0);
}

int StringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(GridColumnCount);
}

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (m_decorator && role != Qt::DisplayRole && role != Qt::EditRole) {
        const QVariant decoration = m_decorator->rowData(index.row() + 1, index.column(), role);
        if (decoration.isValid())
            return decoration;
    }
    // The title columns' colours are the view's, from the grid's palette.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    if (m_firstRowBefore && index.row() == 0)
        return (*m_firstRowBefore)[size_t(index.column())];
    return m_store->cell(index.column(), index.row() + 1);
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < GridColumnCount)
        return m_store->cell(section, 0);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The title columns can be seen but never become current; editing is
    // the grid's own in-place editor, not the model's.
    if (index.column() < ColFull)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void StringGridModel::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (lastRow < firstRow)
        return;
    if (lastRow > firstRow)
        emit textsReplaced();
    if (firstRow == 0) {
        if (m_store->isUpdating())
            m_headerDirty = true;
        else
            emit headerDataChanged(Qt::Horizontal, firstColumn, lastColumn);
    }
    announceCells(std::max(firstRow, 1), lastRow, firstColumn, lastColumn);
}

void StringGridModel::numberTextsPassed(int firstRow, int lastRow)
{
    // Renumbered cells, not another table: an open editor stays.
    announceCells(std::max(firstRow, 1), lastRow, ColNro, ColItem);
}

void StringGridModel::announceCells(int first, int lastRow, int firstColumn, int lastColumn)
{
    if (lastRow < first)
        return;
    if (m_store->isUpdating()) {
        m_dirtyFirst = m_dirtyFirst < 0 ? first : std::min(m_dirtyFirst, first);
        m_dirtyLast = std::max(m_dirtyLast, lastRow);
        return;
    }
    const int last = std::min(lastRow, m_store->rowCount() - 1);
    if (last < first)
        return;
    emit dataChanged(index(first - 1, firstColumn), index(last - 1, lastColumn));
}

// Rows moving while changes are pending shift the pending range; rather
// than follow each shift, the range is widened to the end of the grid.
void StringGridModel::rowsAboutToBeInserted(int first, int last)
{
    if (m_dirtyFirst >= 0) {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyLast = INT_MAX;
    }
    // Qt's header keeps an item per row in a list with no room before its
    // first: rows told as opened at the top copy the whole list to fresh
    // memory (tens of milliseconds at a million rows). Opened at the top,
    // they are told as opened after the first row, which is then told as
    // changed with them: the same texts, and the grid's current cell keeps
    // its row number either way.
    // Until the insert is told, the first row shows what it showed before.
    const bool top = first == 1 && rowCount() > 0;
    if (top)
        m_firstRowBefore = std::make_unique<CellStore::Row>(m_store->row(1));
    const int at = top ? 1 : first - 1;
    beginInsertRows(QModelIndex(), at, at + last - first);
}

void StringGridModel::rowsInserted(int first, int last)
{
    endInsertRows();
    if (m_firstRowBefore) {
        m_firstRowBefore.reset();
        announceCells(first, last + 1, 0, GridColumnCount - 1);
    }
}

void StringGridModel::rowsAboutToBeRemoved(int first, int last)
{
    if (m_dirtyFirst >= 0) {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyLast = INT_MAX;
    }
    beginRemoveRows(QModelIndex(), first - 1, last - 1);
}

void StringGridModel::rowsRemoved(int, int)
{
    endRemoveRows();
}

void StringGridModel::updateStarted()
{
    emit batchStarted();
}

void StringGridModel::updateFinished()
{
    announcePending();
    emit batchFinished();
}

void StringGridModel::announcePending()
{
    if (m_headerDirty) {
        m_headerDirty = false;
        emit headerDataChanged(Qt::Horizontal, 0, GridColumnCount - 1);
    }
    if (m_dirtyFirst < 0)
        return;
    const int first = m_dirtyFirst;
    const int last = std::min(m_dirtyLast, m_store->rowCount() - 1);
    m_dirtyFirst = m_dirtyLast = -1;
    if (last < first)
        return;
    emit dataChanged(index(first - 1, 0), index(last - 1, GridColumnCount - 1));
}
