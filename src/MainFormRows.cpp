#include "MainForm.h"

#include "LangDocument.h"

// The documents batch each step's changes: the grids repaint once, when it
// is done.

void TFormMain::InsertRow(StringGrid *StringGrid, int row, bool renumber)
{
    Q_ASSERT_X(StringGrid != NULL, "MainForm", "StringGrid != NULL");
    if (StringGrid == NULL)
        return;
    documentOf(StringGrid)->insertRow(row, renumber);
}

void TFormMain::DeleteRow(StringGrid *StringGrid, int row, bool renumber)
{
    Q_ASSERT_X(StringGrid != NULL, "MainForm", "StringGrid != NULL");
    if (StringGrid == NULL)
        return;
    documentOf(StringGrid)->deleteRow(row, renumber);
}

// Runs a step of the edit document, then takes over the document's word
// count and state, also when the step stopped part-way (a Nro that is no
// number): the rows it moved stay moved.
template<typename Operation>
bool TFormMain::changeRows(Operation operation)
{
    struct Follow
    {
        TFormMain *form;
        ~Follow() { form->followEditDocument(); }
    } follow{this};
    return operation();
}

void TFormMain::ActionAddWordExecute(QObject *)
{
    if (!changeRows([&] { return m_editDocument->addWord(StringGrid1->row()); }))
        return;
    // The new word is finished when its row becomes current.
    StringGrid1->setRow(m_editDocument->currentRow());
    StringGrid1->setEditorMode(true);
}

void TFormMain::ActionDelWordExecute(QObject *)
{
    // The current row stays where it is.
    changeRows([&] { return m_editDocument->deleteWord(StringGrid1->row()); });
}

void TFormMain::AddPart()
{
    const bool editorWasOpen = StringGrid1->editorMode();
    // The new row becomes current while it holds only its Font, as the
    // row opened for it did: Esc there empties it again.
    const bool added = changeRows([&] {
        return m_editDocument->addPart(StringGrid1->row(), [&](int opened) {
            StringGrid1->setRow(opened);
        });
    });
    if (added)
        StringGrid1->setEditorMode(!editorWasOpen);
}

void TFormMain::DeletePart()
{
    changeRows([&] { return m_editDocument->deletePart(StringGrid1->row()); });
}

void TFormMain::ActionAddPartExecute(QObject *)
{
    AddPart();
}

void TFormMain::ActionDelPartExecute(QObject *)
{
    DeletePart();
}
