// The grid's in-place editor: a line edit over the current cell whose
// every change is written to the store.
#include "StringGrid.h"

#include "StringGridModel.h"

#include <QLineEdit>

bool StringGrid::edit(const QModelIndex &, EditTrigger, QEvent *)
{
    // Cells are edited by the grid's own editor only, never by a delegate.
    return false;
}

void StringGrid::openEditor(const QString *replaceWith)
{
    if (editorMode() || !m_editingOption)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.column() < FixedCols)
        return;
    m_editorRow = current.row() + FixedRows;
    m_editorCol = current.column();
    emit editorOpened(m_editorCol, m_editorRow);
    const bool takeFocus = hasFocus();
    // setText leaves the caret after the last character, nothing selected.
    m_editor->setText(replaceWith ? *replaceWith : m_store->cell(m_editorCol, m_editorRow));
    placeEditor();
    m_editor->show();
    if (takeFocus)
        m_editor->setFocus(Qt::OtherFocusReason);
    // A typed character replaced the cell's text: that is a change.
    if (replaceWith)
        onEditorTextEdited(*replaceWith);
}

void StringGrid::closeEditor(bool raiseEditEvent)
{
    if (!editorMode())
        return;
    const int column = m_editorCol;
    const int row = m_editorRow;
    const QString text = m_editor->text();
    m_editorRow = m_editorCol = -1;
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    if (raiseEditEvent)
        emit setEditText(column, row, text);
    emit editorClosed(column, row);
}

void StringGrid::placeEditor()
{
    if (!editorMode())
        return;
    m_editor->setGeometry(visualRect(m_model->index(m_editorRow - FixedRows, m_editorCol)));
}

void StringGrid::onEditorTextEdited(const QString &text)
{
    if (!editorMode())
        return;
    const int column = m_editorCol;
    const int row = m_editorRow;
    if (m_cellWriter)
        m_cellWriter(column, row, text);
    else
        m_store->setCell(column, row, text);
    emit setEditText(column, row, text);
}

void StringGrid::syncEditorFromStore()
{
    if (!editorMode())
        return;
    const QStringView text = m_store->cellView(m_editorCol, m_editorRow);
    if (m_editor->text() != text)
        m_editor->setText(text.toString());
}

void StringGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // A scroll bar shown or hidden changes the width the letters can take.
    fitColumns();
    placeEditor();
}
