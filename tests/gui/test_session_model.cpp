// A whole editing session against a model of the table: seeded random
// sequences of the editor's actions (quick keys, typing in the in-place
// editor, Esc, clicks in both grids, Word Count, Change Font, Search, Undo
// and Redo, Save and Save Edit, code-page changes of the edit language and
// reloads), driven through the real windows and checked after every step.
// The model keeps an undo history of its own: each step of the editor is a
// snapshot of the table before and after it, and the undo and redo texts,
// the changed state and the title's "*" are checked against it. No path may lose work: the head rows stay numbered 1 to N, the word
// count follows them, the grid holds the words the model predicts, and every
// save either writes exactly those words or is refused with one message and
// leaves the file it would have replaced as it was.
//
// LEXIGRID_MODEL_SEEDS (seeds and ranges, "1-10" by default) and
// LEXIGRID_MODEL_STEPS (steps per seed, 400 by default) run it longer.
#include "EditGridHelpers.h"

#include "CodePage.h"
#include "Convert.h"
#include "LangDocument.h"
#include "FileSizeLimit.h"
#include "LangFile.h"
#include "Search.h"
#include "SetItemsForm.h"
#include "WordRows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>

namespace {

using Words = QVector<LangWord>;

const QString kQuestion = QStringLiteral("Would you like to save editedt\nwordlist before exit ?");

// ---------------------------------------------------------------------------
// The cell rules, written out from their documentation, so that the model
// does not lean on the editor's own code.
namespace Rule {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A cell as a signed 32-bit number: blanks, then decimal with a sign, or
// hexadecimal behind "$", "x", "X", "0x" or "0X"; nothing may follow.
bool readNumber(QStringView text, qint32 *value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        return false;
    const char16_t first = text[i].unicode();
    bool hex = false;
    if (first == u'$' || first == u'x' || first == u'X') {
        hex = true;
        ++i;
    } else if (first == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (hex) {
        if (i == n)
            return false;
        quint64 v = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i].unicode());
            if (d < 0)
                return false;
            v = v * 16 + quint64(d);
            if (v > 0xFFFFFFFFu)
                return false;
        }
        *value = qint32(quint32(v));
        return true;
    }
    bool negative = false;
    if (first == u'-' || first == u'+') {
        negative = first == u'-';
        ++i;
    }
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > (negative ? 2147483648LL : 2147483647LL))
            return false;
    }
    *value = qint32(negative ? -v : v);
    return true;
}

qint32 numberOr(QStringView text, qint32 fallback)
{
    qint32 v = 0;
    return readNumber(text, &v) ? v : fallback;
}

// Full, Word and Font: "0x" and upper-case digits, at least two.
QString hexText(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Item: upper-case digits, at least four, no prefix.
QString itemText(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

// Letters of a Word String: its length less 3 for every "\x".
int letterCount(QStringView text)
{
    qsizetype codes = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'\\' && text[i + 1] == u'x')
            ++codes;
    return int(qMax<qsizetype>(text.size() - 3 * codes, 0));
}

// A Word String of more than 60 letters keeps its first 60 characters; a
// "\x" form that cut would split goes whole.
QString cutText(const QString &text)
{
    for (int start = 57; start < 60; ++start)
        if (start + 1 < text.size() && text[start] == u'\\' && text[start + 1] == u'x')
            return text.left(start);
    return text.left(60);
}

enum class Fault { None, BadHex, NoSingleByte };

// The letter bytes of a Word String: "|" is FF, "\x" and up to two hex
// digits one byte, every other character its byte in the code page (its
// Latin-1 code in Latin-1). *at, when given, is where a refused character
// or "\x" form begins.
Fault letters(QStringView text, QByteArray *out, qsizetype *at = nullptr,
              const CodePage &codePage = CodePage::latin1())
{
    out->clear();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c == u'|') {
            out->append(char(0xFF));
            ++i;
        } else if (c == u'\\' && i + 1 < n && text[i + 1] == u'x') {
            const qsizetype digits = qMin<qsizetype>(2, n - (i + 2));
            qint32 v = 0;
            if (digits == 0
                || !readNumber(QStringLiteral("0x") + text.mid(i + 2, digits).toString(), &v)) {
                if (at)
                    *at = i;
                return Fault::BadHex;
            }
            out->append(char(v & 0xFF));
            i += 2 + digits;
        } else {
            const int byte = codePage.toByte(c);
            if (byte < 0) {
                if (at)
                    *at = i;
                return Fault::NoSingleByte;
            }
            out->append(char(byte));
            ++i;
        }
    }
    return Fault::None;
}

// Upper case by the Latin-1 rules: a-z and U+00E0-U+00FE but U+00F7.
char16_t upper(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return char16_t(c - 0x20);
    return c;
}

QString upper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = QChar(upper(c.unicode()));
    return result;
}

bool containsUpper(const QString &text, const QString &upperNeedle)
{
    return upper(text).contains(upperNeedle);
}

} // namespace Rule

bool sameWords(const Words &a, const Words &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].full != b[i].full || a[i].parts.size() != b[i].parts.size())
            return false;
        for (int p = 0; p < a[i].parts.size(); ++p) {
            const LangPart &x = a[i].parts[p];
            const LangPart &y = b[i].parts[p];
            if (x.length != y.length || x.font != y.font || x.letters != y.letters)
                return false;
        }
    }
    return true;
}

QString wordsText(const Words &words)
{
    QStringList list;
    for (const LangWord &w : words) {
        QStringList parts;
        for (const LangPart &p : w.parts)
            parts << QStringLiteral("%1:%2").arg(p.font).arg(QString::fromLatin1(p.letters.toHex()));
        list << QLatin1Char('[') + parts.join(u' ') + QLatin1Char(']');
    }
    return list.join(u' ');
}

// ---------------------------------------------------------------------------
// The model: the rows of the edit grid as the editor's rules change them,
// the rows a Word Count cut keeps aside, the default grid's words and texts,
// the current cell, the texts the editor saved when it became current, and
// the rows as loaded or saved last. The table it stands for is what its
// rows encode to.

struct Row
{
    bool head = false;
    int number = 0;  // a head row cut aside: the number it carried
    QString full, word, font, text;
    // Loaded: the Word String is taken from the grid once it is seen to
    // hold these letters.
    bool adopt = false;
    QByteArray adoptLetters;

    bool holdsWordOrText() const { return !word.isEmpty() || !text.isEmpty(); }
    bool holdsAnything() const
    {
        return head || !full.isEmpty() || !word.isEmpty() || !font.isEmpty() || !text.isEmpty();
    }
};

struct EngRow
{
    int word = 0;
    bool head = false;
    QString text;
    bool adopt = false;
    QByteArray letters;
};

struct Encoding
{
    QString error;  // the saver's message, empty when the table encodes
    int row = 0;    // the row of the refused word that stops the save
    Words words;
};

// Rows a load writes for 'words': a head row per word, a row per further
// part, then empty rows up to the ten a grid keeps at least.
QVector<Row> rowsOf(const Words &words)
{
    QVector<Row> rows;
    for (const LangWord &w : words) {
        const int parts = int(qMax<qsizetype>(1, w.parts.size()));
        for (int p = 0; p < parts; ++p) {
            Row row;
            row.adopt = true;
            if (p == 0) {
                row.head = true;
                row.full = Rule::hexText(w.full);
            }
            if (p < w.parts.size()) {
                row.word = Rule::hexText(w.parts[p].length);
                row.font = Rule::hexText(w.parts[p].font);
                row.adoptLetters = w.parts[p].letters;
            }
            rows.append(row);
        }
    }
    while (rows.size() < 10) {
        Row blank;
        blank.adopt = true;
        rows.append(blank);
    }
    return rows;
}

QVector<EngRow> engRowsOf(const Words &words)
{
    QVector<EngRow> rows;
    for (int k = 0; k < words.size(); ++k) {
        const int parts = int(qMax<qsizetype>(1, words[k].parts.size()));
        for (int p = 0; p < parts; ++p) {
            EngRow row;
            row.word = k + 1;
            row.head = p == 0;
            row.adopt = true;
            if (p < words[k].parts.size())
                row.letters = words[k].parts[p].letters;
            rows.append(row);
        }
    }
    while (rows.size() < 10) {
        EngRow blank;
        blank.word = int(words.size());
        blank.adopt = true;
        rows.append(blank);
    }
    return rows;
}

bool sameRows(const QVector<Row> &a, const QVector<Row> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const Row &x = a[i];
        const Row &y = b[i];
        if (x.head != y.head || x.number != y.number || x.full != y.full || x.word != y.word
            || x.font != y.font || x.text != y.text)
            return false;
    }
    return true;
}

// The table at one point of the history: its rows, the rows a cut keeps
// aside, and the current row.
struct Snapshot
{
    QVector<Row> rows;
    QVector<Row> retained;
    int row = 1;
};

// One undo step: its name and the table before and after it.
struct HistoryStep
{
    QString text;
    Snapshot before;
    Snapshot after;
};

struct Model
{
    QVector<Row> rows;      // grid rows 1 .. rowCount - 1
    QVector<Row> retained;  // rows a Word Count cut put aside, in order
    QVector<EngRow> eng;
    bool engBlank = true;

    int row = 1;
    int col = ColFull;
    bool valid = true;  // the grid has a current cell
    QString snapWord, snapFont, snapText;

    // The table as loaded or saved last; Edited must say so whenever the
    // rows differ from it.
    QVector<Row> cleanRows;
    // Edited as the step began: whether a load asks the save question.
    bool edited = false;

    int cuts = 0;  // Word Strings cut back to 60 letters

    // Read from the grid at the start of each step.
    bool editorOpen = false;
    bool editingOption = true;

    // The undo history: the steps, how many of them are done, the number
    // done at the saved state (-1 when no longer reachable), and a change
    // made without a step, which an undo or a redo takes back with it.
    QVector<HistoryStep> steps;
    int done = 0;
    int cleanAt = 0;
    bool marked = false;
    // The typing of the open editor: one step from its opening to its
    // closing. 'touched' once any edit event came; 'base' is the text the
    // line edit's own undo goes back to.
    bool editActive = false;
    bool editTouched = false;
    bool editWrote = false;  // a write of the edit changed the table
    Snapshot editBefore;
    int editRow = 0;
    QString editText;
    QString editorBase;

    // Files and code pages.
    QString editFile;  // the edit language's file
    QString savedTo;   // where Save writes without asking; empty: it asks
    const CodePage *editCodePage = &CodePage::latin1();
    const CodePage *defaultCodePage = &CodePage::latin1();
    QHash<QString, const CodePage *> remembered;

    bool changed() const { return marked || done != cleanAt || (editActive && editTouched); }

