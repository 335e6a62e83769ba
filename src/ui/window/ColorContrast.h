#pragma once

#include <QColor>

// Colour sums the window's look is made of: how well one colour reads on
// another (the WCAG contrast ratio) and a mix of two colours.
namespace ColorContrast {

// Relative luminance, 0 for black to 1 for white (sRGB, WCAG 2).
double luminance(const QColor &color);
// 1 for the same luminance up to 21 for black on white, either way round.
double ratio(const QColor &a, const QColor &b);
// 'amount' of 'a' (0 to 1) and the rest of 'b', opaque.
QColor mix(const QColor &a, const QColor &b, double amount);
// Whichever of the two reads better on 'background'.
QColor betterOn(const QColor &background, const QColor &first, const QColor &second);

// What text needs to read (WCAG AA) and what strokes of a picture need.
inline constexpr double TextRatio = 4.5;
inline constexpr double StrokeRatio = 3.0;

} // namespace ColorContrast
