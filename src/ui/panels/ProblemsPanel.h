#pragma once

#include "Problems.h"

#include <QAbstractTableModel>
#include <QDockWidget>
#include <QList>

class QTreeView;
class TranslationStatus;

// The problems of the edit language as a table: word number, kind and
// message. Its rows are taken anew from the status when asked to.
class ProblemsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ProblemsModel(const TranslationStatus *status, QObject *parent = nullptr);

    void refresh();
    Problem problemAt(int row) const { return m_problems.value(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TranslationStatus *m_status;
    QList<Problem> m_problems;
};

// A dock below the grids listing every problem; activating one (double
// click, Enter) asks to go to its word. Its title carries the counts. The
// list follows the status while the dock is shown.
class ProblemsPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit ProblemsPanel(const TranslationStatus *status, QWidget *parent = nullptr);

    QTreeView *view() const { return m_view; }
    ProblemsModel *problemsModel() const { return m_model; }
    // "Problems - 2 errors, 5 warnings"
    static QString titleFor(int errors, int warnings);

public slots:
    // The status changed: the title now, the list once the events are done.
    void statusChanged();

signals:
    void problemActivated(int word);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshList();

    const TranslationStatus *m_status;
    ProblemsModel *m_model;
    QTreeView *m_view;
    bool m_refreshPending = false;
};
