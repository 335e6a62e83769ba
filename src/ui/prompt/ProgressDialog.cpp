#include "ProgressDialog.h"

#include <QProgressDialog>

namespace {

// The dialog's scale: fine enough for a smooth bar, small enough for an int.
constexpr int Steps = 1000;

} // namespace

ProgressDialog::ProgressDialog(QWidget *parent, const QString &label)
    : m_dialog(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, Steps, parent))
{
    m_dialog->setObjectName(QStringLiteral("ProgressDialog"));
    m_dialog->setWindowTitle(QStringLiteral("Lexigrid"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(MinimumDurationMs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ProgressDialog::~ProgressDialog() = default;

bool ProgressDialog::report(qint64 done, qint64 total)
{
    const int value = total > 0 ? int(qBound(qint64(0), done * Steps / total, qint64(Steps))) : 0;
    // setValue also lets the window repaint and the Cancel button be
    // pressed: a modal progress dialog processes events there.
    m_dialog->setValue(value);
    return !m_dialog->wasCanceled();
}
