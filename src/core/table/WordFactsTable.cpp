/*
 * Keeps one WordFacts per word of a CellStore in step with edits, together with the sorted head
 * rows and a mark byte per store row. The observer callbacks only shift the head rows and marks
 * and record a dirty row range; flush then finds rows that became or stopped being head rows,
 * updates the heads and facts in place, works out again just the words whose rows carry a text
 * mark, and reports them through the change handler. rebuild starts over from the store,
 * optionally taking facts handed in by expectFacts or expectFactsOf when their count matches.
 */
#include "WordFactsTable.h"

#include "storage/TextPrefetch.h"

#include <algorithm>

WordFactsTable::~WordFactsTable()
{
    if (m_store)
        m_store->removeListener(this);
}

// Rebuilds even when the store is the same, so attach also serves as a full recount.
void WordFactsTable::attach(CellStore *store)
{
    if (m_store != store) {
        if (m_store)
            m_store->removeListener(this);
        m_store = store;
        if (m_store)
            m_store->addListener(this);
    }
    rebuild();
}

void WordFactsTable::setCodePage(const CodePage &codePage)
{
    // Compared by address: passing the same CodePage object does nothing.
    if (m_codePage == &codePage)
        return;
    m_codePage = &codePage;
    rebuild();
}

void WordFactsTable::expectFacts(WordFactsList facts, const CodePage &codePage)
{
    // With no store the facts are dropped; otherwise they wait for the next rebuild, which clears
    // them whether it uses them or not.
    if (!m_store)
        return;
    m_expected = FactRows(std::move(facts));
    m_expectedCodePage = &codePage;
}

void WordFactsTable::expectFactsOf(const WordFactsTable &other)
{
    if (!m_store)
        return;
    m_expected = other.m_facts;
    m_expectedCodePage = other.m_codePage;
}

WordFactsList WordFactsTable::allFacts() const
{
    WordFactsList facts;
    facts.reserve(m_facts.size());
    m_facts.forEachSpan(0, m_facts.size(), [&facts](const WordFacts *items, size_t count, size_t) {
        facts.insert(facts.end(), items, items + count);
    });
    return facts;
}

int WordFactsTable::endRow(int word) const
{
    // The last word ends at the row count. Example: heads {1, 4, 9} and 12 rows give endRow(0) = 4
    // and endRow(2) = 12.
    return size_t(word) + 1 < m_heads.size() ? m_heads[size_t(word) + 1] : m_store->rowCount();
}

int WordFactsTable::wordAt(int row) const
{
    // upper_bound finds the first head below 'row'; the word is the one before it. With heads {1,
    // 4, 9}, row 5 gives index 2, so word 1, and row 0 gives -1.
    const auto it = std::upper_bound(m_heads.begin(), m_heads.end(), row);
    return int(it - m_heads.begin()) - 1;
}

void WordFactsTable::rebuild()
{
    m_heads.clear();
    m_facts = FactRows();
    m_marks.clear();
    m_lo = INT_MAX;
    m_hi = -1;
    m_all = false;
    m_shiftedFrom = INT_MAX;
    if (m_store) {
        const size_t rows = size_t(m_store->rowCount());
        // Room for rows and words to come: the first opened after a load
        // then moves the marks and head rows after it, without copying
        // all of them to a fresh (and, the first time, unmapped) block.
        const auto withRoom = [](size_t count) { return count + count / 16 + 256; };
        m_marks.reserve(withRoom(rows));
        m_marks.assign(rows, 0);
        // As many head rows as the facts expected, when they are.
        m_heads = m_store->headRows(withRoom(m_expectedCodePage ? m_expected.size() : 0));
        for (const int row : m_heads)
            m_marks[size_t(row)] = HeadBit;
        const size_t words = m_heads.size();
        // Expected facts are trusted only when their count equals the head rows found; any
        // mismatch works out every word.
        const bool expected = m_expectedCodePage && m_expected.size() == words;
        if (expected) {
            m_facts = m_expected;
            m_codePage = m_expectedCodePage;
        } else {
            m_facts.resize(words);
        }
        // Two prefetch stages run ahead of the word being worked out: cells 2 * PrefetchRows words
        // ahead, then their texts PrefetchRows words ahead.
        for (size_t k = expected ? words : 0; k < words; ++k) {
            // The rows of the words ahead are asked for early.
            if (k + 2 * PrefetchRows < words) {
                const int ahead = m_heads[k + 2 * PrefetchRows];
                m_store->prefetchCell(ColFull, ahead);
                m_store->prefetchCell(ColFont, ahead + 1);
            }
            if (k + PrefetchRows < words) {
                const int ahead = m_heads[k + PrefetchRows];
                prefetchText(m_store->cellView(ColFull, ahead));
                prefetchText(m_store->cellView(ColString, ahead));
            }
            m_facts.edit(k) = WordFacts::of(*m_store, m_heads[k], endRow(int(k)), &m_scratch, *m_codePage);
        }
    }
    m_expected = FactRows();
    m_expectedCodePage = nullptr;
    // A rebuild always reports all words as changed, numbered from 0.
    Changes changes;
    changes.all = true;
    changes.shiftedFrom = 0;
    report(changes);
}

