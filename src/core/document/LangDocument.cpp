#include "LangDocument.h"

#include "CellText.h"
#include "LangFile.h"
#include "Progress.h"
#include "RowOperations.h"
#include "WordNavigation.h"
#include "WordRows.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Batches the store's notifications for the length of a step, an undo or
// a redo, so a view repaints once.
class UpdateBatch
{
public:
    explicit UpdateBatch(CellStore &store) : m_store(store) { m_store.beginUpdate(); }
    ~UpdateBatch() { m_store.endUpdate(); }
    UpdateBatch(const UpdateBatch &) = delete;
    UpdateBatch &operator=(const UpdateBatch &) = delete;

private:
    CellStore &m_store;
};

QString typingText(const CellStore &store, int row)
{
    return QStringLiteral("Typing in word %1").arg(WordNavigation::getRowNumber(store, row));
}

// Word Count's cut: the rows after word 'count' (and its parts) go, kept
// by the store for a later grow.
void cutTo(ChangeLog &log, const CellStore &store, int count)
{
    int row = std::max(WordNavigation::getItemRow(store, count), 0);
    while (row + 1 < store.rowCount() && !store.holdsNro(row + 1))
        ++row;
    log.setRowCount(row + 1);
}

// Word Count's grow from word 'last' to word 'count': rows cut earlier come
// back as they were, empty rows become empty words numbered on.
void growTo(ChangeLog &log, const CellStore &store, int last, int count, Progress *progress)
{
    const int first = last;
    ProgressTicker ticker(progress, qint64(count) - first);
    // The count is raised in blocks and cut back to the row that reached
    // the count at the end, so the store (and a view) sees a handful of
    // size changes instead of one per row.
    int row = store.rowCount() - 1;
    int shown = store.rowCount();
    // Rows cut earlier come back as they were: a row that holds anything
    // (a Font alone too), and a blank row before such a row, belongs to the
    // word above, as before the cut; only past the last cut row in use do
    // blank rows become new words. Otherwise a word cut behind blank rows
    // would come back numbered twice, and a part behind an emptied part
    // would come back in the next word.
    const int lastCutRow = store.lastRetainedRowInUse();
    qint64 block = std::clamp<qint64>(qint64(count) - last, 64, 1 << 20);
    const CellStore::ReadAhead ahead(store, {ColWord, ColNro});
    while (last < count) {
        ticker.tickOrThrow(qint64(last) - first);
        ++row;
        if (row >= shown) {
            shown = int(std::min<qint64>(qint64(row) + block, std::numeric_limits<int>::max()));
            block = std::min<qint64>(block * 2, 1 << 22);
            log.setRowCount(shown);
        }
        ahead.at(row, shown);
        const QStringView nro = store.cellView(ColNro, row);
        if (!nro.isEmpty()) {
            // A word cut earlier: counting goes on from its number.
            qint32 number = 0;
            if (CellText::readNumber(nro, &number))
                last = number;
        } else if (row <= lastCutRow || !store.cellView(ColWord, row).isEmpty()
                   || !store.cellView(ColString, row).isEmpty()) {
            // A part row or a blank row cut earlier belongs to the word
            // above it.
        } else {
            ++last;
            log.setCellOnce(ColNro, row, CellText::decimalForm(last));
            log.setCellOnce(ColItem, row, CellText::itemForm(last - 1));
            log.setCellOnce(ColFull, row, QStringLiteral("0x00"));
        }
    }
    log.setRowCount(row + 1);
}

} // namespace

// One step of the history: its changes, and the current row and word count
// before and after.
class LangDocument::Step : public QUndoCommand
{
public:
    Step(LangDocument &document, const QString &text, ChangeLog &&log, ReviewMarks::Change &&marks,
         State before, State after)
        : QUndoCommand(text), m_document(document), m_log(std::move(log)), m_marks(std::move(marks)),
          m_before(before), m_after(after)
    {
    }

    void undo() override
    {
        {
            // The marks move inside the batch, so that the states the
            // table's change updates at its end meet them moved.
            UpdateBatch batch(m_document.m_store);
            m_log.undo();
            m_document.m_marks.undo(m_marks);
        }
        m_document.settle(m_before);
        m_document.tellMarks(m_marks);
    }

    void redo() override
    {
        // Pushed after its changes were made: the first redo has nothing to
        // do to the table.
        if (m_done) {
            {
                UpdateBatch batch(m_document.m_store);
                m_log.redo();
                m_document.m_marks.redo(m_marks);
            }
            m_document.tellMarks(m_marks);
        }
        m_done = true;
        m_document.settle(m_after);
    }

private:
    LangDocument &m_document;
    ChangeLog m_log;
    ReviewMarks::Change m_marks;
    State m_before;
    State m_after;
    bool m_done = false;
};