    Snapshot snap() const { return {rows, retained, row}; }

    int wordNumberOf(int at) const
    {
        int n = 0;
        for (int r = 1; r <= qMin<int>(at, int(rows.size())); ++r)
            n += rows[r - 1].head;
        return n;
    }

    void push(const QString &text, const Snapshot &before, int afterRow)
    {
        steps.resize(done);
        if (cleanAt > done)
            cleanAt = -1;
        Snapshot after = snap();
        after.row = afterRow;
        steps.append({text, before, after});
        ++done;
    }

    void freshHistory()
    {
        steps.clear();
        done = 0;
        cleanAt = 0;
        marked = false;
        editActive = false;
    }

    void markSaved()
    {
        // What was typed so far is a step before the saved state; an editor
        // left open goes on with a step of its own.
        const bool open = editActive;
        if (open)
            endEdit(false, false);
        marked = false;
        cleanAt = done;
        if (open)
            beginEdit(editorBase);
    }

    void beginEdit(const QString &base)
    {
        editActive = true;
        editTouched = false;
        editWrote = false;
        editBefore = snap();
        editRow = row;
        editText = QStringLiteral("Typing in word %1").arg(wordNumberOf(row));
        editorBase = base;
    }

    // 'raised': the editor closed with an edit event, which counts as a
    // change even when nothing changed. 'mark': a close of the editor
    // itself (not a step that ends the edit before it runs).
    void endEdit(bool raised, bool mark = true)
    {
        if (!editActive)
            return;
        editActive = false;
        if (!sameRows(rows, editBefore.rows)) {
            push(editText, editBefore, editRow);
            return;
        }
        // An edit event counts as a change of an unchanged table when the
        // editor closes, as a step that changes nothing and that undo
        // takes back.
        if (mark && (raised || editTouched) && !changed())
            push(editText, editBefore, editRow);
    }

    void restore(const Snapshot &to)
    {
        rows = to.rows;
        retained = to.retained;
        marked = false;
        if (rows.isEmpty()) {
            valid = false;
            row = 1;
            return;
        }
        if (!valid) {
            valid = true;
            row = 1;
            snapshot();
        } else if (row > rows.size()) {
            row = int(rows.size());
            snapshot();
        }
        moveTo(to.row, col);
    }

    // Undo and Redo close the editor first (its typing a step), then move
    // through the history; with nothing to undo or redo their actions are
    // disabled and do nothing, the editor staying open.
    void undo()
    {
        if (done == 0)
            return;
        closeEditor();
        if (done == 0)
            return;
        --done;
        restore(steps[done].before);
        // What Esc puts back is the current row as the undo left it.
        snapshot();
    }
    void redo()
    {
        if (done == int(steps.size()))
            return;
        closeEditor();
        if (done == int(steps.size()))
            return;
        restore(steps[done].after);
        ++done;
        snapshot();
    }

    int heads() const
    {
        int n = 0;
        for (const Row &r : rows)
            n += r.head;
        return n;
    }
    // The head row of the word 'at' belongs to; 0 when none.
    int headOf(int at) const
    {
        while (at >= 1 && !rows[at - 1].head)
            --at;
        return qMax(at, 0);
    }
    // The row after the last row of the word whose head row is 'head'.
    int wordEnd(int head) const
    {
        int r = head + 1;
        while (r <= rows.size() && !rows[r - 1].head)
            ++r;
        return r;
    }
    int headRowOf(int number) const
    {
        int k = 0;
        for (int r = 1; r <= rows.size(); ++r)
            if (rows[r - 1].head && ++k == number)
                return r;
        return 0;
    }
    QString &cell(int r, int c)
    {
        Row &x = rows[r - 1];
        switch (c) {
        case ColFull:
            return x.full;
        case ColWord:
            return x.word;
        case ColFont:
            return x.font;
        default:
            return x.text;
        }
    }

    // The editor keeps the row's texts whenever a cell becomes current.
    void snapshot()
    {
        if (!valid)
            return;
        const Row &x = rows[row - 1];
        snapWord = x.word;
        snapFont = x.font;
        snapText = x.text;
    }

    void moveTo(int toRow, int toCol)
    {
        if (valid && toRow == row && toCol == col)
            return;
        closeEditor();
        row = toRow;
        col = toCol;
        valid = true;
        snapshot();
    }

    // Closing the editor reports its text as one more edit.
    void closeEditor()
    {
        if (!editorOpen)
            return;
        editorOpen = false;
        editEvent(col, row, cell(row, col));
        endEdit(true);
    }

    void fullRefresh(int at)
    {
        const int head = headOf(at);
        if (head <= 0)
            return;
        quint32 sum = 0;
        for (int r = head;;) {
            qint32 v = 0;
            if (!Rule::readNumber(rows[r - 1].word, &v))
                break;
            sum += quint32(v);
            ++r;
            if (r > rows.size() || rows[r - 1].head)
                break;
        }
        rows[head - 1].full = Rule::hexText(sum);
    }

    // An edit of cell (c, r) to 'value', which the cell already holds.
    void editEvent(int c, int r, QString value)
    {
        struct Wrote
        {
            Model &m;
            ~Wrote()
            {
                if (m.editActive && !m.editWrote && !sameRows(m.rows, m.editBefore.rows))
                    m.editWrote = true;
            }
        } wrote{*this};
        if (editActive)
            editTouched = true;
        if (c == ColWord || c == ColFont) {
            if (value.size() > 4) {
                cell(r, c) = value.left(4);
                // The editor is given the cell's text: its own undo starts
                // there.
                if (editorOpen && c == col && r == row)
                    editorBase = cell(r, c);
            }
            return;
        }
        if (c != ColString)
            return;
        Row &x = rows[r - 1];
        if (value.isEmpty()) {
            x.word.clear();
            x.font.clear();
            fullRefresh(r);
            return;
        }
        const int n = Rule::letterCount(value);
        if (n > 60) {
            ++cuts;
            x.text = Rule::cutText(value);
            if (editorOpen && c == col && r == row)
                editorBase = x.text;
            return;
        }
        x.word = Rule::hexText(quint32(n));
        fullRefresh(r);
        rows[r - 1].font = snapFont.isEmpty() ? QStringLiteral("0x00") : snapFont;
    }

    void typeChar(QChar c)
    {
        if (!editorOpen) {
            if (!editingOption || !valid)
                return;
            editorOpen = true;
            beginEdit(QString(c));
            cell(row, col) = QString(c);
        } else {
            cell(row, col) += c;
        }
        editEvent(col, row, cell(row, col));
    }

    void backspace()
    {
        if (!editorOpen || cell(row, col).isEmpty())
            return;
        cell(row, col).chop(1);
        editEvent(col, row, cell(row, col));
    }

    void openEditor()
    {
        if (!editorOpen && editingOption && valid) {
            editorOpen = true;
            beginEdit(cell(row, col));
        }
    }

    // Ctrl+Z in the editor until its own undo has nothing left: the text
    // it was given, written back as an edit.
    void undoInEditor()
    {
        cell(row, col) = editorBase;
        editEvent(col, row, editorBase);
    }

    void enter()
    {
        if (editorOpen)
            closeEditor();
        else
            openEditor();
    }

    // Esc puts back the texts kept when the cell became current.
    void escape()
    {
        if (!editorOpen)
            return;
        if (col == ColFont) {
            rows[row - 1].font = snapFont;
        } else if (col == ColString) {
            Row &x = rows[row - 1];
            x.text = snapText;
            x.font = snapFont;
            x.word = snapWord;
            fullRefresh(row);
        }
        closeEditor();
    }

    // After rows went: the current cell keeps its row unless the rows end
    // above it; then the new last row becomes current.
    void clampCursor(bool keepTexts)
    {
        if (rows.isEmpty()) {
            valid = false;
            row = 1;
            return;
        }
        if (!valid) {
            valid = true;
            row = 1;
            return;
        }
        if (row > rows.size()) {
            row = int(rows.size());
            if (keepTexts)
                snapshot();
        }
    }

    // Any row operation ends the typing (its step first), then the rows a
    // cut put aside are forgotten; returns the table before the step.
    Snapshot beginRowOperation()
    {
        endEdit(false);
        editorOpen = false;  // closed with the rows, no edit reported
        const Snapshot before = snap();
        retained.clear();
        return before;
    }

    void addWord()
    {
        if (!valid)
            return;
        const int head = headOf(row);
        if (head <= 0)
            return;
        const Snapshot before = beginRowOperation();
        const int number = wordNumberOf(head);
        Row fresh;
        fresh.head = true;
        fresh.full = QStringLiteral("0x08");
        fresh.word = QStringLiteral("0x08");
        fresh.font = QStringLiteral("0x00");
        fresh.text = QStringLiteral("New Word");
        rows.insert(head - 1, fresh);
        if (row != head) {
            row = head;
            snapshot();
        }
        push(QStringLiteral("Add Word %1").arg(number), before, row);
    }

    void addPart()
    {
        if (!valid)
            return;
        const Snapshot before = beginRowOperation();
        Row fresh;
        fresh.font = QStringLiteral("0x00");
        rows.insert(row, fresh);
        ++row;
        snapshot();
        Row &x = rows[row - 1];
        x.word = QStringLiteral("0x08");
        x.text = QStringLiteral("New Part");
        push(QStringLiteral("Add Part"), before, row);
    }

    void deleteWord()
    {
        if (!valid)
            return;
        const int head = headOf(row);
        if (head <= 0)
            return;
        const Snapshot before = beginRowOperation();
        const int number = wordNumberOf(head);
        // The parts go one row at a time, then the head row; each removal
        // may move the current cell up to the new last row.
        while (head < rows.size() && !rows[head].head) {
            rows.remove(head);
            clampCursor(true);
        }
        rows.remove(head - 1);
        clampCursor(true);
        push(QStringLiteral("Delete Word %1").arg(number), before, row);
    }

    void deletePart()
    {
        if (!valid)
            return;
        const Snapshot before = beginRowOperation();
        rows.remove(row - 1);
        clampCursor(true);
        push(QStringLiteral("Delete Part"), before, row);
    }

