#include "Progress.h"

#include <algorithm>

bool ProgressTicker::report(qint64 done)
{
    // Once stopped, every later tick comes here and stops again.
    if (m_progress->m_stopped)
        return false;
    if (!m_progress->report(done, m_total)) {
        m_progress->m_stopped = true;
        m_next = 0;
        return false;
    }
    // The stride follows the work's pace so that reports come about every
    // IntervalMs, whatever one unit costs.
    const qint64 now = m_clock.elapsed();
    const qint64 units = done - m_lastDone;
    const qint64 spent = now - m_lastMs;
    if (units > 0) {
        const qint64 paced = spent > 0 ? units * IntervalMs / spent : m_stride * 2;
        m_stride = std::clamp<qint64>(paced, 1, std::max<qint64>(m_stride * 4, 256));
    }
    m_lastDone = done;
    m_lastMs = now;
    m_next = done + m_stride;
    return true;
}
