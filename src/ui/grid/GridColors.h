#pragma once

#include <QColor>
#include <QPalette>

// The colours a word grid draws its cells in, all taken from the grid's own
// palette when the cell is drawn, so that they follow a change of palette
// and read on a light and on a dark one alike.
namespace GridColors {

struct Cell
{
    QColor background;
    QColor text;
};

// The title columns Nro and Item look like the column titles above them.
Cell fixedColumn(const QPalette &palette, QPalette::ColorGroup group);
// The current cell of a grid without the keyboard focus: the palette's
// inactive highlight where it has one of its own, else the highlight
// mixed into the base, so the grid with the focus stands out.
Cell inactiveCurrent(const QPalette &palette, QPalette::ColorGroup group);
// 'hue', its alpha telling how much of it, mixed into the palette's base
// (more on a dark base, where a little hardly shows), as little more as
// the grid's text needs to read on it.
QColor tint(const QColor &hue, const QPalette &palette);

// How much of the highlight the inactive current cell takes.
inline constexpr double InactiveHighlight = 0.4;

} // namespace GridColors