    // Word Count: cut to 'count' words, keeping the cut rows aside, or grow
    // to it, first with the rows a cut put aside, then with new empty words.
    // A step of its own, also when the count is the one the table has; an
    // editor left open goes on with a step of its own.
    void setCount(int count)
    {
        const QString text = QStringLiteral("Word Count %1").arg(count);
        const int last = heads();
        if (last == count) {
            const bool open = editActive;
            endEdit(false, false);
            push(text, snap(), row);
            if (open)
                beginEdit(editorBase);
            return;
        }
        endEdit(false, false);
        const Snapshot before = snap();
        struct Push
        {
            Model &m;
            const QString &text;
            const Snapshot &before;
            ~Push() { m.push(text, before, m.row); }
        } pushAfter{*this, text, before};
        editorOpen = false;
        if (last > count) {
            const int keep = count == 0 ? 0 : wordEnd(headRowOf(count)) - 1;
            QVector<Row> cut = rows.mid(keep);
            int number = count;
            for (Row &r : cut)
                if (r.head)
                    r.number = ++number;
            retained = cut + retained;
            rows.resize(keep);
            clampCursor(true);
            return;
        }
        // Cut rows come back as they were cut, up to the last one that holds
        // any text; only empty rows after it take new words.
        int lastFilled = -1;
        for (int i = 0; i < retained.size(); ++i)
            if (retained[i].holdsAnything())
                lastFilled = i;
        int i = 0;
        int reached = last;
        while (reached < count) {
            Row r = i < retained.size() ? retained[i] : Row();
            if (r.head) {
                reached = r.number;
            } else if (r.holdsWordOrText() || i <= lastFilled) {
                // a part of the word above
            } else {
                r.head = true;
                r.full = QStringLiteral("0x00");
                ++reached;
            }
            rows.append(r);
            ++i;
        }
        retained = retained.mid(qMin<qsizetype>(i, retained.size()));
        if (!valid && !rows.isEmpty()) {
            valid = true;
            row = 1;
        }
    }

    // A step, also when no Font cell read as 'from'; an editor left open
    // goes on with a step of its own.
    void changeFont(int from, int to)
    {
        const bool open = editActive;
        endEdit(false, false);
        const Snapshot before = snap();
        for (Row &r : rows)
            if (Rule::numberOr(r.font, 100) == from)
                r.font = Rule::hexText(quint32(to));
        if (editorOpen && col == ColFont && valid && row <= rows.size())
            editorBase = rows[row - 1].font;
        push(QStringLiteral("Change Font %1 to %2").arg(Rule::hexText(quint32(from)), Rule::hexText(quint32(to))),
             before, row);
        if (open)
            beginEdit(editorBase);
    }

    // The first row after 'current', wrapping round, whose text holds the
    // needle; -1 when none. The current row itself is never examined.
    static int findRow(const QStringList &texts, int current, const QString &upperNeedle)
    {
        const int count = int(texts.size()) + 1;
        for (int r = current + 1; r < count; ++r)
            if (Rule::containsUpper(texts[r - 1], upperNeedle))
                return r;
        for (int r = 1; r < qMin(current, count); ++r)
            if (Rule::containsUpper(texts[r - 1], upperNeedle))
                return r;
        return -1;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Row &r : rows)
            list << r.text;
        return list;
    }
    QStringList engTexts() const
    {
        QStringList list;
        for (const EngRow &r : eng)
            list << r.text;
        return list;
    }

    // The edit grid follows the default grid to the word 'number'.
    void follow(int number, int toCol)
    {
        if (rows.isEmpty())
            return;
        const int target = number > heads() ? int(rows.size()) : headRowOf(number);
        moveTo(target, col);
        moveTo(target, toCol);
    }

    // The table the rows stand for, encoded as the saver does, or the
    // saver's message for the first word it refuses.
    Encoding encode() const
    {
        Encoding e;
        int number = 0;
        for (int h = 1; h <= rows.size(); ++h) {
            if (!rows[h - 1].head)
                continue;
            ++number;
            const int end = wordEnd(h);
            LangWord w;
            if (Rule::numberOr(rows[h - 1].full, 0) == 0) {
                for (int r = h; r < end; ++r) {
                    const Row &x = rows[r - 1];
                    if (!x.word.isEmpty() || !x.font.isEmpty() || !x.text.isEmpty()) {
                        e.error = QStringLiteral("Error word nro %1 full length mismatch to attribute.")
                                          .arg(number);
                        e.row = r;
                        return e;
                    }
                }
                e.words.append(w);
                continue;
            }
            int total = 0;
            for (int r = h; r < end; ++r) {
                QByteArray letters;
                qsizetype at = 0;
                const QString &text = rows[r - 1].text;
                const int part = r - h + 1;
                switch (Rule::letters(text, &letters, &at, *editCodePage)) {
                case Rule::Fault::BadHex:
                    // The message names the form and its part.
                    e.error = QStringLiteral("Error word nro %1 incorrect \\x hex value. '%2' in part %3.")
                                      .arg(QString::number(number), text.mid(at, 4), QString::number(part));
                    e.row = r;
                    return e;
                case Rule::Fault::NoSingleByte: {
                    // ... and the character, by its code point too.
                    const QChar c = text.at(at);
                    const bool pair = c.isHighSurrogate() && at + 1 < text.size()
                            && text.at(at + 1).isLowSurrogate();
                    const uint code = pair ? QChar::surrogateToUcs4(c, text.at(at + 1)) : c.unicode();
                    e.error = QStringLiteral("Error word nro %1 has a letter without a single-byte code."
                                             " '%2' U+%3 in part %4.")
                                      .arg(QString::number(number), text.mid(at, pair ? 2 : 1),
                                           QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper(),
                                           QString::number(part));
                    e.row = r;
                    return e;
                }
                case Rule::Fault::None:
                    break;
                }
                if (letters.isEmpty())
                    continue;
                LangPart p;
                p.length = quint8(letters.size());
                p.font = quint8(Rule::numberOr(rows[r - 1].font, 0) & 0xFF);
                p.letters = letters;
                w.parts.append(p);
                total += int(letters.size());
            }
            if (total > 150) {
                e.error = QStringLiteral("Error word nro %1 is too long.").arg(number);
                e.row = h;
                return e;
            }
            w.full = quint8(total & 0xFF);
            e.words.append(w);
        }
        return e;
    }

    // Open Edit of a file holding 'words' (texts adopted from the grid
    // afterwards).
    void loadEdit(const Words &words, const QString &file)
    {
        rows = rowsOf(words);
        retained.clear();
        editorOpen = false;  // the texts were replaced under it
        clampCursor(false);
        freshHistory();
        editFile = file;
        editCodePage = remembered.value(file, editCodePage);
        if (engBlank) {
            eng = engRowsOf(words);
            engBlank = false;
            defaultCodePage = editCodePage;
        }
    }

    // Open Default of a file holding 'words'; an edit grid without words
    // takes a copy.
    void loadDefault(const Words &words, const QString &file)
    {
        eng = engRowsOf(words);
        engBlank = false;
        defaultCodePage = remembered.value(file, defaultCodePage);
        if (heads() == 0) {
            // A new edit language: a copy, with a fresh history, and Save
            // asks for a name again.
            rows = rowsOf(words);
            retained.clear();
            editorOpen = false;
            clampCursor(false);
            freshHistory();
            editFile = file;
            savedTo.clear();
            editCodePage = defaultCodePage;
        }
    }

    // Both loads end with row 1 and the Full column current.
    void afterLoad()
    {
        moveTo(1, col);
        moveTo(1, ColFull);
    }
};

// ---------------------------------------------------------------------------
// The language files of a session.

Words generatedTable(std::mt19937 &random, int minWords, int maxWords)
{
    auto pick = [&](int n) { return int(random() % quint32(n)); };
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    static const int kFonts[] = {0, 0, 0, 0, 1, 2, 3, 7, 10};
    Words words;
    const int count = minWords + pick(maxWords - minWords + 1);
    for (int k = 0; k < count; ++k) {
        const int roll = pick(20);
        const int parts = roll < 2 ? 0 : roll < 12 ? 1 : roll < 17 ? 2 : 3;
        LangWord w;
        int full = 0;
        for (int p = 0; p < parts; ++p) {
            LangPart part;
            part.font = quint8(kFonts[pick(int(std::size(kFonts)))]);
            const int length = 1 + pick(10);
            for (int i = 0; i < length; ++i)
                part.letters.append(pick(4) == 0 ? char(pick(256))
                                                 : kLetters[pick(int(sizeof kLetters) - 1)]);
            part.length = quint8(length);
            full += length;
            w.parts.append(part);
        }
        w.full = quint8(full);
        words.append(w);
    }
    return words;
}

// Runs a modal dialog of the main window and works it from inside; false
// when the work did not run or the dialog stayed open.
bool runModal(QDialog *dialog, QAction *action, const std::function<void()> &interact)
{
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        // The dialog has the focus while it is worked, as it has for a user.
        QApplication::setActiveWindow(dialog);
        interact();
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, dialog, &QDialog::reject);
    safety.start(10000);
    action->trigger();
    const bool timedOut = !safety.isActive();
    safety.stop();
    return ran && !timedOut && !dialog->isVisible();
}

QString shownText(const FakePrompter::Shown &shown)
{
    switch (shown.kind) {
    case FakePrompter::Shown::Message:
        return QStringLiteral("message [%1] %2").arg(shown.caption, shown.text);
    case FakePrompter::Shown::ErrorBox:
        return QStringLiteral("error box: %1").arg(shown.text);
    case FakePrompter::Shown::OpenDialog:
        return QStringLiteral("open dialog");
    case FakePrompter::Shown::SaveDialog:
        return QStringLiteral("save dialog");
    }
    return QString();
}

