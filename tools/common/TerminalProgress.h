#pragma once

#include "Progress.h"

#include <QString>

class QIODevice;

// A progress line on a terminal: "dump: 45%", rewritten in place and
// cleared when the work is over. The tool shows it only when standard
// error is a terminal.
class TerminalProgress : public Progress
{
public:
    TerminalProgress(QIODevice *terminal, const QString &label);
    ~TerminalProgress() override;

    bool report(qint64 done, qint64 total) override;

private:
    QIODevice *m_terminal;
    QString m_label;
    int m_shown = -1;
};
