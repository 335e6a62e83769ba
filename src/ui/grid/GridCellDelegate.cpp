/*
 * Paints each cell by hand: the style draws only the cell's frame, background and selection, with
 * the text and mark taken out of the option, and the mark and the text are then drawn here. The
 * column and focus decide the background and pen: title columns, the current cell of a focused
 * grid, or the current cell of an unfocused one, whose colours come from GridColors.
 */
#include "GridCellDelegate.h"

#include "GridColors.h"
#include "StringGrid.h"

#include <QApplication>
#include <QPainter>

GridCellDelegate::GridCellDelegate(StringGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Emptied so that the style draws no text of its own, which it would elide to fit the cell.
    opt.text.clear();
    const QPalette::ColorGroup group =
        opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    QColor pen = opt.palette.color(group, QPalette::Text);
    if (index.column() < StringGrid::FixedCols) {
        const GridColors::Cell cell = GridColors::fixedColumn(opt.palette, group);
        opt.backgroundBrush = cell.background;
        pen = cell.text;
    } else if (opt.state.testFlag(QStyle::State_Selected)) {
        // The view repaints its current cell when it gains or loses the
        // focus; while the in-place editor has it, the editor hides the cell.
        if (m_grid->isFocused()) {
            pen = opt.palette.color(group, QPalette::HighlightedText);
        } else {
            const GridColors::Cell cell = GridColors::inactiveCurrent(opt.palette, group);
            // Without the selected state the style paints no highlight of its own over the
            // inactive colour.
            opt.state.setFlag(QStyle::State_Selected, false);
            opt.backgroundBrush = cell.background;
            pen = cell.text;
        }
    }
    // A mark goes before the text, never over it: drawn here, the text
    // after it.
    const QIcon mark = opt.features.testFlag(QStyleOptionViewItem::HasDecoration) ? opt.icon : QIcon();
    opt.icon = QIcon();
    opt.features.setFlag(QStyleOptionViewItem::HasDecoration, false);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    // Two pixels on the left and one on the right: a 32-pixel cell leaves 29 for the text.
    QRect textRect = opt.rect.adjusted(2, 0, -1, 0);
    if (!mark.isNull()) {
        const QSize size = opt.decorationSize.boundedTo(opt.rect.size());
        const QRect markRect(QPoint(opt.rect.left() + 1, opt.rect.top() + (opt.rect.height() - size.height()) / 2),
                             size);
        mark.paint(painter, markRect);
        // The text starts three pixels right of the mark.
        textRect.setLeft(markRect.right() + 3);
    }
    if (text.isEmpty())
        return;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(pen);
    // Nothing is elided, so a text longer than its cell is cut at the cell's edge and does not run
    // into the next one.
    painter->setClipRect(opt.rect);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
