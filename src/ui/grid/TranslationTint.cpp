/*
 * Supplies the edit grid's per-row decorations for words through the RowDecorator interface.
 * rowData turns a store row into a word with the status, then answers the tool tip, a problem icon
 * or a background tint. Each tint is a fixed hue passed with the grid's current palette to
 * GridColors::tint. The static colour getters give the same colours to code that has only a
 * palette, with no row.
 */
#include "TranslationTint.h"

#include "GridColors.h"
#include "GridColumns.h"
#include "TranslationStatus.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QWidget>

namespace {

// The states' hues; the alpha is how much of the hue goes into the base.
const QColor kUntranslatedHue(70, 140, 255, 56);
const QColor kErrorHue(235, 50, 50, 80);
const QColor kWarningHue(240, 160, 0, 72);
const QColor kNeedsReviewHue(170, 80, 230, 64);

} // namespace

// Each getter mixes its hue afresh for the palette it is handed, so nothing is cached and a
// palette change takes effect on the next call.
QColor TranslationTint::untranslatedColor(const QPalette &palette)
{
    return GridColors::tint(kUntranslatedHue, palette);
}

QColor TranslationTint::errorColor(const QPalette &palette)
{
    return GridColors::tint(kErrorHue, palette);
}

QColor TranslationTint::warningColor(const QPalette &palette)
{
    return GridColors::tint(kWarningHue, palette);
}

QColor TranslationTint::needsReviewColor(const QPalette &palette)
{
    return GridColors::tint(kNeedsReviewHue, palette);
}

QString TranslationTint::toolTip(const TranslationStatus &status, int word)
{
    QStringList lines;
    // The word index is shown one-based, so word 11 reads "Word 12". A reviewed word says
    // "reviewed" in place of its state's name.
    lines << QStringLiteral("Word %1: %2")
                     .arg(word + 1)
                     .arg(status.isReviewed(word) ? QStringLiteral("reviewed")
                                                  : TranslationStatus::stateName(status.state(word)));
    // The problem messages come from the status at call time, so the tip matches what the problem
    // list shows.
    for (const Problem &problem : status.problemList(word))
        lines << status.message(problem);
    const QString note = status.note(word);
    if (!note.isEmpty())
        lines << QStringLiteral("Note: ") + note;
    return lines.join(QLatin1Char('\n'));
}

QVariant TranslationTint::rowData(int row, int column, int role) const
{
    // Display and edit roles never reach this far, because the model answers those itself; any
    // other role is left to the model.
    if (role != Qt::BackgroundRole && role != Qt::ToolTipRole && role != Qt::DecorationRole)
        return QVariant();
    // A negative word means the row belongs to no word, so it gets no tip, mark or tint.
    const int word = m_status->wordAt(row);
    if (word < 0)
        return QVariant();
    // A bit set of problem kinds: zero means none, and masking with Problems::ErrorKinds tells
    // errors from warnings.
    const quint16 problems = m_status->problems(word);
    switch (role) {
    case Qt::ToolTipRole:
        // The tip is given for every column of every row of the word, not only where the mark is.
        return toolTip(word);
    case Qt::DecorationRole:
        // The mark sits in the word's number, where the eye looks for it.
        if (column == ColNro && problems && m_status->headRow(word) == row) {
            const QStyle::StandardPixmap icon = (problems & Problems::ErrorKinds)
                    ? QStyle::SP_MessageBoxCritical
                    : QStyle::SP_MessageBoxWarning;
            return QApplication::style()->standardIcon(icon);
        }
        return QVariant();
    default:
        break;
    }
    // Columns before ColFull get no background, so the title columns keep the colours the view
    // gives them.
    if (column < ColFull)
        return QVariant();
    // The palette is read on every call, so a palette switch recolours the rows on the next
    // repaint.
    const QPalette palette = m_grid->palette();
    // The checks run by priority: any error beats a warning, a warning beats needs-review, and
    // needs-review beats untranslated. A word with both an error and an untranslated state is
    // tinted as an error.
    if (problems & Problems::ErrorKinds)
        return errorColor(palette);
    if (problems)
        return warningColor(palette);
    const TranslationStatus::State state = m_status->state(word);
    // The translator's own mark shows with a reference or without.
    if (state == TranslationStatus::State::NeedsReview)
        return needsReviewColor(palette);
    // Without a reference every word counts as untranslated: a tint of
    // every row would tell nothing.
    if (!m_status->hasReference())
        return QVariant();
    // An Empty word counts as untranslated for tinting, but only when a reference exists.
    if (state == TranslationStatus::State::Untranslated || state == TranslationStatus::State::Empty)
        return untranslatedColor(palette);
    return QVariant();
}