struct LangDocument::OpenEdit
{
    ChangeLog log;
    QString text;
    State before;
    int row;
    int column;
    bool edited = false;  // an edit event came
};

LangDocument::LangDocument(QObject *parent)
    : QObject(parent), m_history(std::make_unique<QUndoStack>())
{
    connect(m_history.get(), &QUndoStack::cleanChanged, this, [this] { updateModified(); });
}

LangDocument::~LangDocument()
{
    // The steps refer to the store; they go first, and the stack's last
    // signals must not reach a document half gone.
    m_edit.reset();
    m_history->disconnect(this);
    m_history.reset();
}

bool LangDocument::isModified() const
{
    return m_forcedModified || !m_history->isClean() || (m_edit && !m_edit->log.isEmpty());
}

void LangDocument::updateModified()
{
    const bool modified = isModified();
    if (modified == m_reportedModified)
        return;
    m_reportedModified = modified;
    emit modifiedChanged(modified);
}

void LangDocument::markSaved()
{
    // What was typed so far is in the file: it is a step before the clean
    // state. The cell's editor may stay open: what it writes next is one
    // step again, not a step per write.
    const EditPlace place = editPlace();
    endEdit();
    m_forcedModified = false;
    m_history->setClean();
    resumeEdit(place);
    updateModified();
}

LangDocument::EditPlace LangDocument::editPlace() const
{
    if (!m_edit)
        return {};
    return {true, m_edit->row, m_edit->column};
}

void LangDocument::resumeEdit(const EditPlace &place)
{
    if (place.open && !m_edit && place.row < m_store.rowCount())
        beginEdit(place.row, place.column);
}

void LangDocument::markModified()
{
    m_forcedModified = true;
    updateModified();
}

int LangDocument::placeRow(int row) const
{
    return std::max(std::min(row, m_store.rowCount() - 1), 1);
}

void LangDocument::settleWordCount(int count)
{
    if (m_wordCount == count)
        return;
    m_wordCount = count;
    emit wordCountChanged(m_wordCount);
}

void LangDocument::settle(State state)
{
    m_currentRow = state.currentRow;
    settleWordCount(state.wordCount);
    emit currentRowChanged(m_currentRow);
}

void LangDocument::push(const QString &text, ChangeLog &&log, State before, int currentAfter,
                        ReviewMarks::Change marks)
{
    const int words = log.changesWords() ? WordNavigation::countWords(m_store) : before.wordCount;
    m_history->push(new Step(*this, text, std::move(log), std::move(marks), before, {currentAfter, words}));
    updateModified();
}

void LangDocument::afterFailure(int currentRow)
{
    // The rows moved before the stop stay moved: no step could undo the
    // rest, so the history starts afresh from this table.
    m_history->clear();
    m_forcedModified = true;
    settle({currentRow, WordNavigation::countWords(m_store)});
    updateModified();
}

template<typename Work>
bool LangDocument::runStep(const QString &text, int currentRow, Work work, Unchanged openEdit)
{
    endEdit(openEdit);
    const State before{currentRow, m_wordCount};
    ChangeLog log(m_store);
    int after = currentRow;
    m_stepMarks = ReviewMarks::Change();
    try {
        UpdateBatch batch(m_store);
        after = work(log);
    } catch (const ProgressCancelled &) {
        // Stopped by the user: what was done is taken back.
        log.finish();
        m_marks.undo(std::exchange(m_stepMarks, ReviewMarks::Change()));
        log.undo();
        return false;
    } catch (...) {
        afterFailure(placeRow(currentRow));
        throw;
    }
    log.finish();
    if (log.isEmpty())
        return false;
    push(text, std::move(log), before, after, std::exchange(m_stepMarks, ReviewMarks::Change()));
    return true;
}

void LangDocument::load(CellStore &table, const QString &fileName, ReviewMarks marks)
{
    // An open edit belongs to the table that goes.
    m_edit.reset();
    // The marks are in place before the table's change reaches the states.
    m_marks = std::move(marks);
    {
        UpdateBatch batch(m_store);
        m_store.takeRows(table);
    }
    m_history->clear();
    m_forcedModified = false;
    m_fileName = fileName;
    settle({1, WordNavigation::countWords(m_store)});
    updateModified();
    emit loaded();
}

