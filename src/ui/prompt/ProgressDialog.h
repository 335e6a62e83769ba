#pragma once

#include "Progress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// Progress shown in a QProgressDialog: modal, with Cancel, and only for work
// that runs longer than half a second.
class ProgressDialog : public Progress
{
public:
    // Work shorter than this shows no window.
    static constexpr int MinimumDurationMs = 500;

    ProgressDialog(QWidget *parent, const QString &label);
    ~ProgressDialog() override;

    bool report(qint64 done, qint64 total) override;
    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