QString message(const QString &caption, const QString &text)
{
    return QStringLiteral("message [%1] %2").arg(caption, text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The words of a language file as the loader reads them.
bool decodeFile(const QByteArray &bytes, Words *words)
{
    const LangFileReader reader(bytes);
    if (reader.checkFile() != LangFileReader::Error::None)
        return false;
    words->clear();
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        LangWord w;
        if (reader.readWord(k, &w) != LangFileReader::Error::None)
            return false;
        words->append(w);
    }
    return true;
}

// ---------------------------------------------------------------------------
// One session: the windows driven by seeded choices, the model beside them.

class Session
{
public:
    Session(quint32 seed, FakePrompter &prompter)
        : m_seed(seed)
        , m_random(seed)
        , m_prompter(prompter)
    {
    }

    QString start();
    // One action and the checks after it; the failure, or an empty text.
    QString step(int index);
    QString report(int index, const QString &failure) const;
    // How often each kind of action and outcome came up.
    QString tally() const;

private:
    StringGrid *edit() const { return FormMain->StringGrid1; }
    StringGrid *eng() const { return FormMain->StringGridEng; }
    int pick(int n) { return n <= 1 ? 0 : int(m_random() % quint32(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString focusEditGrid();
    QString runAction();

    QString clickEdit();
    QString clickDefault();
    QString upDown();
    QString openOrClose();
    QString escape();
    QString typeWordString();
    QString typeNumber();
    void typeChars(const QString &chars);
    void backspaces(int count);
    QString rowKeys();
    QString wordCount();
    QString changeFont();
    QString search();
    QString save();
    QString open(bool asEdit);
    QString undoRedo();
    QString codePage();
    // Checks the undo and redo actions and the changed state against the
    // model's history.
    QString verifyHistory();

    struct SavePlan
    {
        QString path;
        bool reachesFile = false;  // the dialog was answered and the table encodes
        bool success = false;
        bool existed = false;
        QByteArray previous;
        QStringList entries;
        Words words;
        int refusedRow = 0;  // the saver refuses the table at this row
    };
    // What a save would do now: the answers it needs are queued and what
    // it will show is expected.
    SavePlan planSave(const QString &target, bool cancelDialog, bool failWrite, bool dialog = true);
    void finishSave(const SavePlan &plan);

    QString adoptTexts();
    QString verify(int shownBefore);
    QString verifyEdit();
    QString verifyDefault();
    QString gridDump() const;

    quint32 m_seed;
    std::mt19937 m_random;
    FakePrompter &m_prompter;
    QTemporaryDir m_dir;
    Model m;
    QHash<QString, Words> m_files;  // files that load, with their words
    QStringList m_history;
    QStringList m_expected;  // what the step should show, in order
    QString m_stepError;
    bool m_mustBeClean = false;  // the step ended with a load or a save
    QMap<QString, int> m_tally;
};

QString Session::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary directory");
    const Words first = generatedTable(m_random, 2, 11);
    const Words other = generatedTable(m_random, 3, 14);
    const QString firstPath = path(QStringLiteral("start.vkl"));
    const QString otherPath = path(QStringLiteral("other.vkl"));
    for (const auto &[file, words] : {std::pair{firstPath, first}, std::pair{otherPath, other}}) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(Fixtures::fileBytes(words)) < 0)
            return QStringLiteral("cannot write %1").arg(file);
        m_files.insert(file, words);
    }
    // Word 2 of this one is refused after word 1 was read.
    QByteArray bad = Fixtures::fileBytes({Fixtures::textWord("ok"), Fixtures::textWord("no")});
    bad[bad.size() - 5] = char(0x97);
    QFile badFile(path(QStringLiteral("bad.vkl")));
    if (!badFile.open(QIODevice::WriteOnly) || badFile.write(bad) != bad.size())
        return QStringLiteral("cannot write bad.vkl");
    badFile.close();

    // The grids take the focus once a table is loaded.
    FormMain->show();
    FormMain->activateWindow();
    QApplication::processEvents();
    // A fresh window: empty rows in each grid, and whatever cell is current.
    for (int i = 1; i < edit()->rowCount(); ++i)
        m.rows.append(Row());
    for (int i = 1; i < eng()->rowCount(); ++i)
        m.eng.append(EngRow());
    m.valid = edit()->currentIndex().isValid();
    m.row = edit()->row();
    m.col = edit()->col();

    const int before = int(m_prompter.shown.size());
    m.editorOpen = edit()->editorMode();
    m.editingOption = edit()->editingOption();
    m_expected = {QStringLiteral("open dialog")};
    m_prompter.answerFile(firstPath);
    FormMain->ActionOpenEdit->trigger();
    m.loadEdit(first, firstPath);
    if (const QString failure = adoptTexts(); !failure.isEmpty())
        return failure;
    m.cleanRows = m.rows;
    m_mustBeClean = true;
    m.afterLoad();
    m_history << QStringLiteral("0: Open Edit start.vkl (%1 words)").arg(first.size());
    return verify(before);
}

QString Session::focusEditGrid()
{
    if (FormSearch->isVisible())
        FormSearch->close();
    // Layouts and scroll ranges settle before the next click lands.
    QApplication::processEvents();
    if (!FormMain->isActiveWindow()) {
        FormMain->activateWindow();
        QApplication::setActiveWindow(FormMain);
    }
    QWidget *target = EditGrid::keyTarget(edit());
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != target)
        return QStringLiteral("the edit grid cannot take the keyboard focus");
    return QString();
}

QString Session::step(int index)
{
    const int before = int(m_prompter.shown.size());
    m_expected.clear();
    m_stepError.clear();
    m_mustBeClean = false;
    if (const QString failure = focusEditGrid(); !failure.isEmpty())
        return failure;
    m.editorOpen = edit()->editorMode();
    m.editingOption = edit()->editingOption();
    m.edited = FormMain->Edited;
    // An editor the window opened itself (Add Word, Add Part) begins the
    // typing of a step; one it closed ends it.
    if (m.editorOpen && !m.editActive && m.valid) {
        ++m_tally[QStringLiteral("editor opened by a row operation")];
        m.beginEdit(m.cell(m.row, m.col));
    } else if (!m.editorOpen && m.editActive) {
        ++m_tally[QStringLiteral("editor closed by the window")];
        m.endEdit(false);
    }
    const QString state = QStringLiteral("[row %1 col %2%3] ")
                                  .arg(m.valid ? QString::number(m.row) : QStringLiteral("-"))
                                  .arg(m.col)
                                  .arg(m.editorOpen ? QStringLiteral(" editing") : QString());
    const QString what = runAction();
    m_history << QStringLiteral("%1: %2%3").arg(index).arg(state, what);
    if (!m_stepError.isEmpty())
        return m_stepError;
    return verify(before);
}

QString Session::runAction()
{
    const int words = m.heads();
    struct Choice
    {
        int weight;
        QString (Session::*action)();
    };
    const bool big = words > 30;
    const Choice choices[] = {
        {14, &Session::clickEdit},
        {5, &Session::clickDefault},
        {4, &Session::upDown},
        {6, &Session::openOrClose},
        {6, &Session::escape},
        {16, &Session::typeWordString},
        {6, &Session::typeNumber},
        {big ? 10 : 19, &Session::rowKeys},
        {5, &Session::wordCount},
        {3, &Session::changeFont},
        {4, &Session::search},
        {6, &Session::save},
        {9, &Session::undoRedo},
        {2, &Session::codePage},
        {3, nullptr},  // Open Edit
        {1, nullptr},  // Open Default
    };
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    int roll = pick(total);
    int i = 0;
    while (roll >= choices[i].weight) {
        roll -= choices[i].weight;
        ++i;
    }
    // Taken out of the table first: GCC's bounds check misreads the index
    // of a member function pointer called straight from an array.
    const auto action = choices[i].action;
    if (action)
        return (this->*action)();
    return open(i == int(std::size(choices)) - 2);
}

QString Session::clickEdit()
{
    if (m.rows.isEmpty())
        return wordCount();
    static const int kColumns[] = {ColString, ColString, ColString, ColFont, ColFont, ColFull, ColWord};
    const int r = 1 + pick(int(m.rows.size()));
    const int c = kColumns[pick(int(std::size(kColumns)))];
    // A click on the cell being edited goes to the editor.
    if (m.editorOpen && r == m.row && c == m.col)
        return escape();
    ++m_tally[QStringLiteral("click edit grid")];
    EditGrid::clickCell(edit(), c, r);
    if (m.valid && r == m.row && c == m.col)
        m.snapshot();
    else
        m.moveTo(r, c);
    return QStringLiteral("click edit grid row %1 col %2").arg(r).arg(c);
}

QString Session::clickDefault()
{
    const int r = 1 + pick(int(m.eng.size()));
    const int c = ColFull + pick(4);
    ++m_tally[QStringLiteral("click default grid")];
    EditGrid::clickCell(eng(), c, r);
    m.follow(m.eng[r - 1].word, c);
    return QStringLiteral("click default grid row %1 col %2 (word %3)").arg(r).arg(c).arg(m.eng[r - 1].word);
}

QString Session::upDown()
{
    const bool up = chance(50);
    ++m_tally[up ? QStringLiteral("Up") : QStringLiteral("Down")];
    EditGrid::pressKey(edit(), up ? Qt::Key_Up : Qt::Key_Down);
    if (m.valid) {
        const int to = qBound(1, m.row + (up ? -1 : 1), int(m.rows.size()));
        m.moveTo(to, m.col);
    }
    return up ? QStringLiteral("Up") : QStringLiteral("Down");
}

QString Session::openOrClose()
{
    if (chance(50)) {
        ++m_tally[QStringLiteral("F2")];
        EditGrid::pressKey(edit(), Qt::Key_F2);
        if (!m.editorOpen)
            m.openEditor();
        return QStringLiteral("F2");
    }
    ++m_tally[QStringLiteral("Enter")];
    EditGrid::pressKey(edit(), Qt::Key_Return);
    m.enter();
    return QStringLiteral("Enter");
}

QString Session::escape()
{
    ++m_tally[m.editorOpen ? QStringLiteral("Esc in the editor") : QStringLiteral("Esc")];
    EditGrid::pressKey(edit(), Qt::Key_Escape);
    m.escape();
    return QStringLiteral("Esc");
}

void Session::typeChars(const QString &chars)
{
    for (const QChar c : chars) {
        QTest::keyClick(EditGrid::keyTarget(edit()), char(c.unicode()));
        m.typeChar(c);
    }
}

void Session::backspaces(int count)
{
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(EditGrid::keyTarget(edit()), Qt::Key_Backspace);
        m.backspace();
    }
}

QString Session::typeWordString()
{
    if (!m.valid || m.col != ColString)
        return clickEdit();
    static const QString kTyped =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-!?|");
    QString chars;
    const int roll = pick(100);
    const int length = roll < 78 ? 1 + pick(6) : roll < 92 ? 7 + pick(19) : 40 + pick(30);
    while (chars.size() < length) {
        const int kind = pick(100);
        if (kind < 6)
            chars += QStringLiteral("\\x") + QStringLiteral("%1").arg(pick(256), 2, 16, QLatin1Char('0')).toUpper();
        else if (kind < 7)
            chars += QStringLiteral("\\xZZ");
        else
            chars += kTyped[pick(int(kTyped.size()))];
    }
    QString how;
    const int mode = pick(100);
    if (!m.editorOpen && mode < 35) {
        how = QStringLiteral("over the cell");
    } else if (mode < 85) {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        how = QStringLiteral("at its end");
    } else {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        const int erase = pick(12);
        backspaces(erase);
        how = QStringLiteral("after %1 backspaces").arg(erase);
        if (chance(30))
            chars.clear();
    }
    ++m_tally[QStringLiteral("type into Word String")];
    typeChars(chars);
    const bool finish = chance(40);
    if (finish) {
        EditGrid::pressKey(edit(), Qt::Key_Return);
        m.enter();
    }
    return QStringLiteral("type \"%1\" into Word String %2%3")
            .arg(chars, how, finish ? QStringLiteral(", Enter") : QString());
}

