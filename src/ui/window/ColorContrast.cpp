/*
 * Computes the WCAG relative luminance and contrast ratio of Qt colours, and blends two colours
 * channel by channel; ratio is built on luminance, which first undoes each channel's sRGB gamma.
 */
#include "ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    // Undoes the sRGB curve: values up to 0.04045 lie on a straight line, the rest on a power
    // curve, so a channel of 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

namespace ColorContrast {

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 added to both sides keeps black from dividing by zero; white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor &a, const QColor &b, double amount)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const double t = std::clamp(amount, 0.0, 1.0);
    auto channel = [t](int from, int to) { return int(std::lround(from * t + to * (1 - t))); };
    return QColor(channel(x.red(), y.red()), channel(x.green(), y.green()), channel(x.blue(), y.blue()));
}

QColor betterOn(const QColor &background, const QColor &first, const QColor &second)
{
    return ratio(first, background) >= ratio(second, background) ? first : second;
}

} // namespace ColorContrast