void WordFactsTable::mark(int row, quint8 mark)
{
    // Row 0 and rows past the marks are ignored; any other row widens the dirty range [m_lo,
    // m_hi].
    if (row < 1 || size_t(row) >= m_marks.size())
        return;
    m_marks[size_t(row)] |= mark;
    m_lo = std::min(m_lo, row);
    m_hi = std::max(m_hi, row);
}

void WordFactsTable::flushUnlessBatched()
{
    // Inside a store batch the work waits for updateFinished, which flushes.
    if (!m_store->isUpdating())
        flush();
}

void WordFactsTable::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (lastRow > firstRow) {
        // Only whole-table changes touch several rows at once: clearing,
        // copying or taking over a table.
        m_all = true;
    } else if (!m_all) {
        quint8 marks = 0;
        // Renumbering rewrites the Nro of every later head row: only a row
        // that became or stopped being a head row counts.
        if (firstColumn <= ColNro && size_t(firstRow) < m_marks.size()
            && !m_store->holdsNro(firstRow) == bool(m_marks[size_t(firstRow)] & HeadBit))
            marks |= NroMark;
        if (lastColumn >= ColFull)
            marks |= TextMark;
        if (marks)
            mark(firstRow, marks);
    }
    flushUnlessBatched();
}

void WordFactsTable::rowsInserted(int first, int last)
{
    // The marks grow even after m_all is set, so their count stays equal to the store's rows.
    // Example: heads {1, 4, 9} and rows 4..5 inserted give heads {1, 6, 11}.
    const int count = last - first + 1;
    m_marks.insert(m_marks.begin() + std::min<ptrdiff_t>(first, ptrdiff_t(m_marks.size())),
                   size_t(count), 0);
    if (!m_all) {
        for (auto it = std::lower_bound(m_heads.begin(), m_heads.end(), first); it != m_heads.end(); ++it)
            *it += count;
        if (m_lo >= first && m_lo != INT_MAX)
            m_lo += count;
        if (m_hi >= first)
            m_hi += count;
        // The rows may come back with texts, head rows among them.
        for (int row = first; row <= last; ++row)
            m_marks[size_t(row)] = NroMark | TextMark;
        m_lo = std::min(m_lo, first);
        m_hi = std::max(m_hi, last);
    }
    flushUnlessBatched();
}

void WordFactsTable::rowsRemoved(int first, int last)
{
    // Example: heads {1, 4, 9} and rows 3..5 removed drop head 4 and facts index 1, leave heads
    // {1, 6}, and mark row 2, so word 0 is worked out again over rows 1..5.
    const int count = last - first + 1;
    const auto markEnd = std::min<ptrdiff_t>(last + 1, ptrdiff_t(m_marks.size()));
    if (first < markEnd)
        m_marks.erase(m_marks.begin() + first, m_marks.begin() + markEnd);
    if (!m_all) {
        const auto from = std::lower_bound(m_heads.begin(), m_heads.end(), first);
        const auto to = std::upper_bound(from, m_heads.end(), last);
        const int a = int(from - m_heads.begin());
        const int b = int(to - m_heads.begin());
        if (a < b) {
            // Words gone: every later word is numbered lower.
            m_facts.erase(size_t(a), size_t(b - a));
            m_shiftedFrom = std::min(m_shiftedFrom, a);
        }
        const auto kept = m_heads.erase(from, to);
        for (auto it = kept; it != m_heads.end(); ++it)
            *it -= count;
        // A dirty bound inside the removed rows is pulled to their edge, and an emptied range is
        // reset.
        if (m_hi > last)
            m_hi -= count;
        else if (m_hi >= first)
            m_hi = first - 1;
        if (m_lo > last && m_lo != INT_MAX)
            m_lo -= count;
        else if (m_lo >= first && m_lo != INT_MAX)
            m_lo = first;
        if (m_lo > m_hi) {
            m_lo = INT_MAX;
            m_hi = -1;
        }
        // The word above lost rows, or took over the rows of a head row gone.
        mark(first - 1, TextMark);
    }
    flushUnlessBatched();
}

