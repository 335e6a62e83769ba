#pragma once

#include <QStyledItemDelegate>

class StringGrid;

// Draws a grid cell's text with a narrow margin and without elision, so the
// four characters of a 0x.. number fit a 32-pixel column. Every colour comes
// from the grid's palette (GridColors): the title columns as the column
// titles, and the current cell in another colour while the grid has no
// keyboard focus, so that of two grids the one typed into shows.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridCellDelegate(StringGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    StringGrid *m_grid;
};
