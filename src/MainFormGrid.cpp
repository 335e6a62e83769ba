#include "MainForm.h"

#include "TypingRules.h"
#include "LangDocument.h"

#include <algorithm>

namespace {

// The top row of a following grid stays this many rows above its row count.
constexpr int kTopRowMargin = 9;

} // namespace

void TFormMain::StringGrid1SetEditText(QObject *, int ACol, int ARow, const QString &Value)
{
    Edited = true;
    // The lengths follow the letters, and a text too long is cut back.
    if (TypingRules::apply(*m_editDocument, ACol, ARow, Value, OldFont) == TypingRules::Editor::Reopens)
        StringGrid1->setEditorMode(true);
}

void TFormMain::StringGrid1Click(QObject *Sender)
{
    // Saved before the guard: the texts always belong to the row that
    // became current last, whoever moved it there.
    rememberRowTexts();

    if (!StringGrid1->isFocused() && Sender)
        return;
    StringGrid1->setEditingOption(StringGrid1->col() >= ColFont);
    synchroniseGrids(StringGrid1, StringGridEng);
}

void TFormMain::rememberRowTexts()
{
    const int row = StringGrid1->row();
    m_editDocument->setCurrentRow(row);
    OldWordLen = StringGrid1->cells(ColWord, row);
    OldFont = StringGrid1->cells(ColFont, row);
    OldString = StringGrid1->cells(ColString, row);
}

void TFormMain::StringGridEngClick(QObject *Sender)
{
    if (!StringGridEng->isFocused() && Sender)
        return;
    synchroniseGrids(StringGridEng, StringGrid1);
}

void TFormMain::synchroniseGrids(StringGrid *source, StringGrid *target)
{
    const int number = GetRowNumber(source, source->row());
    const int itemRow = GetItemRow(target, number);
    // A grid with its header alone has no row to go to.
    if (target->rowCount() > StringGrid::FixedRows) {
        int row = 1;
        if (itemRow > 0)
            row = itemRow;
        else if (itemRow < 0)
            row = target->rowCount() - 1;
        // Each of these raises the target's click event when it moves; the
        // target's guard stops it from following back.
        target->setRow(row);
        target->setCol(source->col());
    }
    int top = target->row() - (source->row() - source->topRow());
    top = std::max(top, 1);
    if (top > target->rowCount() - kTopRowMargin)
        top = std::max(target->rowCount() - kTopRowMargin, 1);
    target->setTopRow(top);
}

void TFormMain::StringGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (StringGrid1->isFocused() || StringGrid1->editorMode()) {
        const bool ctrl = Shift.testFlag(Qt::ControlModifier);
        if (ctrl && (Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
            AddPart();
        } else if (ctrl && Key == Qt::Key_Insert) {
            ActionAddWordExecute(Sender);
        } else if (ctrl && Key == Qt::Key_Delete) {
            if (!StringGrid1->cells(ColNro, StringGrid1->row()).isEmpty())
                ActionDelWordExecute(Sender);
            else
                DeletePart();
        }
    }

    if (StringGrid1->editorMode() && Key == Qt::Key_Escape)
        TypingRules::restore(*m_editDocument, StringGrid1->col(), StringGrid1->row(), OldWordLen, OldFont,
                             OldString);
}

void TFormMain::StringGrid1MouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StringGrid1->setAutoPopup(!StringGrid1->editorMode());
}

void TFormMain::ActionOtherGridExecute(QObject *)
{
    StringGrid *to = StringGrid1->isFocused() ? StringGridEng : StringGrid1;
    if (!to->isEnabled())
        return;
    // An open cell editor keeps its typing: the move closes it as a click
    // elsewhere would.
    if (to == StringGridEng)
        StringGrid1->setEditorMode(false);
    to->setFocus(Qt::ShortcutFocusReason);
}
