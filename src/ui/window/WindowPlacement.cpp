/*
 * Fits window rectangles onto a screen: fitInto shrinks a rectangle and then shifts it inside an
 * area, firstGeometry picks a centred default, and place applies fitInto to the available area of
 * the chosen screen less the window frame.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowPlacement {

QRect fitInto(const QRect &wanted, const QRect &area)
{
    const QSize size(std::min(wanted.width(), area.width()),
                     std::min(wanted.height(), area.height()));
    // Clamping to the far edge minus the shrunk size keeps the whole rectangle inside; x 1900 with
    // width 400 in an area 1920 wide becomes 1520.
    const int x = std::clamp(wanted.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(wanted.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect firstGeometry(const QRect &area, const QSize &designed)
{
    QSize size = (area.size() * 2 / 3).expandedTo(designed).boundedTo(area.size());
    QRect geometry(QPoint(), size);
    geometry.moveCenter(area.center());
    return geometry;
}

void place(QWidget *window, const QRect &wanted)
{
    QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->setGeometry(wanted);
        return;
    }
    // The frame's size is known only once a shown window has one.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    QRect area = screen->availableGeometry();
    area.setSize(area.size() - frame);
    window->setGeometry(fitInto(wanted, area));
}

} // namespace WindowPlacement
