#pragma once

// Measuring the window's colours: light and dark schemes to draw it in,
// the colours of rendered cells and pictures by their contrast ratio, and
// two grids in one window to move the focus between.

#include "ColorContrast.h"
#include "GridColumns.h"
#include "GridWindow.h"
#include "StringGrid.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace ColorSamples {

enum Scheme { Light, Dark, DarkStyleSheet };

// A dark style sheet as a user might give with -stylesheet.
inline const char *const kDarkSheet = "QWidget { background-color: #2b2b2b; color: #e0e0e0; }";

inline QPalette darkPalette()
{
    const QColor window(42, 46, 50), text(230, 230, 230), base(30, 32, 35), button(49, 54, 59);
    QPalette palette(text, button, button.lighter(150), button.darker(150), button.lighter(120), text,
                     Qt::white, base, window);
    palette.setColor(QPalette::AlternateBase, QColor(38, 41, 44));
    palette.setColor(QPalette::Highlight, QColor(40, 110, 180));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, button);
    palette.setColor(QPalette::ToolTipText, text);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    return palette;
}

inline void useScheme(int scheme)
{
    QApplication::setPalette(scheme == Dark ? darkPalette() : QApplication::style()->standardPalette());
    qApp->setStyleSheet(scheme == DarkStyleSheet ? QString::fromLatin1(kDarkSheet) : QString());
    QCoreApplication::processEvents();
}

// The colour most pixels of a region have, and the one that stands out
// from it most: a cell's background and its text.
struct Sample
{
    QColor background;
    QColor ink;
    double ratio() const { return ColorContrast::ratio(background, ink); }
};

inline QRect devicePixels(const QImage &image, const QRect &logical)
{
    const qreal dpr = image.devicePixelRatio();
    return QRect(QPoint(qRound(logical.left() * dpr), qRound(logical.top() * dpr)),
                 QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)))
            .intersected(image.rect());
}

inline Sample sample(const QImage &image, const QRect &logical)
{
    // The background is the pixel in the middle by lightness: most pixels
    // are background, and a style may draw it as a gradient, where no one
    // colour is the most common.
    const QRect area = devicePixels(image, logical);
    QList<QRgb> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pixels << (image.pixel(x, y) | 0xff000000u);
    if (pixels.isEmpty())
        return Sample{};
    std::sort(pixels.begin(), pixels.end(), [](QRgb a, QRgb b) {
        return std::make_pair(qGray(a), a) < std::make_pair(qGray(b), b);
    });
    const QColor background(pixels.at(pixels.size() / 2));
    Sample result{background, background};
    for (QRgb pixel : pixels) {
        if (ColorContrast::ratio(QColor(pixel), result.background) > result.ratio())
            result.ink = QColor(pixel);
    }
    return result;
}

// How far apart two colours are to the eye, roughly: 0 for the same.
inline double distance(const QColor &a, const QColor &b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The pixels of a picture's outline: opaque, with a transparent pixel or
// the picture's border beside them; at 'scale' times the picture's size.
inline QList<QPoint> outline(const QImage &picture, int scale)
{
    const QImage mask = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    auto clear = [&](int x, int y) { return !mask.rect().contains(x, y) || qAlpha(mask.pixel(x, y)) == 0; };
    QList<QPoint> points;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (!clear(x, y) && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                points << QPoint(x, y);
    return points;
}

// Of a picture drawn at 'at' in 'image', the share of its outline that
// stands out from 'background' by a stroke's contrast.
inline double readableShare(const QImage &image, const QPoint &at, const QImage &picture, int scale,
                     const QColor &background)
{
    const QList<QPoint> points = outline(picture, scale);
    int readable = 0;
    for (const QPoint &point : points) {
        if (ColorContrast::ratio(QColor(image.pixel(at + point)), background) >= ColorContrast::StrokeRatio)
            ++readable;
    }
    return points.isEmpty() ? 0.0 : double(readable) / points.size();
}

// The contrast of the pixel of 'area' that stands out most from 'background'.
inline double strongest(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ColorContrast::ratio(QColor(image.pixel(x, y)), background));
    return best;
}

inline QImage grabViewport(StringGrid *grid)
{
    return grid->viewport()->grab().toImage();
}

inline QRect cellRect(StringGrid *grid, int column, int row)
{
    return grid->visualRect(grid->model()->index(row - 1, column));
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Two grids in one shown, active window, as the editor has them.
struct TwoGrids
{
    QWidget window;
    StringGrid *grids[2];

    explicit TwoGrids(const QPalette *palette)
    {
        auto *layout = new QVBoxLayout(&window);
        for (StringGrid *&grid : grids) {
            grid = new StringGrid(&window);
            layout->addWidget(grid);
            for (int c = 0; c < GridColumnCount; ++c)
                grid->setCells(c, 0, GridTest::Titles[c]);
            grid->setRowCount(6);
            for (int r = 1; r < 6; ++r)
                for (int c = 0; c < GridColumnCount; ++c)
                    grid->setCells(c, r, GridTest::cellText(r, c));
            grid->setColumnWidths({32, 32, 32, 33, 31, 430});
            if (palette)
                grid->setPalette(*palette);
        }
        window.resize(700, 400);
    }

    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};


} // namespace ColorSamples
