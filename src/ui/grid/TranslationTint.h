#pragma once

#include "StringGridModel.h"

#include <QColor>
#include <QPalette>

class QWidget;
class TranslationStatus;

// The edit grid's colours for the words' states: rows of untranslated and
// empty words tinted, rows of words that need review in a colour of their
// own, rows of words with a problem marked, with the state, the problems
// and the word's note in every cell's tool tip too. Each tint is its state's
// hue mixed into the grid's base (GridColors::tint) when it is drawn, so it
// follows the grid's palette and its text reads on a light and a dark one.
class TranslationTint : public RowDecorator
{
public:
    // 'grid' is the widget whose palette the tints are mixed for.
    TranslationTint(const TranslationStatus *status, const QWidget *grid)
        : m_status(status)
        , m_grid(grid)
    {
    }

    static QColor untranslatedColor(const QPalette &palette);
    static QColor needsReviewColor(const QPalette &palette);
    static QColor errorColor(const QPalette &palette);
    static QColor warningColor(const QPalette &palette);

    QVariant rowData(int row, int column, int role) const override;
    // "Word 12: untranslated" (or "reviewed"), then the word's problems,
    // one a line, then its note.
    QString toolTip(int word) const { return toolTip(*m_status, word); }
    static QString toolTip(const TranslationStatus &status, int word);

private:
    const TranslationStatus *m_status;
    const QWidget *m_grid;
};
