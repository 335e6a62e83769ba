/*
 * A flat proxy that shows only the source rows a WordFilter passes. With m_all set, the filter
 * passes everything and proxy row i is source row i, with no table. Otherwise m_rows lists the
 * shown source rows in ascending order, and proxy row i is m_rows[i]. position() binary-searches
 * that list, so both mapping directions and every incremental update depend on it staying sorted.
 * Source signals are followed as they come: data changes retest the rows, inserts and removals
 * shift later entries, and resets rebuild. refilter rereads the filter for every row.
 */
#include "WordsFilterModel.h"

#include "WordFilter.h"

#include <algorithm>
#include <numeric>

namespace {

// Source rows changed up to this many are taken in row by row, each row
// that comes or goes told on its own; more as one change of layout.
constexpr int kRowsOneByOne = 64;

} // namespace

WordsFilterModel::WordsFilterModel(const WordFilter *filter, QObject *parent)
    : QAbstractProxyModel(parent), m_filter(filter)
{
}

void WordsFilterModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // Every connection from the old source to this proxy is dropped, so the signals below are
    // connected once for each source.
    if (sourceModel())
        sourceModel()->disconnect(this);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::dataChanged, this, &WordsFilterModel::sourceDataChanged);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &WordsFilterModel::sourceRowsAboutToBeInserted);
        connect(source, &QAbstractItemModel::rowsInserted, this, &WordsFilterModel::sourceRowsInserted);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &WordsFilterModel::sourceRowsAboutToBeRemoved);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &WordsFilterModel::sourceRowsRemoved);
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &WordsFilterModel::sourceAboutToBeReset);
        connect(source, &QAbstractItemModel::modelReset, this, &WordsFilterModel::sourceReset);
    }
    // The mode and table are settled before endResetModel, so views see the new mapping when they
    // query after the reset.
    m_all = m_filter->passesAll();
    m_rows = m_all ? std::vector<int>() : m_filter->passing(0, sourceRows());
    endResetModel();
}

int WordsFilterModel::sourceRows() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

size_t WordsFilterModel::position(int sourceRow) const
{
    // This gives the index of the first entry not below sourceRow. With m_rows {2, 5, 9},
    // position(5) is 1, position(6) is 2 and position(10) is 3.
    return size_t(std::lower_bound(m_rows.begin(), m_rows.end(), sourceRow) - m_rows.begin());
}

int WordsFilterModel::wordAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_all ? row : m_rows[size_t(row)];
}

int WordsFilterModel::rowOf(int word) const
{
    if (m_all)
        return word >= 0 && word < sourceRows() ? word : -1;
    const size_t at = position(word);
    // A hit needs the entry at that position to equal the word; with {2, 5, 9}, rowOf(6) finds 9
    // at position 2 and returns -1.
    return at < m_rows.size() && m_rows[at] == word ? int(at) : -1;
}

std::vector<int> WordsFilterModel::shownWords() const
{
    if (!m_all)
        return m_rows;
    // In all mode the shown words are every source row from 0 up.
    std::vector<int> words(static_cast<size_t>(sourceRows()));
    std::iota(words.begin(), words.end(), 0);
    return words;
}

void WordsFilterModel::refilter()
{
    // Nothing changes when the filter passed everything before and still does. Every other case
    // rebuilds the whole table.
    if (m_all && m_filter->passesAll())
        return;
    replaceRows(0, sourceRows() - 1, true);
}

void WordsFilterModel::replaceRows(int first, int last, bool everything)
{
    // Proxy rows are about to be renumbered, so each persistent index is first turned into its
    // word.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> words;
    words.reserve(size_t(persistent.size()));
    for (const QModelIndex &index : persistent)
        words.push_back(wordAt(index.row()));

    // Any number of rows may come or go here under one layout change, instead of a remove or
    // insert per row.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    if (everything) {
        // A full rebuild may switch between all mode and a table either way.
        m_all = m_filter->passesAll();
        m_rows = m_all ? std::vector<int>() : m_filter->passing(0, sourceRows());
    } else {
        // The entries for source rows first..last are replaced in place. With {2, 5, 9, 70}, a
        // range of 4..65 and passing {4, 60}, entries 5 and 9 are erased and the table becomes {2,
        // 4, 60, 70}. The list stays sorted when passing gives its rows in ascending order.
        const std::vector<int> passing = m_filter->passing(first, last + 1);
        const auto begin = m_rows.begin() + std::ptrdiff_t(position(first));
        const auto end = m_rows.begin() + std::ptrdiff_t(position(last + 1));
        const auto at = m_rows.erase(begin, end);
        m_rows.insert(at, passing.begin(), passing.end());
    }
    // The current row and the selection stay on their words where those
    // are still shown.
    for (qsizetype i = 0; i < persistent.size(); ++i) {
        const int row = rowOf(words[size_t(i)]);
        // An index whose word is no longer shown becomes invalid, so views drop it from the
        // selection.
        changePersistentIndex(persistent[i], row >= 0 ? index(row, persistent[i].column()) : QModelIndex());
    }
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

