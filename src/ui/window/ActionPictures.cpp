#include "ActionPictures.h"

#include "ColorContrast.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// White and greys are the pictures' paper and lines, left as drawn.
bool isGrey(QRgb pixel)
{
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high - low < 32;
}

// The pictures' outlines and letters: a dark grey.
bool isInk(QRgb pixel)
{
    return isGrey(pixel) && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 96;
}

// A pixel of the picture's outer edge: the bar's background lies beside it.
bool onEdge(const QImage &image, int x, int y)
{
    static constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto &step : Steps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()
            || qAlpha(image.pixel(nx, ny)) == 0)
            return true;
    }
    return false;
}

// 'color' moved towards 'ink' until it reads on 'background'.
QColor broughtOut(const QColor &color, const QColor &ink, const QColor &background)
{
    for (int step = 1; step <= 10; ++step) {
        const QColor moved = ColorContrast::mix(ink, color, step / 10.0);
        if (ColorContrast::ratio(moved, background) >= ColorContrast::StrokeRatio)
            return moved;
    }
    return ink;
}

} // namespace

ActionPictures::ActionPictures(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void ActionPictures::add(QAction *action, const Source &source)
{
    m_entries.append({action, source});
    action->setIcon(icon(source, paletteFor(action)));
}

void ActionPictures::refresh()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.action)
            entry.action->setIcon(icon(entry.source, paletteFor(entry.action)));
    }
}

const QPalette &ActionPictures::paletteFor(const QAction *action)
{
    const QList<QObject *> shownOn = action->associatedObjects();
    for (QObject *object : shownOn) {
        if (auto *bar = qobject_cast<QToolBar *>(object)) {
            // A bar of its own palette (a style sheet's) tells of it too.
            if (!m_bars.contains(bar)) {
                m_bars.append(bar);
                bar->installEventFilter(this);
            }
            return bar->palette();
        }
    }
    return m_window->palette();
}

QIcon ActionPictures::icon(const Source &source, const QPalette &palette)
{
    if (source.themeName) {
        const QString name = QString::fromLatin1(source.themeName);
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    const QImage picture = drawn(QImage(QString::fromLatin1(source.file)), palette);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(picture));
    // At twice the size its pixels stay sharp.
    icon.addPixmap(QPixmap::fromImage(
            picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QImage ActionPictures::drawn(const QImage &picture, const QPalette &palette)
{
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    QImage image = plain;
    const QColor ink = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb pixel = plain.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            QColor color;
            if (isInk(pixel))
                color = ink;
            else if (!isGrey(pixel) && onEdge(plain, x, y)
                     && ColorContrast::ratio(QColor(pixel), background) < ColorContrast::StrokeRatio)
                color = broughtOut(QColor(pixel), ink, background);
            else
                continue;
            color.setAlpha(alpha);
            image.setPixelColor(x, y, color);
        }
    }
    return image;
}

bool ActionPictures::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        // A bar with a style sheet of its own keeps the palette it was
        // polished with when the application's changes, and is not told;
        // polished again, it takes the new one, whose change draws the
        // pictures again.
        if (watched == m_window) {
            for (QWidget *bar : std::as_const(m_bars)) {
                if (bar && !bar->styleSheet().isEmpty()) {
                    bar->style()->unpolish(bar);
                    bar->style()->polish(bar);
                }
            }
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange:
    case QEvent::Polish:
        refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
