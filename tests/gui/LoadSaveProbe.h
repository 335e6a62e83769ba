#pragma once

// Helpers shared by the load and save tests: byte fixtures, reading the
// grids' texts, and driving Open/Save through the fake prompter.
#include "EditGridHelpers.h"
#include "Fixtures.h"
#include "Forms.h"
#include "MainForm.h"
#include "StatusPanels.h"
#include "StringGrid.h"
#include "WordRows.h"

#include <QAction>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QtEndian>

namespace Probe {

// Bytes from hexadecimal text; blanks between the digits are skipped.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// A word table of these records laid back to back in word order.
inline QByteArray table(const QList<QByteArray> &records)
{
    QByteArray bytes = le32(quint32(records.size()));
    quint32 offset = 0;
    for (const QByteArray &record : records) {
        bytes += le32(offset);
        offset += quint32(record.size());
    }
    for (const QByteArray &record : records)
        bytes += record;
    return bytes;
}

inline QByteArray record(const LangWord &word)
{
    return encodeRecord(word.parts);
}

// One row of a grid, the texts of its columns.
using EditGrid::rowTexts;

inline QStringList texts(const CellStore::Row &row)
{
    return QStringList(row.begin(), row.end());
}

// The rows a load writes for these words, from row 1 on.
inline QList<QStringList> expectedRows(const QVector<LangWord> &words)
{
    QList<QStringList> rows;
    for (int i = 0; i < words.size(); ++i)
        for (const CellStore::Row &row : WordRows::toRows(i + 1, words.at(i)))
            rows << texts(row);
    return rows;
}

// All rows below the header that a load of these words leaves in a grid:
// their rows, then empty rows up to the eleven rows a grid keeps at least.
inline QList<QStringList> expectedGrid(const QVector<LangWord> &words)
{
    QList<QStringList> rows = expectedRows(words);
    while (rows.size() < 10)
        rows << QStringList(GridColumnCount, QString());
    return rows;
}

// "0x" and two upper-case hex digits, written out here independently.
inline QString hexCell(int value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

inline QList<QStringList> gridRows(const StringGrid *grid, int first, int last)
{
    QList<QStringList> rows;
    for (int row = first; row <= last; ++row)
        rows << rowTexts(grid, row);
    return rows;
}

// Every row below the header, as texts.
inline QList<QStringList> allRows(const StringGrid *grid)
{
    return gridRows(grid, 1, grid->rowCount() - 1);
}

inline bool rowsEmpty(const StringGrid *grid, int first, int last)
{
    for (int row = first; row <= last; ++row)
        for (int column = 0; column < GridColumnCount; ++column)
            if (!grid->cells(column, row).isEmpty())
                return false;
    return true;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void openEdit(FakePrompter &prompter, const QString &path)
{
    prompter.answerFile(path);
    FormMain->ActionOpenEditExecute(nullptr);
}

inline void openDefault(FakePrompter &prompter, const QString &path)
{
    prompter.answerFile(path);
    FormMain->ActionOpenDefExecute(nullptr);
}

inline void saveAs(FakePrompter &prompter, const QString &path)
{
    prompter.answerFile(path);
    FormMain->ActionSaveEditExecute(nullptr);
}

// The six actions that loading enables.
inline QList<QAction *> editingActions()
{
    return {FormMain->ActionSetCount, FormMain->ActionSetFont, FormMain->ActionSaveEdit,
            FormMain->ActionAddWord,  FormMain->ActionDelWord, FormMain->ActionFind};
}

inline bool editingEnabled()
{
    for (QAction *action : editingActions())
        if (!action->isEnabled())
            return false;
    return FormMain->StringGrid1->isEnabled() && FormMain->StringGridEng->isEnabled();
}

inline bool editingDisabled()
{
    for (QAction *action : editingActions())
        if (action->isEnabled())
            return false;
    return !FormMain->StringGrid1->isEnabled() && !FormMain->StringGridEng->isEnabled();
}

inline QString panel(int index)
{
    return FormMain->StatusBar->panelText(index);
}

// The message boxes shown so far, file dialogs left out.
inline QList<FakePrompter::Shown> messageBoxes(const FakePrompter &prompter)
{
    QList<FakePrompter::Shown> boxes;
    for (const FakePrompter::Shown &shown : prompter.shown)
        if (shown.kind == FakePrompter::Shown::Message || shown.kind == FakePrompter::Shown::ErrorBox)
            boxes << shown;
    return boxes;
}

inline int dialogsShown(const FakePrompter &prompter, FakePrompter::Shown::Kind kind)
{
    int count = 0;
    for (const FakePrompter::Shown &shown : prompter.shown)
        if (shown.kind == kind)
            ++count;
    return count;
}

} // namespace Probe
