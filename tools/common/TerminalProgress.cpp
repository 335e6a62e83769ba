/*
 * Draws a job's percentage on one terminal line, rewritten from its start with a carriage return
 * whenever the whole percent changes, and erased with the ANSI clear-to-end-of-line sequence when
 * the object is destroyed.
 */
#include "TerminalProgress.h"

#include <QIODevice>

TerminalProgress::TerminalProgress(QIODevice *terminal, const QString &label)
    : m_terminal(terminal), m_label(label)
{
}

TerminalProgress::~TerminalProgress()
{
    // The line goes, so that what the command prints next starts clean.
    if (m_shown >= 0)
        m_terminal->write("\r\x1b[K");
}

bool TerminalProgress::report(qint64 done, qint64 total)
{
    // Example: 45 of 100 gives 45; 300 of 200 gives 150, clamped to 100; a total of 0 or less
    // shows 0.
    const int percent = total > 0 ? int(qBound(qint64(0), done * 100 / total, qint64(100))) : 0;
    // m_shown starts at -1, so the first report is always drawn, even at 0%.
    if (percent != m_shown) {
        m_shown = percent;
        m_terminal->write(QStringLiteral("\r%1: %2%").arg(m_label).arg(percent).toUtf8());
    }
    return true;
}
