#pragma once

// Driving the main window's grids in the editing tests: loading words,
// focus, clicks on cells and snapshots of rows.

#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace EditGrid {

// A word of one font-0 part per text.
inline LangWord partsWord(const QStringList &texts, int font = 0)
{
    LangWord word;
    int full = 0;
    for (const QString &text : texts) {
        LangPart part;
        part.font = quint8(font);
        part.letters = text.toLatin1();
        part.length = quint8(part.letters.size());
        full += int(part.letters.size());
        word.parts.append(part);
    }
    word.full = quint8(full);
    return word;
}

// A word of one text each, in order.
inline QVector<LangWord> textWords(const QStringList &texts)
{
    QVector<LangWord> words;
    for (const QString &text : texts)
        words << Fixtures::textWord(text);
    return words;
}

// The reference and the translation the word-state tests open: words 2
// and 4 are still the reference's.
const QStringList ReferenceTexts{"Pause", "Video", "Menu", "Play", "Stop"};
const QStringList TranslationTexts{"Tauko", "Video", "Valikko", "Play", "Seis"};

// Words 1..count; word n has partCounts.value(n, 1) parts, whose texts name
// the word and the part ("W5a", "W5b", ...), so moved rows can be told apart.
inline QVector<LangWord> numberedWords(int count, const QHash<int, int> &partCounts = {})
{
    QVector<LangWord> words;
    for (int n = 1; n <= count; ++n) {
        QStringList texts;
        for (int p = 0; p < partCounts.value(n, 1); ++p)
            texts << QStringLiteral("W%1%2").arg(n).arg(QChar(u'a' + p));
        words.append(partsWord(texts));
    }
    return words;
}

// Fills the edit grid as a load does and leaves the editor usable.
inline void loadEdit(const QVector<LangWord> &words)
{
    Fixtures::fillGrid(FormMain->StringGrid1, words);
    FormMain->WordCount = int(words.size());
    FormMain->Edited = false;
    FormMain->enableEditing();
}

inline void loadDefault(const QVector<LangWord> &words)
{
    Fixtures::fillGrid(FormMain->StringGridEng, words);
    FormMain->enableEditing();
}

// Shows the main window with the input focus in 'grid'.
inline bool showWithFocus(StringGrid *grid)
{
    FormMain->show();
    FormMain->activateWindow();
    QApplication::processEvents();
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return QApplication::focusWidget() == grid;
}

inline QModelIndex cellIndex(StringGrid *grid, int column, int row)
{
    return grid->model()->index(row - StringGrid::FixedRows, column);
}

// A mouse click in the middle of a cell, scrolled into view first.
inline void clickCell(StringGrid *grid, int column, int row,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const QModelIndex index = cellIndex(grid, column, row);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, grid->visualRect(index).center());
}

// The widget that receives the keys: the in-place editor while it is open.
inline QWidget *keyTarget(StringGrid *grid)
{
    return grid->editorMode() ? static_cast<QWidget *>(grid->inplaceEditor()) : grid;
}

inline void pressKey(StringGrid *grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(grid), key, modifiers);
}

// Types 'text' a key at a time into whatever has the focus, as a user
// does: the first letter opens a cell's editor, which takes the rest.
inline void typeAtFocus(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Triggers 'action', which shows the modal 'dialog', and works the dialog
// from inside; a dialog left open is closed after ten seconds.
inline void runModal(QDialog *dialog, QAction *action, const std::function<void()> &interact)
{
    QTimer::singleShot(0, dialog, interact);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, dialog, &QDialog::reject);
    safety.start(10000);
    action->trigger();
}

inline QStringList rowTexts(const StringGrid *grid, int row)
{
    QStringList texts;
    for (int column = 0; column < GridColumnCount; ++column)
        texts << grid->cells(column, row);
    return texts;
}

// Every row of the grid, the header row included.
inline QList<QStringList> allRows(const StringGrid *grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << rowTexts(grid, row);
    return rows;
}

inline QStringList withNumber(QStringList texts, int number)
{
    texts[ColNro] = QString::number(number);
    texts[ColItem] = QStringLiteral("%1").arg(number - 1, 4, 16, QLatin1Char('0')).toUpper();
    return texts;
}

} // namespace EditGrid
