/*
 * ProblemsModel holds a copy of the status's problem list and shows it in three columns; refresh
 * either resets the model to a new list or, if the list is equal, signals only the message column.
 * ProblemsPanel puts a QTreeView over that model in a dock. statusChanged retitles the dock with
 * the counts at once. While the dock is visible, statusChanged also schedules a single list
 * refresh through a zero-delay timer, guarded by m_refreshPending. Showing the dock refreshes it
 * directly, so a list left unrefreshed while hidden catches up. Activating a row emits
 * problemActivated with its word.
 */
#include "ProblemsPanel.h"

#include "TranslationStatus.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

enum Column { WordColumn, KindColumn, MessageColumn, ColumnCount };

} // namespace

ProblemsModel::ProblemsModel(const TranslationStatus *status, QObject *parent)
    : QAbstractTableModel(parent), m_status(status)
{
}

void ProblemsModel::refresh()
{
    // The problem list is compared with Problem's own equality. Messages are not stored in the
    // list; they are asked from the status whenever a cell is drawn.
    QList<Problem> problems = m_status->problemList();
    if (problems == m_problems) {
        // Same problems, perhaps other messages (a character typed over).
        if (!m_problems.isEmpty())
            emit dataChanged(index(0, MessageColumn), index(int(m_problems.size()) - 1, MessageColumn));
        return;
    }
    // Any other difference resets the model, so views drop their selection and current row.
    beginResetModel();
    // The swap leaves the old list in the local, which is freed on return.
    m_problems.swap(problems);
    endResetModel();
}

int ProblemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_problems.size());
}

int ProblemsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemsModel::data(const QModelIndex &index, int role) const
{
    // This guard also covers a view asking with an index taken before the latest reset.
    if (!index.isValid() || index.row() >= m_problems.size())
        return QVariant();
    const Problem &problem = m_problems.at(index.row());
    const bool error = Problems::isError(problem.kind);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case WordColumn:
            // The word number is shown as stored in the problem, with no offset added.
            return problem.word;
        case KindColumn:
            return (error ? QStringLiteral("error: ") : QStringLiteral("warning: "))
                    + Problems::title(problem.kind);
        default:
            // Only MessageColumn reaches the default case, because the model has exactly three
            // columns.
            return m_status->message(problem);
        }
    case Qt::DecorationRole:
        if (index.column() == KindColumn)
            return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                             : QStyle::SP_MessageBoxWarning);
        break;
    case Qt::ToolTipRole:
        // The full message also goes into the tool tip, so text cut off by the column width can
        // still be read.
        if (index.column() == MessageColumn)
            return m_status->message(problem);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The view shows no vertical header text, and only the horizontal titles are answered.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case WordColumn:
        return QStringLiteral("Word");
    case KindColumn:
        return QStringLiteral("Kind");
    case MessageColumn:
        return QStringLiteral("Message");
    default:
        return QVariant();
    }
}

// The title starts with zero counts until the first statusChanged, and the model and view are
// children of the dock.
ProblemsPanel::ProblemsPanel(const TranslationStatus *status, QWidget *parent)
    : QDockWidget(titleFor(0, 0), parent), m_status(status), m_model(new ProblemsModel(status, this)),
      m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("ProblemsPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    m_view->setObjectName(QStringLiteral("ProblemsView"));
    // Without root decoration the flat list gets no branch indent in its first column.
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setModel(m_model);
    m_view->header()->setStretchLastSection(true);
    // Word and Kind get fixed starting widths in pixels, and the message column stretches over the
    // rest.
    m_view->setColumnWidth(WordColumn, 60);
    m_view->setColumnWidth(KindColumn, 220);
    setWidget(m_view);
    connect(m_view, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const Problem problem = m_model->problemAt(index.row());
        // Only a word number above 0 is emitted.
        if (problem.word > 0)
            emit problemActivated(problem.word);
    });
}

QString ProblemsPanel::titleFor(int errors, int warnings)
{
    return QStringLiteral("Problems - ") + TranslationStatus::problemCounts(errors, warnings);
}

void ProblemsPanel::statusChanged()
{
    // The title is updated even while the dock is hidden, because its title stays visible on a tab
    // or menu.
    const QString title = titleFor(m_status->counts().errors, m_status->counts().warnings);
    if (windowTitle() != title)
        setWindowTitle(title);
    // A hidden list is not kept up; many changes in a row refresh it once.
    if (!isVisible() || m_refreshPending)
        return;
    // The flag is set before the timer, so every further statusChanged in the same event-loop pass
    // returns early, and the list refreshes once.
    m_refreshPending = true;
    // With this as the timer's context, the refresh is dropped if the dock is destroyed first.
    QTimer::singleShot(0, this, [this] { refreshList(); });
}

void ProblemsPanel::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    // Changes made while the dock was hidden were never refreshed, so showing it refreshes at
    // once.
    refreshList();
}

void ProblemsPanel::refreshList()
{
    // The flag is cleared before refreshing, so a status change made during the refresh can
    // schedule the next one.
    m_refreshPending = false;
    m_model->refresh();
}
