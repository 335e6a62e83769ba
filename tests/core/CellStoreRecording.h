#pragma once

// An observer that records every notification of a cell store, and a
// store's Nro column read back.

#include "CellStore.h"

#include <QString>
#include <QStringList>

namespace CellStoreTest {

// Records every notification with the row count the store had at that
// moment, so that the order of "about" calls and the change is checked too.
class RecordingObserver : public CellStoreObserver
{
public:
    explicit RecordingObserver(const CellStore &store) : m_store(store) {}

    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override
    {
        log(QStringLiteral("cells %1-%2 %3-%4").arg(firstRow).arg(lastRow).arg(firstColumn).arg(lastColumn));
    }
    void rowsAboutToBeInserted(int first, int last) override { log(span("aboutInsert", first, last)); }
    void rowsInserted(int first, int last) override { log(span("inserted", first, last)); }
    void rowsAboutToBeRemoved(int first, int last) override { log(span("aboutRemove", first, last)); }
    void rowsRemoved(int first, int last) override { log(span("removed", first, last)); }
    void updateFinished() override { log(QStringLiteral("finished")); }

    QStringList events;

private:
    static QString span(const char *what, int first, int last)
    {
        return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    }
    void log(const QString &event)
    {
        events << QStringLiteral("%1 @%2").arg(event).arg(m_store.rowCount());
    }

    const CellStore &m_store;
};

// Column 0 of rows 0..count-1 ("" where empty).
inline QStringList nroColumn(const CellStore &store, int count)
{
    QStringList texts;
    for (int r = 0; r < count; ++r)
        texts << store.cell(ColNro, r);
    return texts;
}

} // namespace CellStoreTest
