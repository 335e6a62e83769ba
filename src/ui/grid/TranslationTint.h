#pragma once

#include "StringGridModel.h"

#include <QColor>

class TranslationStatus;

// The edit grid's colours for the words' states: rows of untranslated and
// empty words tinted, rows of words that need review in a colour of their
// own, rows of words with a problem marked, with the state, the problems
// and the word's note in every cell's tool tip too. The colours are
// translucent, so they lie over a light or a dark base alike.
class TranslationTint : public RowDecorator
{
public:
    explicit TranslationTint(const TranslationStatus *status) : m_status(status) {}

    static QColor untranslatedColor() { return QColor(70, 140, 255, 56); }
    static QColor needsReviewColor() { return QColor(170, 80, 230, 64); }
    static QColor errorColor() { return QColor(235, 50, 50, 80); }
    static QColor warningColor() { return QColor(240, 160, 0, 72); }

    QVariant rowData(int row, int column, int role) const override;
    // "Word 12: untranslated" (or "reviewed"), then the word's problems,
    // one a line, then its note.
    QString toolTip(int word) const;

private:
    const TranslationStatus *m_status;
};
