// The model's table, its undo history and the in-place editor.
#include "SessionModel.h"

namespace SessionModel {

// Rows a load writes for 'words': a head row per word, a row per further
// part, then empty rows up to the ten a grid keeps at least.
QVector<Row> rowsOf(const Words &words)
{
    // A word with two parts and one with none give three rows, two heads and one part row, then
    // seven blank rows up to ten; a word without parts still has a head row, with Word and Font
    // empty.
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
            // Every row of word k carries k + 1 as its number, shown only on the head; blank
            // filler rows carry the word count and are not heads.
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
        // The adopt flags and letters are not compared, only what the rows show and their number.
        if (x.head != y.head || x.number != y.number || x.full != y.full || x.word != y.word
            || x.font != y.font || x.text != y.text)
            return false;
    }
    return true;
}

int Model::wordNumberOf(int at) const
{
    int n = 0;
    // Counts the head rows from row 1 down to 'at', capped at the table's size; a row above the
    // first head gives 0.
    for (int r = 1; r <= qMin<int>(at, int(rows.size())); ++r)
        n += rows[r - 1].head;
    return n;
}

void Model::push(const QString &text, const Snapshot &before, int afterRow)
{
    // A new step drops every step that could still be redone; if the clean point lay among them it
    // can no longer be reached, e.g. done 2 and cleanAt 3 give cleanAt -1.
    steps.resize(done);
    if (cleanAt > done)
        cleanAt = -1;
    // The after-state keeps afterRow as its row, so redo returns to the row the step was made on.
    Snapshot after = snap();
    after.row = afterRow;
    steps.append({text, before, after});
    ++done;
}

void Model::freshHistory()
{
    steps.clear();
    done = 0;
    cleanAt = 0;
    marked = false;
    editActive = false;
}

void Model::markSaved()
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

void Model::beginEdit(const QString &base)
{
    editActive = true;
    editTouched = false;
    editWrote = false;
    editBefore = snap();
    editRow = row;
    // The step is named by the word the cursor is in, e.g. a part row under the third head gives
    // "Typing in word 3".
    editText = QStringLiteral("Typing in word %1").arg(wordNumberOf(row));
    editorBase = base;
}