bool LangDocument::addWord(int currentRow)
{
    const int head = WordNavigation::getFullRow(m_store, currentRow);
    // No word at or above the current row: nothing to insert before.
    if (head <= 0)
        return false;
    const int number = WordNavigation::getRowNumber(m_store, head);
    const int word = wordOf(head);
    return runStep(QStringLiteral("Add Word %1").arg(number), currentRow, [&](ChangeLog &log) {
        log.insertRow(head, true);
        log.setCell(ColFull, head, QStringLiteral("0x08"));
        log.setCell(ColWord, head, QStringLiteral("0x08"));
        log.setCell(ColFont, head, QStringLiteral("0x00"));
        log.setCell(ColString, head, QStringLiteral("New Word"));
        // The marks move with the words, once nothing can stop the step.
        if (word >= 0)
            m_stepMarks = m_marks.insertWord(word);
        return head;
    });
}

bool LangDocument::deleteWord(int currentRow)
{
    const int head = WordNavigation::getFullRow(m_store, currentRow);
    // No word at or above the current row: nothing to delete.
    if (head <= 0)
        return false;
    const int number = WordNavigation::getRowNumber(m_store, head);
    const int word = wordOf(head);
    return runStep(QStringLiteral("Delete Word %1").arg(number), currentRow, [&](ChangeLog &log) {
        int rows = 1;
        while (head + rows < m_store.rowCount() && !m_store.holdsNro(head + rows))
            ++rows;
        log.deleteRows(head, rows, true);
        if (word >= 0)
            m_stepMarks = m_marks.removeWord(word);
        return placeRow(currentRow);
    });
}

bool LangDocument::addPart(int currentRow, const std::function<void(int row)> &opened)
{
    // A table with its header alone has no row to add a part below.
    if (currentRow < 1 || currentRow >= m_store.rowCount())
        return false;
    const int row = currentRow + 1;
    return runStep(QStringLiteral("Add Part"), currentRow, [&](ChangeLog &log) {
        log.insertRow(row, false);
        if (opened)
            opened(row);
        log.setCell(ColWord, row, QStringLiteral("0x08"));
        log.setCell(ColFont, row, QStringLiteral("0x00"));
        log.setCell(ColString, row, QStringLiteral("New Part"));
        return row;
    });
}

bool LangDocument::deletePart(int row)
{
    if (row < 1 || row >= m_store.rowCount())
        return false;
    return runStep(QStringLiteral("Delete Part"), row, [&](ChangeLog &log) {
        log.deleteRow(row, false);
        return placeRow(row);
    });
}

void LangDocument::beginEdit(int row, int column)
{
    endEdit();
    m_edit.reset(new OpenEdit{ChangeLog(m_store), typingText(m_store, row), {row, m_wordCount},
                              row, column});
}

void LangDocument::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_store.rowCount() || column < 0 || column >= GridColumnCount)
        return;
    if (m_edit) {
        m_edit->log.setCell(column, row, text);
        updateModified();
        return;
    }
    runStep(typingText(m_store, row), row, [&](ChangeLog &log) {
        log.setCell(column, row, text);
        return row;
    });
}

void LangDocument::noteEditEvent()
{
    if (m_edit)
        m_edit->edited = true;
}

void LangDocument::endEdit(Unchanged unchanged)
{
    if (!m_edit)
        return;
    const std::unique_ptr<OpenEdit> edit = std::move(m_edit);
    edit->log.finish();
    if (edit->log.isEmpty()) {
        // An edit event counts as a change of an unchanged table.
        if (unchanged == Unchanged::AsStep && edit->edited && !isModified())
            pushUnchanged(edit->text, edit->row);
        updateModified();
        return;
    }
    push(edit->text, std::move(edit->log), edit->before, edit->row);
}

void LangDocument::pushUnchanged(const QString &text, int row)
{
    ChangeLog nothing(m_store);
    nothing.finish();
    push(text, std::move(nothing), {row, m_wordCount}, row);
}

bool LangDocument::setWordCount(int count, Progress *progress, Unchanged unchanged)
{
    const QString text = QStringLiteral("Word Count %1").arg(count);
    const int last = WordNavigation::getRowNumber(m_store, m_store.rowCount() - 1);
    const EditPlace place = editPlace();
    if (last == count) {
        // Nothing to cut or grow; the count is still set from the table, as
        // the dialog always did.
        endEdit();
        settleWordCount(WordNavigation::countWords(m_store));
        if (unchanged == Unchanged::AsStep)
            pushUnchanged(text, m_currentRow);
        resumeEdit(place);
        return false;
    }
    const bool changed = runStep(text, m_currentRow, [&](ChangeLog &log) {
        if (last > count) {
            cutTo(log, m_store, count);
            // The marks of the words cut go with them; undo brings them back.
            m_stepMarks = m_marks.cutFrom(WordNavigation::countWords(m_store));
        } else {
            growTo(log, m_store, last, count, progress);
        }
        return placeRow(m_currentRow);
    }, Unchanged::Skip);
    if (!changed && unchanged == Unchanged::AsStep && !(progress && progress->stopped()))
        pushUnchanged(text, m_currentRow);
    resumeEdit(place);
    return changed;
}