// Typing into Font, or into Word or Full where the editor opens there (a
// click in the default grid leaves the edit grid's editing switch as it
// was).
QString Session::typeNumber()
{
    if (!m.valid || m.col == ColString)
        return clickEdit();
    static const char *const kFonts[] = {"0x00", "0x01", "0x2", "3", "10", "0x0A", "$7", "x5",
                                         "0", "12", "255", "300", "zz", "0x1F", "-1"};
    const QString text = QString::fromLatin1(kFonts[pick(int(std::size(kFonts)))]);
    QString how;
    if (!m.editorOpen && chance(70)) {
        how = QStringLiteral("over the cell");
    } else {
        if (!m.editorOpen) {
            EditGrid::pressKey(edit(), Qt::Key_F2);
            m.openEditor();
        }
        const int erase = chance(20) ? 0 : 6;
        backspaces(erase);
        how = erase ? QStringLiteral("after emptying it") : QStringLiteral("at its end");
    }
    static const char *const kColumns[] = {"", "", "Full", "Word", "Font"};
    ++m_tally[QStringLiteral("type into ") + QLatin1String(kColumns[m.col])];
    typeChars(text);
    const bool finish = chance(50);
    if (finish) {
        EditGrid::pressKey(edit(), Qt::Key_Return);
        m.enter();
    }
    return QStringLiteral("type \"%1\" into %2 %3%4")
            .arg(text, QString::fromLatin1(kColumns[m.col]), how, finish ? QStringLiteral(", Enter") : QString());
}

QString Session::rowKeys()
{
    QString what;
    const int roll = pick(100);
    if (roll < 25) {
        EditGrid::pressKey(edit(), Qt::Key_Insert, Qt::ControlModifier);
        m.addWord();
        what = QStringLiteral("Ctrl+Insert");
    } else if (roll < 30) {
        FormMain->ActionAddWord->trigger();
        m.addWord();
        what = QStringLiteral("Add Word action");
    } else if (roll < 60) {
        EditGrid::pressKey(edit(), Qt::Key_Return, Qt::ControlModifier);
        m.addPart();
        what = QStringLiteral("Ctrl+Enter");
    } else if (roll < 95 || !m.valid) {
        const bool head = m.valid && m.rows[m.row - 1].head;
        EditGrid::pressKey(edit(), Qt::Key_Delete, Qt::ControlModifier);
        if (head)
            m.deleteWord();
        else
            m.deletePart();
        what = head ? QStringLiteral("Ctrl+Delete on a head row") : QStringLiteral("Ctrl+Delete on a part row");
    } else {
        FormMain->ActionDelWord->trigger();
        m.deleteWord();
        what = QStringLiteral("Delete Word action");
    }
    ++m_tally[what];
    return what;
}

QString Session::wordCount()
{
    const int words = m.heads();
    const int roll = pick(100);
    int count = words;
    if (roll < 4)
        count = 0;
    else if (roll < 50 && words > 1)
        count = 1 + pick(words - 1);
    else if (roll < 57)
        count = words;
    else
        count = words + 1 + pick(6);
    const int variant = pick(100);
    QString what;
    bool ok = false;
    QString typed = QString::number(count);
    if (variant < 78) {
        what = QStringLiteral("Word Count %1, OK").arg(count);
        ok = true;
    } else if (variant < 86) {
        what = QStringLiteral("Word Count %1, Cancel").arg(count);
    } else if (variant < 91) {
        what = QStringLiteral("Word Count, Esc");
    } else {
        typed = chance(50) ? QStringLiteral("1 2") : QString();
        what = QStringLiteral("Word Count '%1', OK refused, Cancel").arg(typed);
        m_expected << QStringLiteral("error box: '%1' is not a valid integer value").arg(typed);
    }
    const bool closed = runModal(FormSetItems, FormMain->ActionSetCount, [&] {
        QLineEdit *field = FormSetItems->MaskEditItems;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        if (variant < 78) {
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
        } else if (variant < 86) {
            QTest::mouseClick(FormSetItems->ButtonCancel, Qt::LeftButton);
        } else if (variant < 91) {
            QTest::keyClick(FormSetItems, Qt::Key_Escape);
        } else {
            QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
            QTest::mouseClick(FormSetItems->ButtonCancel, Qt::LeftButton);
        }
    });
    if (!closed)
        m_stepError = QStringLiteral("the Word Count dialog did not close");
    if (ok) {
        ++m_tally[count < words ? QStringLiteral("Word Count cut")
                  : count > words ? QStringLiteral("Word Count grow")
                                  : QStringLiteral("Word Count unchanged")];
        m.setCount(count);
    } else {
        ++m_tally[QStringLiteral("Word Count closed without a change")];
    }
    return what;
}

QString Session::changeFont()
{
    const int from = chance(70) ? pick(4) : pick(11);
    const int to = pick(11);
    const bool ok = chance(85);
    const bool closed = runModal(FormChange, FormMain->ActionSetFont, [&] {
        for (const auto &[list, index] : {std::pair{FormChange->ComboBoxFrom, from},
                                          std::pair{FormChange->ComboBoxTo, to}}) {
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < index; ++i)
                QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::mouseClick(ok ? FormChange->OK : FormChange->Cancel, Qt::LeftButton);
    });
    if (!closed)
        m_stepError = QStringLiteral("the Change Font dialog did not close");
    ++m_tally[ok ? QStringLiteral("Change Font") : QStringLiteral("Change Font cancelled")];
    if (ok)
        m.changeFont(from, to);
    return QStringLiteral("Change Font %1 to %2, %3").arg(from).arg(to).arg(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

QString Session::search()
{
    const bool inDefault = chance(35);
    const QStringList texts = inDefault ? m.engTexts() : m.texts();
    // A piece of a row's text, in either case, or a text found nowhere.
    QString needle;
    if (chance(85) && !texts.isEmpty()) {
        const QString &text = texts[pick(int(texts.size()))];
        QList<int> starts;
        for (int i = 0; i < text.size(); ++i)
            if (text[i].unicode() > 0x20 && text[i].unicode() < 0x7F)
                starts << i;
        if (!starts.isEmpty()) {
            const int length = 1 + pick(3);
            for (int i = starts[pick(int(starts.size()))]; i < text.size() && needle.size() < length; ++i) {
                const char16_t c = text[i].unicode();
                if (c <= 0x20 || c >= 0x7F)
                    break;
                needle += chance(50) ? QChar(c).toLower() : QChar(c).toUpper();
            }
        }
    }
    if (needle.isEmpty())
        needle = QStringLiteral("qZq");

    const int current = inDefault ? eng()->row() : (m.valid ? m.row : 1);
    const int found = Model::findRow(texts, current, Rule::upper(needle));

    // The Search window has the focus while its button is clicked, as it
    // has for a user.
    FormMain->ActionFind->trigger();
    QApplication::setActiveWindow(FormSearch);
    if (!QTest::qWaitForWindowActive(FormSearch, 2000)) {
        m_stepError = QStringLiteral("the Search window does not become active");
        return QString();
    }
    QTest::mouseClick(inDefault ? FormSearch->RadioButtonDef : FormSearch->RadioButtonEdit,
                      Qt::LeftButton, {}, QPoint(5, 8));
    FormSearch->EditFind->clear();
    QTest::keyClicks(FormSearch->EditFind, needle);
    if (FormSearch->EditFind->text() != needle)
        m_stepError = QStringLiteral("the search text did not take '%1'").arg(needle);
    QTest::mouseClick(FormSearch->ButtonFind, Qt::LeftButton);
    QTest::mouseClick(FormSearch->ButtonClose, Qt::LeftButton);

    ++m_tally[found < 0 ? QStringLiteral("Search not found")
                        : inDefault ? QStringLiteral("Search found in the default grid")
                                    : QStringLiteral("Search found in the edit grid")];
    if (found < 0) {
        m_expected << message(QStringLiteral("Search Result"),
                              QStringLiteral("String '%1' not found.").arg(needle));
    } else if (inDefault) {
        if (eng()->row() != found)
            m_stepError = QStringLiteral("the search went to default row %1, the model to %2")
                                  .arg(eng()->row()).arg(found);
        m.follow(m.eng[found - 1].word, ColString);
    } else {
        m.moveTo(found, m.col);
        m.moveTo(found, ColString);
        m.snapshot();
    }
    return QStringLiteral("Search '%1' in the %2 grid from row %3 (%4)")
            .arg(needle, inDefault ? QStringLiteral("default") : QStringLiteral("edit"))
            .arg(current)
            .arg(found < 0 ? QStringLiteral("not found") : QStringLiteral("row %1").arg(found));
}

Session::SavePlan Session::planSave(const QString &target, bool cancelDialog, bool failWrite, bool dialog)
{
    SavePlan plan;
    plan.path = target;
    plan.existed = QFile::exists(target);
    plan.previous = readFile(target);
    if (m.heads() == 0) {
        ++m_tally[QStringLiteral("save refused: no words")];
        plan.entries << message(QStringLiteral("Can't save"),
                                QStringLiteral("You must load some .bin/lang data first."));
        return plan;
    }
    if (dialog) {
        plan.entries << QStringLiteral("save dialog");
        if (cancelDialog) {
            ++m_tally[QStringLiteral("save dialog cancelled")];
            m_prompter.cancelFile();
            return plan;
        }
        m_prompter.answerFile(target);
    }
    const Encoding encoding = m.encode();
    if (!encoding.error.isEmpty()) {
        ++m_tally[QStringLiteral("save refused: ") + encoding.error.section(u' ', 4)];
        plan.entries << message(QStringLiteral("Save Error"), encoding.error);
        // The refusal closes the editor and goes to the row that stops it.
        plan.refusedRow = encoding.row;
        return plan;
    }
    plan.reachesFile = true;
    plan.words = encoding.words;
    if (failWrite) {
        ++m_tally[QStringLiteral("save failed: file size limit")];
        plan.entries << message(QStringLiteral("File Error"), QStringLiteral("Error on writing file."));
        return plan;
    }
    ++m_tally[QStringLiteral("save written")];
    plan.success = true;
    return plan;
}

void Session::finishSave(const SavePlan &plan)
{
    if (plan.success) {
        const QByteArray written = readFile(plan.path);
        Words words;
        if (written != Fixtures::fileBytes(plan.words) || !decodeFile(written, &words)
            || !sameWords(words, plan.words)) {
            m_stepError = QStringLiteral("the save reported no error, but %1 holds %2, not the words shown: %3")
                                  .arg(plan.path, wordsText(words), wordsText(plan.words));
            return;
        }
        m.cleanRows = m.rows;
        m_mustBeClean = !m.editorOpen;
        m.markSaved();
        m.savedTo = plan.path;
        m.editFile = plan.path;
        m_files.insert(plan.path, plan.words);
        return;
    }
    if (plan.refusedRow > 0) {
        m.closeEditor();
        m.moveTo(plan.refusedRow, m.col);
    }
    if (FormMain->Edited != m.edited)
        m_stepError = QStringLiteral("a save that did not complete changed Edited to %1").arg(FormMain->Edited);
    if (QFile::exists(plan.path) != plan.existed || readFile(plan.path) != plan.previous)
        m_stepError = QStringLiteral("a save that did not complete changed %1").arg(plan.path);
}

QString Session::save()
{
    static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
    // Save Edit, or Save (its key or its action): Save asks for a name only
    // before the first save of this edit language.
    const int how = pick(100);
    const bool saveAs = how < 45;
    const bool byKey = !saveAs && how < 75;
    const bool dialog = saveAs || m.savedTo.isEmpty();
    const QString target = dialog ? path(QString::fromLatin1(kTargets[pick(3)])) : m.savedTo;
    const int variant = pick(100);
    const bool cancel = dialog && variant < 8;
    const bool limited = variant >= 8 && variant < 20;
    const QStringList entriesBefore = QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // A file-size limit below the table's size: the write fails part-way.
    const Encoding encoding = m.encode();
    const qint64 size = encoding.error.isEmpty() ? Fixtures::fileBytes(encoding.words).size() : 0;
    const rlim_t limit = rlim_t(size > 0 ? pick(int(size)) : 0);
    const bool failWrite = limited && size > 0;
    const SavePlan plan = planSave(target, cancel, failWrite, dialog);
    m_expected << plan.entries;
    std::unique_ptr<FileSizeLimit> lowered;
    if (failWrite) {
        lowered = std::make_unique<FileSizeLimit>(limit);
        if (!lowered->isSet()) {
            m_stepError = QStringLiteral("the file size limit cannot be lowered here");
            return QString();
        }
    }
    if (saveAs)
        FormMain->ActionSaveEdit->trigger();
    else if (byKey)
        QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Save);
    else
        FormMain->ActionSave->trigger();
    lowered.reset();
    finishSave(plan);
    if (!plan.success && plan.reachesFile
        && QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot) != entriesBefore)
        m_stepError = QStringLiteral("a failed save left files behind: %1")
                              .arg(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).join(u' '));
    ++m_tally[saveAs ? QStringLiteral("Save Edit") : dialog ? QStringLiteral("Save, asking for a name")
                                                              : QStringLiteral("Save to the file saved to")];
    return QStringLiteral("%1 to %2%3")
            .arg(saveAs ? QStringLiteral("Save Edit") : byKey ? QStringLiteral("Ctrl+S") : QStringLiteral("Save action"),
                 QFileInfo(target).fileName(),
                 cancel ? QStringLiteral(", dialog cancelled")
                        : failWrite ? QStringLiteral(", file size limit %1 of %2 bytes").arg(limit).arg(size)
                                    : QString());
}