void Model::endEdit(bool raised, bool mark)
{
    if (!editActive)
        return;
    editActive = false;
    // Any change to the rows since the editor opened becomes one step.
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

void Model::restore(const Snapshot &to)
{
    // An empty table leaves no valid cursor; a cursor not yet valid goes to row 1, one past the
    // end moves to the last row, each taking a new snapshot; then the saved row is taken in the
    // current column.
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

void Model::undo()
{
    if (done == 0)
        return;
    // Closing the editor may push its typing as a new step, and that step is the one undone.
    closeEditor();
    if (done == 0)
        return;
    --done;
    restore(steps[done].before);
    // What Esc puts back is the current row as the undo left it.
    snapshot();
}

void Model::redo()
{
    if (done == int(steps.size()))
        return;
    // Closing the editor may push a step, which drops the redo steps, so done is compared again
    // and redo then does nothing.
    closeEditor();
    if (done == int(steps.size()))
        return;
    restore(steps[done].after);
    ++done;
    snapshot();
}

int Model::heads() const
{
    int n = 0;
    for (const Row &r : rows)
        n += r.head;
    return n;
}

int Model::headOf(int at) const
{
    // Walks up to the nearest head row; a row above every head gives 0.
    while (at >= 1 && !rows[at - 1].head)
        --at;
    return qMax(at, 0);
}

int Model::wordEnd(int head) const
{
    // Returns the first row after the word, a head or rows.size() + 1, so the word's rows are head
    // up to end - 1.
    int r = head + 1;
    while (r <= rows.size() && !rows[r - 1].head)
        ++r;
    return r;
}

int Model::headRowOf(int number) const
{
    int k = 0;
    for (int r = 1; r <= rows.size(); ++r)
        if (rows[r - 1].head && ++k == number)
            return r;
    return 0;
}

QString &Model::cell(int r, int c)
{
    Row &x = rows[r - 1];
    // Every column but Full, Word and Font, Nro included, maps to the Word String text.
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

void Model::snapshot()
{
    if (!valid)
        return;
    const Row &x = rows[row - 1];
    snapWord = x.word;
    snapFont = x.font;
    snapText = x.text;
}

void Model::moveTo(int toRow, int toCol)
{
    // Moving to the cell already current changes nothing and keeps the snapshot; any other move
    // first closes the editor, so its edit is recorded at the cell it was made in.
    if (valid && toRow == row && toCol == col)
        return;
    closeEditor();
    row = toRow;
    col = toCol;
    valid = true;
    snapshot();
}

void Model::closeEditor()
{
    if (!editorOpen)
        return;
    editorOpen = false;
    // The editor's final text goes through editEvent before the edit is ended as raised.
    editEvent(col, row, cell(row, col));
    endEdit(true);
}

void Model::fullRefresh(int at)
{
    const int head = headOf(at);
    if (head <= 0)
        return;
    quint32 sum = 0;
    // Sums the Word values from the head down, stopping at the next head or at a Word that is not
    // a number, and writes the sum into the head's Full; Words 3 and 5 give 8, and an empty Word
    // on the second row gives 3.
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

void Model::editEvent(int c, int r, QString value)
{
    // Its destructor runs on every return, marking once that the open edit has changed the rows.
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
        // Word and Font keep at most four characters; a longer text is cut, and an open editor on
        // that cell restarts its own undo from the cut text.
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
    // An emptied Word String clears Word and Font and sums Full again.
    if (value.isEmpty()) {
        x.word.clear();
        x.font.clear();
        fullRefresh(r);
        return;
    }
    const int n = Rule::letterCount(value);
    // Past 60 letters the text is cut and counted, and Word, Font and Full are left as they were.
    if (n > 60) {
        ++cuts;
        x.text = Rule::cutText(value);
        if (editorOpen && c == col && r == row)
            editorBase = x.text;
        return;
    }
    // Otherwise Word becomes the letter count, Full is summed again, and Font takes the snapshot's
    // Font or "0x00" when it is empty.
    x.word = Rule::hexText(quint32(n));
    fullRefresh(r);
    rows[r - 1].font = snapFont.isEmpty() ? QStringLiteral("0x00") : snapFont;
}

void Model::typeChar(QChar c)
{
    if (!editorOpen) {
        // A key on a closed editor opens it only when editing is allowed and the cursor is valid;
        // the typed character replaces the cell's text and is the editor's own undo base.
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

void Model::backspace()
{
    if (!editorOpen || cell(row, col).isEmpty())
        return;
    cell(row, col).chop(1);
    editEvent(col, row, cell(row, col));
}

void Model::openEditor()
{
    if (!editorOpen && editingOption && valid) {
        editorOpen = true;
        beginEdit(cell(row, col));
    }
}

void Model::undoInEditor()
{
    // The cell goes back to the text the editor started from, or the cut text it restarted from.
    cell(row, col) = editorBase;
    editEvent(col, row, editorBase);
}

void Model::enter()
{
    if (editorOpen)
        closeEditor();
    else
        openEditor();
}

void Model::escape()
{
    if (!editorOpen)
        return;
    // Esc puts back the Font in the Font column, and Word String, Word and Font in the Word String
    // column, with Full summed again; in the other columns the editor closes keeping its text.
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

void Model::clampCursor(bool keepTexts)
{
    // The same cursor rules as restore; keepTexts decides whether a cursor moved to the last row
    // takes a new snapshot.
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

Encoding Model::encode() const
{
    Encoding e;
    int number = 0;
    for (int h = 1; h <= rows.size(); ++h) {
        if (!rows[h - 1].head)
            continue;
        ++number;
        const int end = wordEnd(h);
        LangWord w;
        // A Full of zero, or one that is not a number, asks for an empty word: any Word, Font or
        // Word String in its rows is refused at that row.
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
        // Otherwise each row's Word String is decoded in the edit code page; rows with no letters
        // add no part, and the first fault ends the encoding with the words before it kept.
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
                // A surrogate pair is named by its full code point, padded to four hex digits and
                // upper-cased, so a code of 0x44 reads U+0044.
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
        // The total of the word's letters, not the Full column, decides: over 150 is refused at
        // the head row, so the low byte kept as full is the whole total.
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

void Model::loadEdit(const Words &words, const QString &file)
{
    rows = rowsOf(words);
    retained.clear();
    editorOpen = false;  // the texts were replaced under it
    clampCursor(false);
    freshHistory();
    editFile = file;
    // A file read before opens in the code page remembered for it, otherwise in the current one.
    editCodePage = remembered.value(file, editCodePage);
    // While the default grid is still blank, the edit load fills it with the same words and code
    // page.
    if (engBlank) {
        eng = engRowsOf(words);
        engBlank = false;
        defaultCodePage = editCodePage;
    }
}

void Model::loadDefault(const Words &words, const QString &file)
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

void Model::afterLoad()
{
    // Ends at row 1 in the Word String column, passing through the Full column; each move closes
    // an open editor and takes a snapshot of row 1.
    moveTo(1, col);
    moveTo(1, ColFull);
    // and on to the letters, where the typing goes
    moveTo(1, ColString);
}

} // namespace SessionModel
