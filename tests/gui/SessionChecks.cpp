// The checks after each step of a session, and the report of a failure.
#include "Session.h"
#include "SessionSupport.h"

#include "EditGridHelpers.h"
#include "LangDocument.h"
#include "WordRows.h"

#include <QAction>
#include <QUndoStack>

namespace SessionModel {

// Runs the checks in a fixed order and returns the first failure, or an empty text: the prompts
// shown since index shownBefore against m_expected, then that every queued answer was used, then
// the edit grid, the undo history and the default grid.
QString Session::verify(int shownBefore)
{
    QStringList shown;
    for (int i = shownBefore; i < m_prompter.shown.size(); ++i)
        shown << shownText(m_prompter.shown[i]);
    // The lists are compared entry by entry, so a prompt that is missing, extra or out of order
    // fails the step, e.g. {save dialog} against {Save changes; save dialog}.
    if (shown != m_expected)
        return QStringLiteral("the step showed {%1}, expected {%2}")
                .arg(shown.join(QStringLiteral("; ")), m_expected.join(QStringLiteral("; ")));
    // An answer still queued means the program asked fewer questions than the step planned for.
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
    // Row 0 is not a table row: the grid always has one row more than the model, as the row-count
    // check below requires.
    for (int r = 1; r < store.rowCount(); ++r) {
        const QString nro = store.cell(ColNro, r);
        if (nro.isEmpty())
            continue;
        ++heads;
        // Heads are numbered by their order alone, so Nro texts 1, 2, 4 fail at the third head
        // with 3 expected.
        if (nro != QString::number(heads))
            return QStringLiteral("head row %1 is numbered %2, expected %3").arg(r).arg(nro).arg(heads);
    }
    if (FormMain->WordCount != heads)
        return QStringLiteral("WordCount is %1, the grid has %2 words").arg(FormMain->WordCount).arg(heads);

    // The rows against the model.
    if (store.rowCount() != m.rows.size() + 1)
        return QStringLiteral("the grid has %1 rows, the model %2").arg(store.rowCount() - 1).arg(m.rows.size());
    // The model's heads are counted the same way; the expected list holds the six texts in the
    // grid's column order, with Nro and item text left empty on part rows.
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
    // Rebuilds the file the way the saver does, word by word from the grid's own head rows, so the
    // saver's result is checked and not just the model's.
    LangFileWriter writer{quint32(heads)};
    int head = 0;
    // The k-th pass finds the k-th row with a non-empty Nro; the do-while steps past the previous
    // head first, and row 0 is never looked at.
    for (int k = 1; k <= heads; ++k) {
        do
            ++head;
        while (store.cell(ColNro, head).isEmpty());
        // The word's rows run from its head up to, but not including, the next head or the end of
        // the grid.
        int end = head + 1;
        while (end < store.rowCount() && store.cell(ColNro, end).isEmpty())
            ++end;
        QByteArray record;
        const WordRows::EncodeError error = WordRows::appendRecord(store, head, end, &record, *m.editCodePage);
        // At the first word the saver refuses, its diagnosed message for word k must equal the
        // model's refusal text exactly; the loop stops there, and the byte comparison below is
        // skipped because the model has an error.
        if (error != WordRows::EncodeError::None) {
            const QString saver = WordRows::message(WordRows::diagnose(store, head, end, *m.editCodePage), k);
            if (saver != model.error)
                return QStringLiteral("the saver refuses the grid with '%1', the model says '%2'")
                        .arg(saver, model.error);
            break;
        }
        // Reached only when every word encoded, so a refusal the model expects is one the saver
        // missed.
        if (k == heads && !model.error.isEmpty())
            return QStringLiteral("the saver takes the grid, the model refuses it: %1").arg(model.error);
        writer.appendRecord(record);
    }
    // The bytes the grid encodes to must equal the fixture encoding of the model's words, header
    // included.
    if (model.error.isEmpty() && writer.data() != Fixtures::fileBytes(model.words))
        return QStringLiteral("the grid encodes to other words than the model's %1").arg(wordsText(model.words));

    // The changed state: false right after a load or a save, true
    // whenever the rows differ from those loaded or saved last.
    if (m_mustBeClean && FormMain->Edited)
        return QStringLiteral("Edited is true right after a load or a save");
    // Only an unchanged state is tested against the rows: each row must match the last loaded or
    // saved one in head flag, Full, Word, Font and Word String; a row present on one side only
    // counts as a change, e.g. 12 rows now against 10 saved fails at row 11.
    if (!FormMain->Edited) {
        for (int r = 1; r <= qMax(m.rows.size(), m.cleanRows.size()); ++r) {
            const Row *now = r <= m.rows.size() ? &m.rows[r - 1] : nullptr;
            const Row *then = r <= m.cleanRows.size() ? &m.cleanRows[r - 1] : nullptr;
            if (!now || !then || now->head != then->head || now->full != then->full
                || now->word != then->word || now->font != then->font || now->text != then->text)
                return QStringLiteral("row %1 changed since the last load or save, but Edited is false").arg(r);
        }
    }

    // The cursor and the three texts Esc puts back must match what the model tracked through
    // moveTo and snapshot.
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
    // The undo stack's count, index and step texts are compared with the model's steps and done
    // count.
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
    // The action texts follow the steps on each side of done: with steps A, B, C and done 2, Undo
    // reads "Undo B" and Redo "Redo C"; at done 0 Undo reads just "Undo" and is disabled.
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
    // The report adds whether the model marked a change that made no history step.
    if (FormMain->Edited != changed)
        return QStringLiteral("Edited is %1, the model says %2 (history %3 of %4, saved at %5%6)")
                .arg(FormMain->Edited).arg(changed).arg(m.done).arg(m.steps.size()).arg(m.cleanAt)
                .arg(m.marked ? QStringLiteral(", changed without a step") : QString());
    // The title's modified marker is only compared while no editor is open.
    if (!edit()->editorMode() && FormMain->isWindowModified() != changed)
        return QStringLiteral("the title is '%1' with the marker %2, the model says changed %3")
                .arg(FormMain->windowTitle())
                .arg(FormMain->isWindowModified() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .arg(changed);
    if (FormMain->savedTo() != m.savedTo)
        return QStringLiteral("Save writes to '%1', the model to '%2'").arg(FormMain->savedTo(), m.savedTo);
    // The code pages are compared by address, so the model has to hold the very CodePage object
    // the document uses.
    if (&FormMain->editDocument()->codePage() != m.editCodePage)
        return QStringLiteral("the edit language reads in %1, the model in %2")
                .arg(FormMain->editDocument()->codePage().name(), m.editCodePage->name());
    return QString();
}

// The default grid is checked on its Nro and Word String columns only; Nro shows the word number
// on head rows and is empty elsewhere, blank filler rows included.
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
    // Dumps up to 80 rows, as many as the longer of grid and model, so rows present on only one
    // side still show; a model side past its end prints "-".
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
    // The copy keeps the method const; the model's cut count is written under its own key, and
    // QMap lists the keys in sorted order.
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
    // The replay line carries the seed and step index, which with the seeded choices reproduce the
    // same run up to this step.
    lines << QStringLiteral("replay: LEXIGRID_MODEL_SEEDS=%1 LEXIGRID_MODEL_STEPS=%2 test_session_model session")
                     .arg(m_seed).arg(index);
    lines << QStringLiteral("last actions:");
    // Only the last 25 actions are listed; mid with a start of 0 takes the whole history when it
    // is shorter.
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

} // namespace SessionModel