// 'added' and 'removed' are in ascending row order, as flush collects them. Added words get empty
// facts, which flush fills by marking their rows. Example: heads {1, 4, 9}, added {6}, removed {9}
// give {1, 4, 6} and return 2.
int WordFactsTable::applyHeadChanges(const std::vector<int> &added, const std::vector<int> &removed)
{
    // One word more or less (Add or Delete Word) moves the rest in place.
    if (added.size() + removed.size() == 1) {
        const int row = added.empty() ? removed.front() : added.front();
        const auto at = std::lower_bound(m_heads.begin(), m_heads.end(), row);
        const int index = int(at - m_heads.begin());
        if (added.empty()) {
            m_heads.erase(at);
            m_facts.erase(size_t(index));
        } else {
            m_heads.insert(at, row);
            m_facts.insert(size_t(index), WordFacts());
        }
        return index;
    }
    std::vector<int> heads;
    WordFactsList facts;
    heads.reserve(m_heads.size() + added.size());
    facts.reserve(m_heads.size() + added.size());
    int firstChange = INT_MAX;
    size_t i = 0, a = 0, r = 0;
    while (i < m_heads.size() || a < added.size()) {
        if (a < added.size() && (i == m_heads.size() || added[a] < m_heads[i])) {
            firstChange = std::min(firstChange, int(heads.size()));
            heads.push_back(added[a++]);
            facts.emplace_back();
            continue;
        }
        if (r < removed.size() && removed[r] == m_heads[i]) {
            firstChange = std::min(firstChange, int(heads.size()));
            ++r;
            ++i;
            continue;
        }
        heads.push_back(m_heads[i]);
        facts.push_back(m_facts[i]);
        ++i;
    }
    m_heads.swap(heads);
    m_facts = FactRows(std::move(facts));
    return firstChange;
}

void WordFactsTable::flush()
{
    if (!m_store)
        return;
    // A whole-table change, or marks that no longer match the row count, falls back to a full
    // rebuild.
    if (m_all || m_marks.size() != size_t(m_store->rowCount())) {
        rebuild();
        return;
    }
    Changes changes;
    if (m_lo <= m_hi) {
        // Head rows that came or went.
        std::vector<int> added;
        std::vector<int> removed;
        for (int row = m_lo; row <= m_hi; ++row) {
            quint8 &marks = m_marks[size_t(row)];
            if (!(marks & NroMark))
                continue;
            const bool was = marks & HeadBit;
            const bool is = m_store->holdsNro(row);
            if (was != is) {
                (is ? added : removed).push_back(row);
                // HeadBit is flipped here so that it matches the heads after applyHeadChanges.
                marks ^= HeadBit;
            }
        }
        if (!added.empty() || !removed.empty()) {
            m_shiftedFrom = std::min(m_shiftedFrom, applyHeadChanges(added, removed));
            // Their words and the words above them take other rows.
            for (const std::vector<int> *rows : {&added, &removed}) {
                for (int row : *rows) {
                    // These marks may widen [m_lo, m_hi] by one row upward, and the loop below
                    // covers the wider range.
                    mark(row, TextMark);
                    mark(row - 1, TextMark);
                }
            }
        }

        // The words of the rows whose texts changed, each once.
        int next = int(std::lower_bound(m_heads.begin(), m_heads.end(), m_lo) - m_heads.begin());
        int word = next - 1;
        for (int row = m_lo; row <= m_hi; ++row) {
            while (size_t(next) < m_heads.size() && m_heads[size_t(next)] <= row)
                word = next++;
            const quint8 marks = m_marks[size_t(row)];
            m_marks[size_t(row)] = marks & HeadBit;
            if ((marks & TextMark) && word >= 0 && (changes.words.empty() || changes.words.back() != word))
                changes.words.push_back(word);
        }
        m_lo = INT_MAX;
        m_hi = -1;
        for (int k : changes.words)
            m_facts.edit(size_t(k)) = WordFacts::of(*m_store, m_heads[size_t(k)], endRow(k), &m_scratch, *m_codePage);
    }
    changes.shiftedFrom = m_shiftedFrom;
    m_shiftedFrom = INT_MAX;
    // Nothing is reported when no word changed and none moved.
    if (changes.words.empty() && changes.shiftedFrom == INT_MAX)
        return;
    report(changes);
}

void WordFactsTable::report(const Changes &changes)
{
    // With no handler set, the changes are dropped.
    if (m_handler)
        m_handler(changes);
}