bool LangDocument::changeFont(int from, int to, Progress *progress, Unchanged unchanged)
{
    // What a Font cell that is not a number counts as: no font of the lists.
    constexpr qint32 NoFont = 100;
    const QString toText = CellText::hexForm(quint32(to));
    const EditPlace place = editPlace();
    const QString text = QStringLiteral("Change Font %1 to %2").arg(CellText::hexForm(quint32(from)), toText);
    const bool changed = runStep(text, m_currentRow, [&](ChangeLog &log) {
        const int rows = m_store.rowCount();
        ProgressTicker ticker(progress, rows - 1);
        const CellStore::ReadAhead ahead(m_store, {ColFont});
        for (int row = rows - 1; row >= 1; --row) {
            ticker.tickOrThrow(rows - 1 - row);
            ahead.atGoingUp(row, 1);
            if (CellText::numberOr(m_store.cellView(ColFont, row), NoFont) == from)
                log.setCellOnce(ColFont, row, toText);
        }
        return m_currentRow;
    }, Unchanged::Skip);
    // A cancelled change is no step.
    if (!changed && unchanged == Unchanged::AsStep && !(progress && progress->stopped()))
        pushUnchanged(text, m_currentRow);
    resumeEdit(place);
    return changed;
}

WordReplace::Outcome LangDocument::replaceAll(const TextReplace &replace, const ReplaceScope &scope,
                                              int currentRow, Progress *progress)
{
    WordReplace::Outcome outcome;
    // Named once its words are counted: runStep reads the name after the
    // work.
    QString text;
    runStep(text, currentRow, [&](ChangeLog &log) {
        outcome = WordReplace::replaceAll(log, m_store, replace, scope, progress);
        text = WordReplace::stepText(replace.options(), outcome.words);
        return currentRow;
    });
    if (progress && progress->stopped())
        outcome = {0, 0, 0, true};
    return outcome;
}

WordReplace::Result LangDocument::replaceMatch(const TextReplace &replace, const ReplaceScope &scope,
                                               int row, const TextReplace::Match &match, qsizetype *end)
{
    auto result = WordReplace::Result::NoMatch;
    const QString text = WordReplace::oneStepText(replace.options(), WordNavigation::getRowNumber(m_store, row));
    runStep(text, row, [&](ChangeLog &log) {
        result = WordReplace::replaceOne(log, m_store, replace, scope, row, match, end);
        return row;
    });
    return result;
}

bool LangDocument::insertRow(int row, bool renumber)
{
    if (row < 1 || row > m_store.rowCount())
        return false;
    return runStep(QStringLiteral("Insert Row"), m_currentRow, [&](ChangeLog &log) {
        log.insertRow(row, renumber);
        return m_currentRow;
    });
}

bool LangDocument::deleteRow(int row, bool renumber)
{
    if (row < 1 || row >= m_store.rowCount())
        return false;
    return runStep(QStringLiteral("Delete Row"), m_currentRow, [&](ChangeLog &log) {
        log.deleteRow(row, renumber);
        return placeRow(m_currentRow);
    });
}

int LangDocument::readWord(QByteArrayView file, quint32 position, quint32 byteCount, int number,
                           int afterRow, QString *refusal)
{
    const LangFileReader reader(file);
    LangWord word;
    const LangFileReader::Error error = reader.readWordAt(position, byteCount, &word);
    if (error != LangFileReader::Error::None) {
        *refusal = LangFileReader::message(error, quint32(number));
        return -1;
    }
    const QVector<CellStore::Row> rows = WordRows::toRows(number, word, *m_codePage);
    const int first = afterRow + 1;
    runStep(QStringLiteral("Read Word %1").arg(number), m_currentRow, [&](ChangeLog &log) {
        // The table grows to hold the rows when they lie past its end.
        const int end = first + int(rows.size());
        if (end > m_store.rowCount())
            log.setRowCount(end);
        for (int i = 0; i < rows.size(); ++i) {
            for (int column = 0; column < GridColumnCount; ++column)
                log.setCell(column, first + i, rows[i][size_t(column)]);
        }
        return m_currentRow;
    });
    return int(rows.size());
}

void LangDocument::undo()
{
    endEdit();
    if (!m_history->canUndo())
        return;
    m_history->undo();
    updateModified();
}

void LangDocument::redo()
{
    endEdit();
    if (!m_history->canRedo())
        return;
    m_history->redo();
    updateModified();
}
