#pragma once

#include "CellStore.h"

#include <QAbstractTableModel>

#include <memory>

// What a view shows about a row besides its texts (colours, marks, tool
// tips), asked before the model's own answer. Rows are store rows.
class RowDecorator
{
public:
    virtual ~RowDecorator() = default;
    // An invalid value leaves the role to the model.
    virtual QVariant rowData(int row, int column, int role) const = 0;
};

// Shows a CellStore in a QTableView. Store row 0 is the header row: its
// texts are the view's column titles, and store row r is model row r - 1.
// Cell changes made while the store is updating are coalesced into one
// dataChanged when the update ends.
class StringGridModel : public QAbstractTableModel, public CellStoreObserver
{
    Q_OBJECT
public:
    explicit StringGridModel(CellStore *store, QObject *parent = nullptr);
    ~StringGridModel() override;

    CellStore *store() const { return m_store; }
    // Shows another store: a model reset.
    void setStore(CellStore *store);
    // Not owned; nullptr for none.
    void setRowDecorator(const RowDecorator *decorator) { m_decorator = decorator; }
    bool hasRowDecorator() const { return m_decorator != nullptr; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // CellStoreObserver
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void rowsAboutToBeInserted(int first, int last) override;
    void rowsInserted(int first, int last) override;
    void rowsAboutToBeRemoved(int first, int last) override;
    void rowsRemoved(int first, int last) override;
    void updateStarted() override;
    void updateFinished() override;
    void numberTextsPassed(int firstRow, int lastRow) override;

signals:
    // A batch of the store's changes begins and ends: a view holds its
    // repaints from one to the other.
    void batchStarted();
    void batchFinished();
    // Several rows were rewritten at once (clearing below the header,
    // copying a whole grid): whatever sat on one of those rows is stale.
    void textsReplaced();

private:
    // Tells the view of a change of store rows first..lastRow (from 1 on),
    // at once or, while the store is updating, when it ends.
    void announceCells(int first, int lastRow, int firstColumn, int lastColumn);
    // The changes held back during a batch, told at its end.
    void announcePending();

    CellStore *m_store;
    const RowDecorator *m_decorator = nullptr;
    // Pending dataChanged range in store rows while the store is updating.
    int m_dirtyFirst = -1, m_dirtyLast = -1;
    bool m_headerDirty = false;
    // While rows opened at the top are told as opened after the first
    // (see rowsAboutToBeInserted): what the first row showed before.
    std::unique_ptr<CellStore::Row> m_firstRowBefore;
};
