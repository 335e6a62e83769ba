#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <limits>

// Long work (a load, a save, a Word Count grow, a Change Font) tells how far
// it has come, and learns whether the user wants it stopped.
class Progress
{
public:
    virtual ~Progress() = default;
    // 'done' units of 'total'; false asks the work to stop.
    virtual bool report(qint64 done, qint64 total) = 0;

    // Whether the work was asked to stop, once it is over.
    bool stopped() const { return m_stopped; }

private:
    friend class ProgressTicker;
    bool m_stopped = false;
};

// Thrown by work that stopped because its Progress asked it to.
struct ProgressCancelled
{
};

// Hands a loop's position to a Progress every few dozen milliseconds: between
// reports a tick is one comparison, so the work goes no slower for it.
class ProgressTicker
{
public:
    ProgressTicker(Progress *progress, qint64 total)
        : m_progress(progress), m_total(total), m_next(progress ? 0 : Never)
    {
        m_clock.start();
    }

    // False when the work should stop.
    bool tick(qint64 done) { return done < m_next || report(done); }
    // Throws ProgressCancelled when the work should stop.
    void tickOrThrow(qint64 done)
    {
        if (!tick(done))
            throw ProgressCancelled{};
    }

private:
    static constexpr qint64 Never = std::numeric_limits<qint64>::max();
    // About this long between reports.
    static constexpr qint64 IntervalMs = 40;

    bool report(qint64 done);

    Progress *m_progress;
    qint64 m_total;
    qint64 m_next;
    qint64 m_stride = 256;
    qint64 m_lastDone = 0;
    qint64 m_lastMs = 0;
    QElapsedTimer m_clock;
};
