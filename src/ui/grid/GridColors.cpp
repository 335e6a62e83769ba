/*
 * Works out cell colours from a palette each time they are asked for: title columns as buttons, an
 * unfocused current cell, and hues mixed into the base until the text still reads.
 */
#include "GridColors.h"

#include "ColorContrast.h"

namespace GridColors {

Cell fixedColumn(const QPalette &palette, QPalette::ColorGroup group)
{
    return {palette.color(group, QPalette::Button), palette.color(group, QPalette::ButtonText)};
}

Cell inactiveCurrent(const QPalette &palette, QPalette::ColorGroup group)
{
    // A disabled grid keeps its disabled colours; any other group takes the active highlight.
    const QPalette::ColorGroup active = group == QPalette::Disabled ? group : QPalette::Active;
    const QColor highlight = palette.color(active, QPalette::Highlight);
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    // The inactive highlight is used only when the palette gives it a colour of its own.
    if (group != QPalette::Disabled && inactive != highlight) {
        const QColor text = palette.color(QPalette::Inactive, QPalette::HighlightedText);
        return {inactive,
                ColorContrast::betterOn(inactive, text, palette.color(QPalette::Inactive, QPalette::Text))};
    }
    const QColor background =
            ColorContrast::mix(highlight, palette.color(active, QPalette::Base), InactiveHighlight);
    return {background,
            ColorContrast::betterOn(background, palette.color(active, QPalette::HighlightedText),
                                    palette.color(active, QPalette::Text))};
}

QColor tint(const QColor &hue, const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool darkBase = ColorContrast::luminance(base) < ColorContrast::luminance(text);
    // A dark base takes a quarter more: an alpha of 0.4 becomes 0.5.
    double amount = hue.alphaF() * (darkBase ? 1.25 : 1.0);
    QColor tinted = ColorContrast::mix(hue, base, amount);
    // Each step takes 0.05 less of the hue until the text reaches TextRatio against it or no hue
    // is left.
    while (amount > 0 && ColorContrast::ratio(text, tinted) < ColorContrast::TextRatio) {
        amount -= 0.05;
        tinted = ColorContrast::mix(hue, base, amount);
    }
    return tinted;
}

} // namespace GridColors
