#include "SetItemsForm.h"

#include "CellText.h"
#include "FitToText.h"
#include "Forms.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "StringGrid.h"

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
    fitToText(this);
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
    LangDocument *document = FormMain->editDocument();
    {
        // A grow of many words shows its progress and may be cancelled,
        // which leaves the table as it was.
        const std::unique_ptr<Progress> progress =
            Prompter::current()->progress(FormMain, QStringLiteral("Setting the word count..."));
        // The same count is a step too, changing nothing: OK marks the
        // table changed whatever it did, and undo takes that back.
        document->setWordCount(count, progress.get(), LangDocument::Unchanged::AsStep);
    }
    FormMain->followEditDocument();
}
