#pragma once

#include "CellStore.h"

#include <QTableView>

#include <functional>

class QLineEdit;
class QMenu;
class RowDecorator;
class StringGridModel;

// A grid of text cells: a CellStore shown through StringGridModel, with a
// current cell, a top row, an in-place editor and four events.
//
// Rows and columns are store rows and columns: row 0 is the header row
// (shown as the view's header), columns 0 and 1 are fixed title columns
// that never become current. Rows are 16 pixels high.
//
// Events:
// - cellClick(sender): once per user click on a cell, and once whenever
//   the current cell changes, by mouse, by keys or from code. Setting the
//   row or column already current raises nothing; a click on a title
//   column or on the open editor raises nothing.
// - setEditText(col, row, value): after each change in the in-place editor
//   and when the editor closes; the cell already holds the text. Closing
//   because the current cell moves comes before the move.
// - keyDown(key, modifiers): before the grid's own handling of a key, also
//   while the in-place editor has the focus. Enter with Ctrl is left to the
//   handler: the grid neither opens nor closes the editor for it. The undo
//   and redo keys work on the editor's typing, then raise undoBeyondEditor
//   or redoBeyondEditor.
// - mouseDown(button, modifiers, x, y): every button, viewport coordinates,
//   before the grid handles the press. Only the left button moves the
//   current cell; the right one, on a cell or on the column titles, shows
//   the pop-up menu when autoPopup is on. The menu key shows it whatever
//   autoPopup says, except while the in-place editor is open.
//
// The current cell is a place: rows inserted or removed in the store leave
// it on the same row number, and no click is raised for that. When its row
// is cut off the end it moves to the new last row, which is a change and
// raises cellClick. Such row changes, clearing below the header and copying
// a whole store close the editor without an edit event.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    CellStore &store() { return *m_store; }
    const CellStore &store() const { return *m_store; }
    // Shows 'store' (not owned; it must outlive the grid or be replaced
    // first) instead of the grid's own; nullptr goes back to its own.
    void setStore(CellStore *store);
    // What the in-place editor's typing is written through, (column, row,
    // text), instead of straight into the store: a document that records
    // its changes.
    using CellWriter = std::function<void(int, int, const QString &)>;
    void setCellWriter(CellWriter writer) { m_cellWriter = std::move(writer); }
    StringGridModel *gridModel() const { return m_model; }

    QString cells(int column, int row) const { return m_store->cell(column, row); }
    void setCells(int column, int row, const QString &text);

    int rowCount() const { return m_store->rowCount(); }
    void setRowCount(int count);
    static constexpr int FixedRows = 1;
    static constexpr int FixedCols = 2;

    // Current cell (store coordinates).
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int column);

    // First scrolling row in view.
    int topRow() const;
    void setTopRow(int row);
    // Rows that fit into the view below the header.
    int visibleRowCount() const;

    bool isFocused() const;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // In-place editor on the current cell.
    bool editorMode() const;
    void setEditorMode(bool on);
    QLineEdit *inplaceEditor() const { return m_editor; }

    // goEditing: whether an editor may be opened at all.
    bool editingOption() const { return m_editingOption; }
    void setEditingOption(bool on);

    // Repaints and model notifications wait until resumeRedraw: a batch of
    // the store's changes (CellStore::beginUpdate), as every batch is.
    void suspendRedraw();
    void resumeRedraw();

    // The designed widths: columns are never narrower, and the last one
    // takes whatever width the others leave (StringGridColumns.cpp).
    void setColumnWidths(const QList<int> &widths);
    // Nro, Item and the byte columns fit the widest texts a table of
    // 'wordCount' words gives them, and every column its title.
    void fitNumberColumns(int wordCount);
    // Colours and marks by row (the model's decorator), room made for them.
    void setRowDecorator(const RowDecorator *decorator);
    // Rows are 16 pixels high, or as high as a larger font needs.
    int lineHeight() const;

    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *popupMenu() const { return m_popupMenu; }
    bool autoPopup() const { return m_autoPopup; }
    void setAutoPopup(bool on) { m_autoPopup = on; }

signals:
    void cellClick(QObject *sender);
    void setEditText(int column, int row, const QString &value);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The in-place editor opens on a cell, before anything is typed; it
    // closed, after the closing setEditText if there was one.
    void editorOpened(int column, int row);
    void editorClosed(int column, int row);
    // The undo (redo) key was pressed in the in-place editor with no typing
    // left there to undo (redo).
    void undoBeyondEditor();
    void redoBeyondEditor();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Raises mouseDown for the press; false when its handler deleted the
    // grid, else the event is accepted.
    bool reportMouseDown(QMouseEvent *event);
    void openEditor(const QString *replaceWith);
    void closeEditor(bool raiseEditEvent);
    void placeEditor();
    void onEditorTextEdited(const QString &text);
    void syncEditorFromStore();
    bool handleGridKey(QKeyEvent *event);
    bool handleEditorKey(QKeyEvent *event);
    bool handleEditorMouse(QMouseEvent *event);
    static bool navigationAction(int key, Qt::KeyboardModifiers modifiers, CursorAction *action);
    void moveCurrentTo(int modelRow, int column);
    void setCurrentSilently(const QModelIndex &index);
    void clickCell(const QModelIndex &index);
    void showPopup(const QPoint &globalPos);
    void rowsAboutToMove();
    void rowsMoved();

    CellStore m_ownStore;
    CellStore *m_store = &m_ownStore;
    CellWriter m_cellWriter;
    StringGridModel *m_model = nullptr;
    QLineEdit *m_editor = nullptr;
    int m_editorRow = -1, m_editorCol = -1;
    bool m_editingOption = true;
    bool m_autoPopup = true;
    QMenu *m_popupMenu = nullptr;
    int m_redrawSuspended = 0;
    // Held while the store's changes are batched.
    void holdRepaints(bool hold);
    bool m_settingCurrent = false;
    // Rows are moving in the store: the current cell keeps its row number.
    int m_rowsMoving = 0;
    int m_keepRow = -1, m_keepCol = FixedCols;
    // The column the current cell takes when rows come to a grid without any.
    int m_restoreCol = FixedCols;

    // ---- columns (StringGridColumns.cpp) ----
    void fitColumns();
    void fitRowHeight();
    QList<int> m_designedWidths;
    int m_fitWordCount = 0;
    bool m_fitting = false;
};