void WordsFilterModel::updateRows(int first, int last)
{
    const int columns = columnCount();
    // Each word in the range is tested on its own, and only one of the three cases below applies.
    for (int word = first; word <= last; ++word) {
        const size_t at = position(word);
        const bool shown = at < m_rows.size() && m_rows[at] == word;
        const bool wanted = m_filter->accepts(word);
        if (shown && wanted) {
            // The whole row is marked changed, with all roles, because the changed columns are not
            // passed down here.
            emit dataChanged(index(int(at), 0), index(int(at), columns - 1));
        } else if (shown) {
            beginRemoveRows(QModelIndex(), int(at), int(at));
            // Removing or inserting at position at keeps the later entries in order, so position()
            // stays correct for the next word.
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(at));
            endRemoveRows();
        } else if (wanted) {
            beginInsertRows(QModelIndex(), int(at), int(at));
            m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), word);
            endInsertRows();
        }
    }
}

void WordsFilterModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QList<int> &roles)
{
    if (m_all) {
        // In all mode the rows are the same on both sides, so the change is forwarded as it came,
        // roles included.
        emit dataChanged(index(topLeft.row(), topLeft.column()),
                         index(bottomRight.row(), bottomRight.column()), roles);
        return;
    }
    // The words may pass the filter now, or no longer.
    if (bottomRight.row() - topLeft.row() < kRowsOneByOne)
        updateRows(topLeft.row(), bottomRight.row());
    else
        replaceRows(topLeft.row(), bottomRight.row(), false);
}

void WordsFilterModel::sourceRowsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    // In filtered mode nothing is announced yet; sourceRowsInserted counts the passing rows and
    // announces only those.
    if (m_all)
        beginInsertRows(QModelIndex(), first, last);
}

void WordsFilterModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    if (m_all) {
        endInsertRows();
        return;
    }
    const int count = last - first + 1;
    const size_t at = position(first);
    // Later entries move down by the inserted count. Inserting 2 rows at 5 into {2, 5, 9} gives
    // {2, 7, 11}, and any passing rows from 5 and 6 then go in at position 1.
    for (size_t i = at; i < m_rows.size(); ++i)
        m_rows[i] += count;
    const std::vector<int> passing = m_filter->passing(first, last + 1);
    // When no new row passes, only the shift happens and no proxy row is added.
    if (passing.empty())
        return;
    beginInsertRows(QModelIndex(), int(at), int(at + passing.size()) - 1);
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), passing.begin(), passing.end());
    endInsertRows();
}

void WordsFilterModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (m_all) {
        beginRemoveRows(QModelIndex(), first, last);
        return;
    }
    // The proxy range is found now and kept, because the removal notice that follows must erase
    // exactly these entries.
    m_removeFirst = position(first);
    m_removeEnd = position(last + 1);
    // If none of the removed rows were shown, no begin or end signal is sent.
    if (m_removeFirst < m_removeEnd)
        beginRemoveRows(QModelIndex(), int(m_removeFirst), int(m_removeEnd) - 1);
}

void WordsFilterModel::sourceRowsRemoved(const QModelIndex &, int first, int last)
{
    if (m_all) {
        endRemoveRows();
        return;
    }
    const int count = last - first + 1;
    const bool removing = m_removeFirst < m_removeEnd;
    // With {2, 5, 9, 12} and source rows 4..9 removed, entries 5 and 9 go and 12 moves down by 6,
    // giving {2, 6}.
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(m_removeFirst), m_rows.begin() + std::ptrdiff_t(m_removeEnd));
    for (size_t i = m_removeFirst; i < m_rows.size(); ++i)
        m_rows[i] -= count;
    // The kept range is cleared so that it cannot carry over to the next removal.
    m_removeFirst = m_removeEnd = 0;
    if (removing)
        endRemoveRows();
}

void WordsFilterModel::sourceAboutToBeReset()
{
    beginResetModel();
}

void WordsFilterModel::sourceReset()
{
    m_all = m_filter->passesAll();
    // The filter is rechecked after a source reset, because the rows it judges may be all new.
    m_rows = m_all ? std::vector<int>() : m_filter->passing(0, sourceRows());
    endResetModel();
}

QModelIndex WordsFilterModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    const int word = wordAt(proxyIndex.row());
    return word >= 0 ? sourceModel()->index(word, proxyIndex.column()) : QModelIndex();
}

QModelIndex WordsFilterModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    const int row = rowOf(sourceIndex.row());
    return row >= 0 ? index(row, sourceIndex.column()) : QModelIndex();
}

QModelIndex WordsFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    // Indexes are given only for top-level cells inside the current row and column counts.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex WordsFilterModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int WordsFilterModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_all ? sourceRows() : int(m_rows.size());
}

int WordsFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QVariant WordsFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return QVariant();
    // Vertical sections are proxy rows and are turned into source rows, so the row header shows
    // the word's own number; a section out of range is passed on as -1.
    if (orientation == Qt::Vertical)
        section = wordAt(section);
    return sourceModel()->headerData(section, orientation, role);
}