QString Session::undoRedo()
{
    const bool redo = chance(35);
    const int route = pick(100);
    QLineEdit *editor = edit()->inplaceEditor();
    if (!redo && m.editorOpen && route < 50) {
        // Ctrl+Z in the editor takes back its typing first; one more press
        // then goes to the table's history.
        int presses = 0;
        while (editor->isUndoAvailable() && presses < 80) {
            QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Undo);
            ++presses;
        }
        if (editor->isUndoAvailable()) {
            m_stepError = QStringLiteral("the editor's own undo does not run out after %1 presses").arg(presses);
            return QString();
        }
        if (presses > 0)
            m.undoInEditor();
        const bool beyond = presses == 0 || chance(50);
        if (beyond) {
            QTest::keySequence(EditGrid::keyTarget(edit()), QKeySequence::Undo);
            m.undo();
        }
        ++m_tally[QStringLiteral("Ctrl+Z in the editor")];
        return QStringLiteral("Ctrl+Z in the editor %1 times%2")
                .arg(presses)
                .arg(beyond ? QStringLiteral(", then once more") : QString());
    }
    // The keys go to the grid, or to the editor when the line edit has
    // nothing of its own to undo or redo; else the menu's actions.
    const bool keyFree = !m.editorOpen || !(redo ? editor->isRedoAvailable() : editor->isUndoAvailable());
    const bool byKey = keyFree && route < 75;
    if (byKey)
        QTest::keySequence(EditGrid::keyTarget(edit()), redo ? QKeySequence::Redo : QKeySequence::Undo);
    else
        (redo ? FormMain->ActionRedo : FormMain->ActionUndo)->trigger();
    const int before = m.done;
    if (redo)
        m.redo();
    else
        m.undo();
    ++m_tally[QStringLiteral("%1%2").arg(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"),
                                        m.done == before ? QStringLiteral(" with nothing to do")
                                        : m.done == m.cleanAt ? QStringLiteral(" to the saved state")
                                                              : QString())];
    return QStringLiteral("%1 %2 (history %3 of %4)")
            .arg(redo ? QStringLiteral("Redo") : QStringLiteral("Undo"),
                 byKey ? QStringLiteral("key") : QStringLiteral("action"))
            .arg(m.done)
            .arg(m.steps.size());
}

QString Session::codePage()
{
    static const char *const kNames[] = {"Latin-1", "Windows-1251", "Latin-1", "KOI8-R"};
    const CodePage *codePage = CodePage::byName(QString::fromLatin1(kNames[pick(int(std::size(kNames)))]));
    if (!codePage) {
        m_stepError = QStringLiteral("no such code page");
        return QString();
    }
    const bool byMenu = chance(50);
    QString what = QStringLiteral("Code Page %1 for the edit language (%2)")
                           .arg(codePage->name(), byMenu ? QStringLiteral("menu") : QStringLiteral("setCodePage"));
    auto run = [&] {
        if (!byMenu) {
            FormMain->setCodePage(1, *codePage);
            return;
        }
        auto *menu = FormMain->findChild<QMenu *>(QStringLiteral("MenuCodePageEdit"));
        QAction *chosen = nullptr;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>())
            if (action->text() == codePage->name())
                chosen = action;
        if (!chosen)
            m_stepError = QStringLiteral("the Edit Language menu has no %1").arg(codePage->name());
        else
            chosen->trigger();
    };
    if (codePage == m.editCodePage) {
        ++m_tally[QStringLiteral("code page unchanged")];
        run();
        return what + QStringLiteral(", already");
    }
    if (m.heads() == 0 || m.editFile.isEmpty()) {
        ++m_tally[QStringLiteral("code page set without a table")];
        run();
        m.editCodePage = codePage;
        return what + QStringLiteral(", nothing to read again");
    }
    // The texts are read again from the file, after the save question.
    SavePlan plan;
    bool saving = false;
    if (m.changed()) {
        m_expected << message(QStringLiteral("Save changes"), kQuestion);
        const int answer = pick(100);
        if (answer < 20) {
            ++m_tally[QStringLiteral("code page: question cancelled")];
            m_prompter.answerMessage(Prompter::Cancel);
            run();
            return what + QStringLiteral(", question cancelled");
        }
        if (answer < 60) {
            m_prompter.answerMessage(Prompter::No);
            what += QStringLiteral(", changes dropped");
        } else {
            m_prompter.answerMessage(Prompter::Yes);
            static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
            plan = planSave(path(QString::fromLatin1(kTargets[pick(3)])), chance(10), false);
            m_expected << plan.entries;
            saving = true;
            what += QStringLiteral(", saved to %1 first").arg(QFileInfo(plan.path).fileName());
        }
    }
    run();
    if (saving) {
        finishSave(plan);
        if (!plan.success)
            return what + QStringLiteral(", not saved");
    }
    const QString file = m.editFile;
    if (!m_files.contains(file)) {
        m_stepError = QStringLiteral("the edit language's file %1 is not one the session knows").arg(file);
        return what;
    }
    ++m_tally[QStringLiteral("code page: read again")];
    m.remembered.insert(file, codePage);
    const QString savedTo = m.savedTo;
    m.editCodePage = codePage;
    m.loadEdit(m_files.value(file), file);
    // The same language read again: Save still writes to its file.
    m.savedTo = savedTo;
    if (const QString failure = adoptTexts(); !failure.isEmpty()) {
        m_stepError = failure;
        return what;
    }
    m.cleanRows = m.rows;
    m_mustBeClean = true;
    m.afterLoad();
    // What Esc puts back is the row read again.
    m.snapshot();
    return what + QStringLiteral(", read again");
}

