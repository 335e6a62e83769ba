// The grid's column widths and row height: the designed sizes, or what the
// texts of the table and the fonts need where that is more.
#include "StringGrid.h"

#include "GridColumns.h"
#include "StringGridModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int DesignedRowHeight = 16;
// The delegate's margins round a cell's text, and the grid line.
constexpr int CellMargins = 6;

// The widest text each column holds in a table of 'words' words: its
// numbers in decimal and in four or more hexadecimal digits, and one
// byte as 0x and two digits.
QString widestText(int column, int words)
{
    switch (column) {
    case ColNro:
        return QString::number(std::max(words, 1));
    case ColItem:
        return QString::number(std::max(words - 1, 0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    case ColFull:
    case ColWord:
    case ColFont:
        return QStringLiteral("0xFF");
    default:
        return QString();
    }
}

} // namespace

void StringGrid::setColumnWidths(const QList<int> &widths)
{
    m_designedWidths = widths;
    fitColumns();
}

void StringGrid::setRowDecorator(const RowDecorator *decorator)
{
    m_model->setRowDecorator(decorator);
    // The number column makes room for the words' marks.
    fitColumns();
    viewport()->update();
}

void StringGrid::fitNumberColumns(int wordCount)
{
    if (wordCount == m_fitWordCount)
        return;
    m_fitWordCount = wordCount;
    fitColumns();
}

int StringGrid::lineHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::fitRowHeight()
{
    const int height = std::max(DesignedRowHeight, fontMetrics().height() + 2);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void StringGrid::fitColumns()
{
    // Setting a width lays the view out again, which comes back here.
    if (m_fitting || m_designedWidths.isEmpty())
        return;
    m_fitting = true;
    QHeaderView *titles = horizontalHeader();
    const QFontMetrics metrics = fontMetrics();
    int used = 0;
    for (int column = 0; column < GridColumnCount; ++column) {
        int width = column < m_designedWidths.size() ? m_designedWidths[column] : 0;
        width = std::max(width, titles->sectionSizeHint(column));
        const QString widest = widestText(column, m_fitWordCount);
        // A word's mark stands before its number.
        const int mark = column == ColNro && m_model->hasRowDecorator()
                ? style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 3
                : 0;
        if (!widest.isEmpty())
            width = std::max(width, metrics.horizontalAdvance(widest) + CellMargins + mark);
        // The letters take what the other columns leave.
        if (column == GridColumnCount - 1)
            width = std::max(width, viewport()->width() - used);
        if (columnWidth(column) != width)
            setColumnWidth(column, width);
        used += width;
    }
    m_fitting = false;
    placeEditor();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void StringGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitRowHeight();
        fitColumns();
    }
}
