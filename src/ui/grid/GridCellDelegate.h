#pragma once

#include <QStyledItemDelegate>

// Draws a grid cell's text with a narrow margin and without elision, so the
// four characters of a 0x.. number fit a 32-pixel column.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