QString Session::open(bool asEdit)
{
    // Open Edit mostly reloads what was saved; Open Default another table.
    QStringList candidates;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        candidates << it.key();
    candidates.sort();
    QString file;
    const int roll = pick(100);
    if (roll < 8)
        file = path(QStringLiteral("bad.vkl"));
    else if (!asEdit && roll < 70)
        file = path(QStringLiteral("other.vkl"));
    else
        file = candidates[pick(int(candidates.size()))];
    QString what = QStringLiteral("%1 %2").arg(asEdit ? QStringLiteral("Open Edit") : QStringLiteral("Open Default"),
                                                QFileInfo(file).fileName());

    // The save question first, when there are changes: also when the
    // table was cut to no words.
    SavePlan plan;
    bool saving = false;
    if (m.changed()) {
        m_expected << message(QStringLiteral("Save changes"), kQuestion);
        const int answer = pick(100);
        ++m_tally[answer < 20   ? QStringLiteral("save question: Cancel")
                  : answer < 70 ? QStringLiteral("save question: No")
                                : QStringLiteral("save question: Yes")];
        if (answer < 20) {
            m_prompter.answerMessage(Prompter::Cancel);
            (asEdit ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
            return what + QStringLiteral(", question cancelled");
        }
        if (answer < 70) {
            m_prompter.answerMessage(Prompter::No);
            what += QStringLiteral(", changes dropped");
        } else {
            m_prompter.answerMessage(Prompter::Yes);
            static const char *const kTargets[] = {"a.vkl", "b.vkl", "c.vkl"};
            plan = planSave(path(QString::fromLatin1(kTargets[pick(3)])), false, false);
            m_expected << plan.entries;
            saving = true;
            what += QStringLiteral(", saved to %1 first").arg(QFileInfo(plan.path).fileName());
        }
    }
    const bool proceeds = !saving || plan.success;
    const bool cancelDialog = chance(5);
    if (proceeds) {
        m_expected << QStringLiteral("open dialog");
        if (cancelDialog) {
            m_prompter.cancelFile();
            what += QStringLiteral(", open dialog cancelled");
        } else {
            m_prompter.answerFile(file);
        }
    }
    (asEdit ? FormMain->ActionOpenEdit : FormMain->ActionOpenDef)->trigger();
    if (saving)
        finishSave(plan);
    if (!proceeds || cancelDialog)
        return what;
    if (!m_files.contains(file)) {
        ++m_tally[QStringLiteral("refused file opened")];
        m_expected << message(QStringLiteral("File Error"), QStringLiteral("Readed word 2 is too long !"));
        return what;
    }
    ++m_tally[asEdit ? (file.endsWith(QLatin1String("start.vkl")) || file.endsWith(QLatin1String("other.vkl"))
                                ? QStringLiteral("Open Edit")
                                : QStringLiteral("Open Edit of a saved file"))
                     : QStringLiteral("Open Default")];
    const Words words = m_files.value(file);
    const bool replacesEdit = asEdit || m.heads() == 0;
    if (asEdit) {
        m.loadEdit(words, file);
        m.savedTo.clear();
    } else {
        m.loadDefault(words, file);
    }
    if (const QString failure = adoptTexts(); !failure.isEmpty()) {
        m_stepError = failure;
        return what;
    }
    if (replacesEdit) {
        m.cleanRows = m.rows;
        m_mustBeClean = true;
    }
    // Moving to row 1 closes an editor still open, which counts as an edit.
    if (m.editorOpen)
        m_mustBeClean = false;
    m.afterLoad();
    return what;
}

QString Session::adoptTexts()
{
    // Rows a load filled take the Word String texts the grid shows, once
    // those texts are checked to hold the letters the file had.
    auto adopt = [](const CellStore &store, auto &rows, auto lettersOf, const char *grid,
                    const CodePage &codePage) {
        for (int i = 0; i < rows.size(); ++i) {
            auto &row = rows[i];
            if (!row.adopt)
                continue;
            const QString text = store.cell(ColString, i + 1);
            QByteArray letters;
            if (Rule::letters(text, &letters, nullptr, codePage) != Rule::Fault::None
                || letters != lettersOf(row))
                return QStringLiteral("%1 row %2 after the load: Word String '%3' is not the letters %4")
                        .arg(QLatin1String(grid)).arg(i + 1)
                        .arg(text, QString::fromLatin1(lettersOf(row).toHex()));
            row.text = text;
            row.adopt = false;
        }
        return QString();
    };
    const QString edited = adopt(edit()->store(), m.rows,
                                 [](const Row &row) { return row.adoptLetters; }, "edit", *m.editCodePage);
    if (!edited.isEmpty())
        return edited;
    return adopt(eng()->store(), m.eng, [](const EngRow &row) { return row.letters; }, "default",
                 *m.defaultCodePage);
}

QString Session::verify(int shownBefore)
{
    QStringList shown;
    for (int i = shownBefore; i < m_prompter.shown.size(); ++i)
        shown << shownText(m_prompter.shown[i]);
    if (shown != m_expected)
        return QStringLiteral("the step showed {%1}, expected {%2}")
                .arg(shown.join(QStringLiteral("; ")), m_expected.join(QStringLiteral("; ")));
    if (m_prompter.pendingAnswers() != 0)
        return QStringLiteral("%1 answers were never asked for").arg(m_prompter.pendingAnswers());
    if (const QString failure = verifyEdit(); !failure.isEmpty())
        return failure;
    if (const QString failure = verifyHistory(); !failure.isEmpty())
        return failure;
    return verifyDefault();
}

QString Session::verifyEdit()
{
    const CellStore &store = edit()->store();

    // Read from the grid alone: head rows numbered 1 to N in order, and a
    // word count that says N.
    int heads = 0;
    for (int r = 1; r < store.rowCount(); ++r) {
        const QString nro = store.cell(ColNro, r);
        if (nro.isEmpty())
            continue;
        ++heads;
        if (nro != QString::number(heads))
            return QStringLiteral("head row %1 is numbered %2, expected %3").arg(r).arg(nro).arg(heads);
    }
    if (FormMain->WordCount != heads)
        return QStringLiteral("WordCount is %1, the grid has %2 words").arg(FormMain->WordCount).arg(heads);

    // The rows against the model.
    if (store.rowCount() != m.rows.size() + 1)
        return QStringLiteral("the grid has %1 rows, the model %2").arg(store.rowCount() - 1).arg(m.rows.size());
    int number = 0;
    for (int r = 1; r <= m.rows.size(); ++r) {
        const Row &row = m.rows[r - 1];
        if (row.head)
            ++number;
        const QStringList expected = {row.head ? QString::number(number) : QString(),
                                      row.head ? Rule::itemText(number - 1) : QString(),
                                      row.full, row.word, row.font, row.text};
        for (int c = 0; c < GridColumnCount; ++c)
            if (store.cell(c, r) != expected[c])
                return QStringLiteral("row %1 column %2 holds '%3', the model '%4'")
                        .arg(r).arg(c).arg(store.cell(c, r), expected[c]);
    }

    // The table as the saver encodes the grid, against the model's.
    const Encoding model = m.encode();
    LangFileWriter writer{quint32(heads)};
    int head = 0;
    for (int k = 1; k <= heads; ++k) {
        do
            ++head;
        while (store.cell(ColNro, head).isEmpty());
        int end = head + 1;
        while (end < store.rowCount() && store.cell(ColNro, end).isEmpty())
            ++end;
        QByteArray record;
        const WordRows::EncodeError error = WordRows::appendRecord(store, head, end, &record, *m.editCodePage);
        if (error != WordRows::EncodeError::None) {
            const QString saver = WordRows::message(WordRows::diagnose(store, head, end, *m.editCodePage), k);
            if (saver != model.error)
                return QStringLiteral("the saver refuses the grid with '%1', the model says '%2'")
                        .arg(saver, model.error);
            break;
        }
        if (k == heads && !model.error.isEmpty())
            return QStringLiteral("the saver takes the grid, the model refuses it: %1").arg(model.error);
        writer.appendRecord(record);
    }
    if (model.error.isEmpty() && writer.data() != Fixtures::fileBytes(model.words))
        return QStringLiteral("the grid encodes to other words than the model's %1").arg(wordsText(model.words));

    // The changed state: false right after a load or a save, true
    // whenever the rows differ from those loaded or saved last.
    if (m_mustBeClean && FormMain->Edited)
        return QStringLiteral("Edited is true right after a load or a save");
    if (!FormMain->Edited) {
        for (int r = 1; r <= qMax(m.rows.size(), m.cleanRows.size()); ++r) {
            const Row *now = r <= m.rows.size() ? &m.rows[r - 1] : nullptr;
            const Row *then = r <= m.cleanRows.size() ? &m.cleanRows[r - 1] : nullptr;
            if (!now || !then || now->head != then->head || now->full != then->full
                || now->word != then->word || now->font != then->font || now->text != then->text)
                return QStringLiteral("row %1 changed since the last load or save, but Edited is false").arg(r);
        }
    }

    if (edit()->row() != m.row || edit()->col() != m.col)
        return QStringLiteral("the current cell is row %1 col %2, the model's row %3 col %4")
                .arg(edit()->row()).arg(edit()->col()).arg(m.row).arg(m.col);
    if (FormMain->OldWordLen != m.snapWord || FormMain->OldFont != m.snapFont
        || FormMain->OldString != m.snapText)
        return QStringLiteral("the texts kept for Esc are '%1' '%2' '%3', the model's '%4' '%5' '%6'")
                .arg(FormMain->OldWordLen, FormMain->OldFont, FormMain->OldString, m.snapWord,
                     m.snapFont, m.snapText);
    return QString();
}

QString Session::verifyHistory()
{
    const QUndoStack *history = FormMain->editDocument()->undoStack();
    auto names = [&] {
        QStringList list;
        for (int i = 0; i < history->count(); ++i)
            list << history->text(i);
        return list.join(QStringLiteral(", "));
    };
    auto modelNames = [&] {
        QStringList list;
        for (const HistoryStep &step : m.steps)
            list << step.text;
        return list.join(QStringLiteral(", "));
    };
    if (history->count() != m.steps.size() || history->index() != m.done)
        return QStringLiteral("the history holds %1 steps, %2 done {%3}; the model %4, %5 done {%6}")
                .arg(history->count()).arg(history->index()).arg(names())
                .arg(m.steps.size()).arg(m.done).arg(modelNames());
    for (int i = 0; i < m.steps.size(); ++i)
        if (history->text(i) != m.steps[i].text)
            return QStringLiteral("step %1 of the history is '%2', the model's '%3'")
                    .arg(i + 1).arg(history->text(i), m.steps[i].text);
    const QString undo = m.done > 0 ? QStringLiteral("Undo ") + m.steps[m.done - 1].text : QStringLiteral("Undo");
    const QString redo = m.done < m.steps.size() ? QStringLiteral("Redo ") + m.steps[m.done].text
                                                 : QStringLiteral("Redo");
    if (FormMain->ActionUndo->text() != undo || FormMain->ActionUndo->isEnabled() != (m.done > 0))
        return QStringLiteral("the Undo action reads '%1' (%2), the model '%3'")
                .arg(FormMain->ActionUndo->text(),
                     FormMain->ActionUndo->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"), undo);
    if (FormMain->ActionRedo->text() != redo || FormMain->ActionRedo->isEnabled() != (m.done < m.steps.size()))
        return QStringLiteral("the Redo action reads '%1' (%2), the model '%3'")
                .arg(FormMain->ActionRedo->text(),
                     FormMain->ActionRedo->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"), redo);
    // The changed state: Edited, and the title's "*" while no editor is
    // open (the title follows the document when the editor closes).
    const bool changed = m.changed();
    if (FormMain->Edited != changed)
        return QStringLiteral("Edited is %1, the model says %2 (history %3 of %4, saved at %5%6)")
                .arg(FormMain->Edited).arg(changed).arg(m.done).arg(m.steps.size()).arg(m.cleanAt)
                .arg(m.marked ? QStringLiteral(", changed without a step") : QString());
    if (!edit()->editorMode() && FormMain->isWindowModified() != changed)
        return QStringLiteral("the title is '%1' with the marker %2, the model says changed %3")
                .arg(FormMain->windowTitle())
                .arg(FormMain->isWindowModified() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .arg(changed);
    if (FormMain->savedTo() != m.savedTo)
        return QStringLiteral("Save writes to '%1', the model to '%2'").arg(FormMain->savedTo(), m.savedTo);
    if (&FormMain->editDocument()->codePage() != m.editCodePage)
        return QStringLiteral("the edit language reads in %1, the model in %2")
                .arg(FormMain->editDocument()->codePage().name(), m.editCodePage->name());
    return QString();
}

QString Session::verifyDefault()
{
    const CellStore &store = eng()->store();
    if (store.rowCount() != m.eng.size() + 1)
        return QStringLiteral("the default grid has %1 rows, the model %2").arg(store.rowCount() - 1).arg(m.eng.size());
    for (int r = 1; r <= m.eng.size(); ++r) {
        const EngRow &row = m.eng[r - 1];
        const QString nro = row.head ? QString::number(row.word) : QString();
        if (store.cell(ColNro, r) != nro || store.cell(ColString, r) != row.text)
            return QStringLiteral("default row %1 holds '%2' '%3', the model '%4' '%5'")
                    .arg(r).arg(store.cell(ColNro, r), store.cell(ColString, r), nro, row.text);
    }
    return QString();
}

QString Session::gridDump() const
{
    QStringList lines;
    const CellStore &store = edit()->store();
    const int rows = qMax(store.rowCount() - 1, int(m.rows.size()));
    for (int r = 1; r <= qMin(rows, 80); ++r) {
        QStringList grid;
        for (int c = 0; c < GridColumnCount; ++c)
            grid << store.cell(c, r);
        QString model = QStringLiteral("-");
        if (r <= m.rows.size()) {
            const Row &row = m.rows[r - 1];
            model = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(row.head ? QStringLiteral("head") : QString(), row.full, row.word, row.font, row.text);
        }
        lines << QStringLiteral("  %1: grid %2   model %3").arg(r, 2).arg(grid.join(u'|'), model);
    }
    QStringList aside;
    for (const Row &row : m.retained)
        aside << (row.head ? QString::number(row.number) : QString()) + u':' + row.text;
    lines << QStringLiteral("  rows the model keeps from a cut: %1").arg(aside.join(u' '));
    return lines.join(u'\n');
}

QString Session::tally() const
{
    QStringList items;
    QMap<QString, int> tally = m_tally;
    tally[QStringLiteral("Word String cut at 60 letters")] = m.cuts;
    for (auto it = tally.cbegin(); it != tally.cend(); ++it)
        items << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return items.join(QStringLiteral(", "));
}

QString Session::report(int index, const QString &failure) const
{
    QStringList lines;
    lines << QStringLiteral("seed %1, step %2: %3").arg(m_seed).arg(index).arg(failure);
    lines << QStringLiteral("replay: LEXIGRID_MODEL_SEEDS=%1 LEXIGRID_MODEL_STEPS=%2 test_session_model session")
                     .arg(m_seed).arg(index);
    lines << QStringLiteral("last actions:");
    for (const QString &line : m_history.mid(qMax<qsizetype>(0, m_history.size() - 25)))
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("rows:") << gridDump();
    const QUndoStack *history = FormMain->editDocument()->undoStack();
    QStringList names;
    for (int i = 0; i < history->count(); ++i)
        names << history->text(i);
    QStringList modelNames;
    for (const HistoryStep &step : m.steps)
        modelNames << step.text;
    lines << QStringLiteral("history: %1 done {%2}").arg(history->index()).arg(names.join(QStringLiteral(", ")));
    lines << QStringLiteral("model's history: %1 done {%2}, saved at %3")
                     .arg(m.done).arg(modelNames.join(QStringLiteral(", "))).arg(m.cleanAt);
    return lines.join(u'\n');
}

// "1-10", "3,9,12" or "1-3,17".
QList<quint32> seedsFromEnvironment()
{
    const QString text = qEnvironmentVariable("LEXIGRID_MODEL_SEEDS", QStringLiteral("1-10"));
    QList<quint32> seeds;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList bounds = item.trimmed().split(u'-');
        const quint32 first = bounds.first().toUInt();
        const quint32 last = bounds.size() > 1 ? bounds.last().toUInt() : first;
        for (quint32 seed = first; seed <= last; ++seed)
            seeds << seed;
    }
    return seeds;
}

// Word Count through its dialog: the count typed, OK.
bool setWordCount(int count)
{
    return runModal(FormSetItems, FormMain->ActionSetCount, [count] {
        QLineEdit *field = FormSetItems->MaskEditItems;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::number(count));
        QTest::mouseClick(FormSetItems->ButtonOk, Qt::LeftButton);
    });
}

// The Nro texts of the grid's head rows, top to bottom.
QStringList wordNumbers(const StringGrid *grid)
{
    QStringList numbers;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (!grid->cells(ColNro, r).isEmpty())
            numbers << grid->cells(ColNro, r);
    return numbers;
}

int headRow(const StringGrid *grid, int number)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cells(ColNro, r) == QString::number(number))
            return r;
    return -1;
}

int stepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("LEXIGRID_MODEL_STEPS", &ok);
    return ok && steps > 0 ? steps : 400;
}

} // namespace

class TestSessionModel : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_editor = new Fixtures::Editor; }
    void cleanup()
    {
        delete m_editor;
        m_editor = nullptr;
    }

    void session_data();
    void session();

    // Faults the sessions found, each as its shortest sequence.
    void growAfterCutBringsBackWordBehindEmptyRows();
    void growAfterCutNumbersEveryWordOnce();
    void growAfterCutKeepsPartsBehindAnEmptiedPart();
    void growAfterCutKeepsARowWithAFontOnly();

private:
    // Opens a table of the words "one" and "two" through Open Edit: the
    // grid shows them on rows 1 and 2 and fills rows 3 to 10 with empty
    // rows, which belong to word 2.
    void openTwoWords();
    void openWords(const Words &words);

    Fixtures::Editor *m_editor = nullptr;
    QTemporaryDir m_dir;
};

void TestSessionModel::session_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    const int steps = stepsFromEnvironment();
    for (const quint32 seed : seedsFromEnvironment())
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << steps;
}

void TestSessionModel::session()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    Session session(seed, m_editor->prompter);
    if (const QString failure = session.start(); !failure.isEmpty())
        QFAIL(qPrintable(session.report(0, failure)));
    for (int index = 1; index <= steps; ++index) {
        if (const QString failure = session.step(index); !failure.isEmpty())
            QFAIL(qPrintable(session.report(index, failure)));
    }
    qInfo().noquote() << "seed" << seed << "ran" << steps << "steps:" << session.tally();
}

void TestSessionModel::openWords(const Words &words)
{
    const QString file = m_dir.filePath(QStringLiteral("open.vkl"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Fixtures::fileBytes(words));
    out.close();
    m_editor->prompter.answerFile(file);
    FormMain->ActionOpenEdit->trigger();
    QVERIFY(m_editor->prompter.messages().isEmpty());
}

void TestSessionModel::openTwoWords()
{
    openWords({Fixtures::textWord("one"), Fixtures::textWord("two")});
    QCOMPARE(FormMain->StringGrid1->rowCount(), 11);
    QCOMPARE(wordNumbers(FormMain->StringGrid1), (QStringList{"1", "2"}));
}

// A grow right after a cut brings the cut words back as they were, also
// when empty rows lie among the cut rows: word 3, typed after word 2's
// empty rows, must not stay behind while those rows become new words.
void TestSessionModel::growAfterCutBringsBackWordBehindEmptyRows()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(setWordCount(3));
    QCOMPARE(headRow(grid, 3), 11);
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColString, 11);
    for (const QChar c : QStringLiteral("three"))
        QTest::keyClick(EditGrid::keyTarget(grid), char(c.unicode()));
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(grid->cells(ColString, 11), QStringLiteral("three"));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    QCOMPARE(FormMain->WordCount, 3);
    QCOMPARE(grid->cells(ColString, headRow(grid, 2)), QStringLiteral("two"));
    QCOMPARE(grid->cells(ColString, headRow(grid, 3)), QStringLiteral("three"));
}

// Growing on after such a cut and grow numbers every word once, and the
// table saves.
void TestSessionModel::growAfterCutNumbersEveryWordOnce()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(setWordCount(3));
    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));
    QVERIFY(setWordCount(11));

    QStringList expected;
    for (int n = 1; n <= 11; ++n)
        expected << QString::number(n);
    QCOMPARE(wordNumbers(grid), expected);
    QCOMPARE(FormMain->WordCount, 11);

    const QString saved = m_dir.filePath(QStringLiteral("eleven.vkl"));
    m_editor->prompter.answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(m_editor->prompter.messages(), QStringList());
    Words words;
    QVERIFY(decodeFile(readFile(saved), &words));
    QCOMPARE(words.size(), 11);
}

// A cut word whose parts have an emptied part between them comes back with
// all of them: the part after the empty row stays with its word instead of
// going to a new empty word, which could not be saved.
void TestSessionModel::growAfterCutKeepsPartsBehindAnEmptiedPart()
{
    openWords({Fixtures::textWord("one"), Fixtures::word({{0, "a"}, {0, "b"}, {0, "c"}})});
    StringGrid *grid = FormMain->StringGrid1;
    QCOMPARE(grid->cells(ColString, 3), QStringLiteral("b"));
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColString, 3);
    EditGrid::pressKey(grid, Qt::Key_F2);
    EditGrid::pressKey(grid, Qt::Key_Backspace);
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(EditGrid::rowTexts(grid, 3), QStringList(GridColumnCount, QString()));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    const QString saved = m_dir.filePath(QStringLiteral("three.vkl"));
    m_editor->prompter.answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(m_editor->prompter.messages(), QStringList());
    Words words;
    QVERIFY(decodeFile(readFile(saved), &words));
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[1].parts.size(), 2);
    QCOMPARE(words[1].parts[0].letters, QByteArray("a"));
    QCOMPARE(words[1].parts[1].letters, QByteArray("c"));
    QVERIFY(words[2].parts.isEmpty());
}

// An empty row given a font belongs to its word like any part: a cut and a
// grow bring it back there, not as a new word whose Full of 0x00 and font
// would stop the save.
void TestSessionModel::growAfterCutKeepsARowWithAFontOnly()
{
    openTwoWords();
    StringGrid *grid = FormMain->StringGrid1;
    QVERIFY(EditGrid::showWithFocus(grid));
    EditGrid::clickCell(grid, ColFont, 3);
    QTest::keyClick(EditGrid::keyTarget(grid), '3');
    EditGrid::pressKey(grid, Qt::Key_Return);
    QCOMPARE(EditGrid::rowTexts(grid, 3), (QStringList{"", "", "", "", "3", ""}));

    QVERIFY(setWordCount(1));
    QVERIFY(setWordCount(3));

    QCOMPARE(wordNumbers(grid), (QStringList{"1", "2", "3"}));
    QCOMPARE(headRow(grid, 3), 4);
    const QString saved = m_dir.filePath(QStringLiteral("font.vkl"));
    m_editor->prompter.answerFile(saved);
    FormMain->ActionSaveEdit->trigger();
    QCOMPARE(m_editor->prompter.messages(), QStringList());
    Words words;
    QVERIFY(decodeFile(readFile(saved), &words));
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[1].parts.size(), 1);
    QCOMPARE(words[1].parts[0].letters, QByteArray("two"));
}

QTEST_MAIN(TestSessionModel)
#include "test_session_model.moc"
