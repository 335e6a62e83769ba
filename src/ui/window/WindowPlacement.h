#pragma once

#include <QRect>

class QWidget;

namespace WindowPlacement {

// 'wanted' made to fit 'area': no larger than it, and moved inside it.
QRect fitInto(const QRect &wanted, const QRect &area);

// Where the window opens the first time: two thirds of 'area' each way,
// never smaller than 'designed' nor larger than 'area', in its middle.
QRect firstGeometry(const QRect &area, const QSize &designed);

// Gives 'window' the geometry 'wanted', fitted into the available area of
// the screen it falls on (the primary screen when it falls on none). The
// frame the window manager adds is taken off the room when it is known.
void place(QWidget *window, const QRect &wanted);

} // namespace WindowPlacement
