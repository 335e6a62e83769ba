#include "MainForm.h"

#include "CellText.h"
#include "LangDocument.h"

#include <algorithm>

namespace {

// A part holds at most this many letters while it is edited.
constexpr int kMaxPartLetters = 60;
// Word and Font cells hold "0x" and two digits while edited.
constexpr int kMaxNumberText = 4;
// The top row of a following grid stays this many rows above its row count.
constexpr int kTopRowMargin = 9;

// The first 60 characters of a Word String that counts too many letters.
// A "\x" form that the cut would split is dropped whole, so the text left
// behind can still be saved.
QString cutWordString(const QString &text)
{
    const int length = kMaxPartLetters;
    const int formLength = 4;  // "\x" and two digits
    for (int start = length - formLength + 1; start < length; ++start) {
        if (start + 1 < text.size() && text.at(start) == QLatin1Char('\\')
            && text.at(start + 1) == QLatin1Char('x'))
            return text.left(start);
    }
    return text.left(length);
}

} // namespace

void TFormMain::fullRefresh(int row)
{
    const int head = GetFullRow(StringGrid1, row);
    if (head > 0)
        setEditCell(ColFull, head, CellText::hexForm(quint32(GetFullLength(StringGrid1, head))));
}

void TFormMain::StringGrid1SetEditText(QObject *, int ACol, int ARow, const QString &Value)
{
    Edited = true;

    if (ACol == ColWord || ACol == ColFont) {
        if (Value.size() > kMaxNumberText) {
            setEditCell(ACol, ARow, Value.left(kMaxNumberText));
            StringGrid1->setEditorMode(true);
        }
        return;
    }
    if (ACol != ColString)
        return;

    if (Value.isEmpty()) {
        setEditCell(ColWord, ARow, QString());
        setEditCell(ColFont, ARow, QString());
        fullRefresh(ARow);
        return;
    }
    const int letters = CellText::partLength(Value);
    if (letters > kMaxPartLetters) {
        setEditCell(ColString, ARow, cutWordString(Value));
        StringGrid1->setEditorMode(true);
        return;
    }
    setEditCell(ColWord, ARow, CellText::hexForm(quint32(letters)));
    fullRefresh(ARow);
    setEditCell(ColFont, ARow, OldFont.isEmpty() ? QStringLiteral("0x00") : OldFont);
}

void TFormMain::StringGrid1Click(QObject *Sender)
{
    // Saved before the guard: the texts always belong to the row that
    // became current last, whoever moved it there.
    const int row = StringGrid1->row();
    m_editDocument->setCurrentRow(row);
    OldWordLen = StringGrid1->cells(ColWord, row);
    OldFont = StringGrid1->cells(ColFont, row);
    OldString = StringGrid1->cells(ColString, row);

    if (!StringGrid1->isFocused() && Sender)
        return;
    StringGrid1->setEditingOption(StringGrid1->col() >= ColFont);
    synchroniseGrids(StringGrid1, StringGridEng);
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

    if (StringGrid1->editorMode() && Key == Qt::Key_Escape) {
        const int row = StringGrid1->row();
        if (StringGrid1->col() == ColFont) {
            setEditCell(ColFont, row, OldFont);
        } else if (StringGrid1->col() == ColString) {
            setEditCell(ColString, row, OldString);
            setEditCell(ColFont, row, OldFont);
            setEditCell(ColWord, row, OldWordLen);
            fullRefresh(row);
        }
    }
}

void TFormMain::StringGrid1MouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    StringGrid1->setAutoPopup(!StringGrid1->editorMode());
}
