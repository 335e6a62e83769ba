#pragma once

// The small windows keep their designed geometry except where a label's
// text needs more room: then the label widens, the controls after it on
// its line move right, and the window grows by as much.

#include <QRect>
#include <QSize>
#include <QWidget>

// At its designed line, no further left and no smaller than designed.
inline bool placedAsDesigned(const QWidget *widget, const QRect &design)
{
    const QRect g = widget->geometry();
    return g.y() == design.y() && g.x() >= design.x() && g.width() >= design.width()
        && g.height() >= design.height();
}

inline bool atLeast(const QSize &size, const QSize &design)
{
    return size.width() >= design.width() && size.height() >= design.height();
}
