#pragma once

#include <QAbstractProxyModel>

#include <vector>

class WordFilter;

// The words of a WordsModel that a WordFilter lets through, in order.
//
// A QSortFilterProxyModel asks its filter row by row and tells the views
// of every run of rows that comes or goes on its own: at a million words
// one change of filter took minutes. This proxy keeps the source rows it
// shows in one list, worked out by the filter in one pass, and tells a
// change of many rows as one change of layout; with nothing to filter it
// shows the source's rows as they are, without the list.
class WordsFilterModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    WordsFilterModel(const WordFilter *filter, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    // The filter's criteria changed: the list is worked out anew.
    void refilter();

    // The word index of a row, -1 for none.
    int wordAt(int row) const;
    // The row of a word, -1 when it is not shown.
    int rowOf(int word) const;
    // The word indices shown, ascending.
    std::vector<int> shownWords() const;

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles);
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceAboutToBeReset();
    void sourceReset();
    int sourceRows() const;
    // Each source row in first..last taken in again, row by row.
    void updateRows(int first, int last);
    // The rows shown for source rows first..last replaced as a change of
    // layout; all of them when 'everything'.
    void replaceRows(int first, int last, bool everything);
    size_t position(int sourceRow) const;

    const WordFilter *m_filter;
    // Every source row shown: m_rows unused.
    bool m_all = true;
    std::vector<int> m_rows;
    // The rows a removal takes, between its two signals.
    size_t m_removeFirst = 0;
    size_t m_removeEnd = 0;
};
