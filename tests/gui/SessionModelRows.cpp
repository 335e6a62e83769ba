// The model's row operations, Word Count, Change Font and the search.
#include "SessionModel.h"

namespace SessionModel {

// The typing ends as a step of its own before the snapshot is taken, so the row step's "before"
// already holds the typed text. The kept-aside rows are cleared only after the snapshot, so
// undoing the row step brings them back.
Snapshot Model::beginRowOperation()
{
    endEdit(false);
    editorOpen = false;  // closed with the rows, no edit reported
    const Snapshot before = snap();
    retained.clear();
    return before;
}

void Model::addWord()
{
    if (!valid)
        return;
    // headOf gives 0 when the current row belongs to no word; then nothing changes and no step is
    // pushed.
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
    // Grid row r is rows[r - 1], so inserting at head - 1 places the new word above the current
    // word's head row and gives it that word's number. For example, with the head at grid row 5
    // the new head becomes row 5 and the old word moves down to row 6.
    rows.insert(head - 1, fresh);
    // The cursor goes to the new head row, and the editor's kept texts are renewed only when the
    // row changes.
    if (row != head) {
        row = head;
        snapshot();
    }
    push(QStringLiteral("Add Word %1").arg(number), before, row);
}

void Model::addPart()
{
    if (!valid)
        return;
    const Snapshot before = beginRowOperation();
    Row fresh;
    fresh.font = QStringLiteral("0x00");
    // Inserting at index row puts the new part just below the current row, which ++row then makes
    // current.
    rows.insert(row, fresh);
    ++row;
    // The kept texts are taken before Word and Text are filled, so Esc puts back a blank Word and
    // Text with Font 0x00.
    snapshot();
    Row &x = rows[row - 1];
    x.word = QStringLiteral("0x08");
    x.text = QStringLiteral("New Part");
    push(QStringLiteral("Add Part"), before, row);
}

void Model::deleteWord()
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

void Model::deletePart()
{
    if (!valid)
        return;
    const Snapshot before = beginRowOperation();
    rows.remove(row - 1);
    clampCursor(true);
    push(QStringLiteral("Delete Part"), before, row);
}

void Model::setCount(int count)
{
    const QString text = QStringLiteral("Word Count %1").arg(count);
    const int last = heads();
    if (last == count) {
        // Equal counts still make a step whose before and after are the same table; the open
        // editor starts a new typing step.
        const bool open = editActive;
        endEdit(false, false);
        push(text, snap(), row);
        if (open)
            beginEdit(editorBase);
        return;
    }
    endEdit(false, false);
    const Snapshot before = snap();
    // The destructor pushes the step on every return below, after the cut or growth, with the
    // cursor row as it finally is.
    struct Push
    {
        Model &m;
        const QString &text;
        const Snapshot &before;
        ~Push() { m.push(text, before, m.row); }
    } pushAfter{*this, text, before};
    editorOpen = false;
    if (last > count) {
        // Count 2 with word 2 ending at grid row 6 gives wordEnd 7, so 6 rows are kept; count 0
        // keeps none.
        const int keep = count == 0 ? 0 : wordEnd(headRowOf(count)) - 1;
        QVector<Row> cut = rows.mid(keep);
        int number = count;
        // The cut head rows are numbered from count + 1 on. They go before rows cut earlier, whose
        // numbers are higher.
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
    // A kept head row sets the count to the number it carried. Once the kept rows are used up,
    // each empty Row() becomes a new word with Full 0x00.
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
    // i can pass the end of retained when new words were made, hence the qMin.
    retained = retained.mid(qMin<qsizetype>(i, retained.size()));
    // The grid had no current cell after being cut to nothing, so row 1 becomes current.
    if (!valid && !rows.isEmpty()) {
        valid = true;
        row = 1;
    }
}

void Model::changeFont(int from, int to)
{
    const bool open = editActive;
    endEdit(false, false);
    const Snapshot before = snap();
    for (Row &r : rows)
        if (Rule::numberOr(r.font, 100) == from)
            r.font = Rule::hexText(quint32(to));
    // The open Font editor's base follows the new value, so the typing step reopened below starts
    // from it.
    if (editorOpen && col == ColFont && valid && row <= rows.size())
        editorBase = rows[row - 1].font;
    push(QStringLiteral("Change Font %1 to %2").arg(Rule::hexText(quint32(from)), Rule::hexText(quint32(to))),
         before, row);
    if (open)
        beginEdit(editorBase);
}

int Model::findRow(const QStringList &texts, int current, const QString &upperNeedle)
{
    // Grid rows run from 1 to texts.size(). With 5 texts and current 3, rows 4, 5, 1, 2 and then 3
    // are tried.
    const int count = int(texts.size()) + 1;
    for (int r = current + 1; r < count; ++r)
        if (Rule::containsUpper(texts[r - 1], upperNeedle))
            return r;
    for (int r = 1; r < qMin(current, count); ++r)
        if (Rule::containsUpper(texts[r - 1], upperNeedle))
            return r;
    if (current >= 1 && current < count && Rule::containsUpper(texts[current - 1], upperNeedle))
        return current;
    return -1;
}

QStringList Model::texts() const
{
    QStringList list;
    for (const Row &r : rows)
        list << r.text;
    return list;
}

QStringList Model::engTexts() const
{
    QStringList list;
    for (const EngRow &r : eng)
        list << r.text;
    return list;
}

void Model::follow(int number, int toCol)
{
    if (rows.isEmpty())
        return;
    // A number past the last word goes to the last row.
    const int target = number > heads() ? int(rows.size()) : headRowOf(number);
    // The row changes first in the current column, then the column changes, as two moves.
    moveTo(target, col);
    moveTo(target, toCol);
}

} // namespace SessionModel
