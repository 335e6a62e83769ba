#include "SetItemsForm.h"

#include "CellText.h"
#include "Forms.h"
#include "GridColumns.h"
#include "MainForm.h"
#include "RaisedError.h"
#include "RedrawSuspension.h"
#include "StringGrid.h"
#include "TextPrefetch.h"
#include "WordNavigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

#include <algorithm>
#include <limits>

namespace {

// Digits enough for the largest table the editor opens: a 1 GiB file holds
// at most (2^30 - 4) / 5 words, a count and per word an offset and a
// one-byte record.
constexpr int FieldDigits = 9;
// A grow beyond this would take gigabytes of memory for empty words; the
// tables of real firmware have a few thousand.
constexpr int MaxGrowCount = 10000000;

// The strict string-to-integer conversion: blanks, then decimal digits only.
bool readDecimal(const QString &text, int *value)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i == text.size())
        return false;
    for (qsizetype j = i; j < text.size(); ++j) {
        const char16_t c = text.at(j).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return CellText::readNumber(text, value);
}

} // namespace

TFormSetItems::TFormSetItems(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSetItems"));
    setWindowTitle(QStringLiteral("Word Count"));
    setFixedSize(193, 74);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Number of Words :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 14);
    Label1->adjustSize();

    // Stands in for a masked edit of digit positions that may each stay
    // unfilled (shown as blanks), so "1 2" can be entered and is refused on
    // OK. It takes as many digits as the largest table has, so it always
    // shows the count whole.
    MaskEditItems = new QLineEdit(this);
    MaskEditItems->setObjectName(QStringLiteral("MaskEditItems"));
    MaskEditItems->setGeometry(120, 8, 57, 21);
    MaskEditItems->setMaxLength(FieldDigits);
    MaskEditItems->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ]{0,%1}").arg(FieldDigits)), MaskEditItems));

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(16, 40, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(104, 40, 75, 25);

    setTabOrder(MaskEditItems, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonOkClick(ButtonOk); }); });
    connect(ButtonCancel, &QPushButton::clicked, this,
            [this] { ButtonCancelClick(ButtonCancel); });
    // Esc and the close box end in reject(), which is what Cancel does.
}

void TFormSetItems::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow(this);
}

QString TFormSetItems::fieldText() const
{
    QString text = MaskEditItems->text();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

void TFormSetItems::FormShow(QObject *)
{
    MaskEditItems->setText(CellText::decimalForm(FormMain->WordCount));
    MaskEditItems->setFocus(Qt::OtherFocusReason);
    MaskEditItems->selectAll();
}

void TFormSetItems::ButtonOkClick(QObject *)
{
    const QString text = fieldText();
    int count = 0;
    if (!readDecimal(text, &count))
        raiseText(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    if (count > MaxGrowCount && count > FormMain->WordCount)
        raiseText(QLatin1Char('\'') + text + QStringLiteral("' is more words than Lexigrid can add (at most ")
                  + QString::number(MaxGrowCount) + QStringLiteral(")"));
    ApplyCount(count);
    accept();
}

void TFormSetItems::ButtonCancelClick(QObject *)
{
    reject();
}

void TFormSetItems::ApplyCount(int count)
{
    StringGrid *grid = FormMain->StringGrid1;
    const int last = FormMain->GetRowNumber(grid, grid->rowCount() - 1);
    FormMain->Edited = true;
    if (last != count) {
        RedrawSuspension suspension(grid);
        if (last > count)
            cutTo(count);
        else
            growTo(last, count);
    }
    FormMain->WordCount = WordNavigation::countWords(grid->store());
}

void TFormSetItems::cutTo(int count)
{
    StringGrid *grid = FormMain->StringGrid1;
    const CellStore &store = grid->store();
    int row = std::max(FormMain->GetItemRow(grid, count), 0);
    while (row + 1 < grid->rowCount() && store.cellView(ColNro, row + 1).isEmpty())
        ++row;
    // The cut rows keep their texts, so a later grow brings them back.
    grid->setRowCount(row + 1);
}

void TFormSetItems::growTo(int last, int count)
{
    StringGrid *grid = FormMain->StringGrid1;
    const CellStore &store = grid->store();

    // Rows are taken one at a time, but the row count is raised in blocks
    // and cut back to the row that reached the count at the end: raising
    // and lowering the count leaves every text where it was, and the grid
    // hears of a handful of size changes instead of one per row.
    int row = grid->rowCount() - 1;
    int shown = grid->rowCount();
    qint64 block = std::clamp<qint64>(qint64(count) - last, 64, 1 << 20);
    while (last < count) {
        ++row;
        if (row >= shown) {
            shown = int(std::min<qint64>(qint64(row) + block, std::numeric_limits<int>::max()));
            block = std::min<qint64>(block * 2, 1 << 22);
            grid->setRowCount(shown);
        }
        if (row + 2 * PrefetchRows < shown)
            store.prefetchCell(ColWord, row + 2 * PrefetchRows);
        if (row + PrefetchRows < shown)
            prefetchText(store.cellView(ColNro, row + PrefetchRows));
        const QStringView nro = store.cellView(ColNro, row);
        if (!nro.isEmpty()) {
            // A word cut earlier: counting goes on from its number.
            qint32 number = 0;
            if (CellText::readNumber(nro, &number))
                last = number;
        } else if (!store.cellView(ColWord, row).isEmpty()
                   || !store.cellView(ColString, row).isEmpty()) {
            // A part row cut earlier belongs to the word above it.
        } else {
            ++last;
            grid->setCells(ColNro, row, CellText::decimalForm(last));
            grid->setCells(ColItem, row, CellText::itemForm(last - 1));
            grid->setCells(ColFull, row, QStringLiteral("0x00"));
        }
    }
    grid->setRowCount(row + 1);
}
