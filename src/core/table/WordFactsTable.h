#pragma once

#include "CellStore.h"
#include "storage/RowBlocks.h"
#include "WordFacts.h"

#include <QByteArray>

#include <climits>
#include <functional>
#include <vector>

// The head rows and the facts of every word of a cell store, kept up to
// date as the store changes. Words are counted in grid order: the k-th
// head row from the top is word k (index k - 1 here), as the saver numbers
// them.
//
// Changes are taken in at the end of each batch of the store (or at once
// outside a batch): only the words whose rows changed are worked out
// again. Rows that come or go shift the head rows after them, and a word
// that comes or goes shifts the facts of every later word by one place;
// the facts themselves move, they are not worked out again.
class WordFactsTable : public CellStoreObserver
{
public:
    // What a batch changed, in the numbering after it.
    struct Changes
    {
        bool all = false;          // everything was counted afresh
        int shiftedFrom = INT_MAX; // words from this index on may have other numbers
        std::vector<int> words;    // words whose facts were worked out again
    };
    using ChangeHandler = std::function<void(const Changes &)>;

    WordFactsTable() = default;
    ~WordFactsTable() override;
    WordFactsTable(const WordFactsTable &) = delete;
    WordFactsTable &operator=(const WordFactsTable &) = delete;

    // Follows 'store' from now on (nullptr: none), counting it afresh.
    void attach(CellStore *store);
    const CellStore *store() const { return m_store; }
    // The code page the saver reads the letters of font 0 in; another one
    // counts everything afresh.
    void setCodePage(const CodePage &codePage);
    const CodePage &codePage() const { return *m_codePage; }
    void setChangeHandler(ChangeHandler handler) { m_handler = std::move(handler); }

    int wordCount() const { return int(m_heads.size()); }
    int headRow(int word) const { return m_heads[size_t(word)]; }
    // The row after the word's last row: the next head row, or the row count.
    int endRow(int word) const;
    // The word 'row' belongs to, or -1 above the first head row.
    int wordAt(int row) const;
    const WordFacts &facts(int word) const { return m_facts[size_t(word)]; }
    // The facts of 'word' and the words after it that lie with them in
    // memory, *count of them in all.
    const WordFacts *factsFrom(int word, int *count) const
    {
        size_t n = 0;
        const WordFacts *facts = m_facts.spanAt(size_t(word), &n);
        *count = int(n);
        return facts;
    }
    const std::vector<int> &headRows() const { return m_heads; }
    // The facts of every word, copied out.
    WordFactsList allFacts() const;

    // Counts everything afresh and reports it as a change of all.
    void rebuild();
    // The facts of the table the store is about to take, worked out
    // already (by the loader, or for the table it copies) with letters of
    // font 0 in 'codePage': the next count afresh takes them in place of
    // working each word out, when they are as many as the words it finds,
    // and 'codePage' becomes this table's.
    void expectFacts(WordFactsList facts, const CodePage &codePage);
    // The same for a copy of the table 'other' follows: its facts are
    // shared, block by block, until either table changes them.
    void expectFactsOf(const WordFactsTable &other);

    // CellStoreObserver
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override;
    void rowsAboutToBeInserted(int, int) override {}
    void rowsInserted(int first, int last) override;
    void rowsAboutToBeRemoved(int, int) override {}
    void rowsRemoved(int first, int last) override;
    void updateFinished() override { flush(); }
    // Nro and Item count for no word's facts, and head rows stay head rows.
    void numberTextsPassed(int, int) override { flushUnlessBatched(); }

private:
    enum Mark : quint8 {
        NroMark = 0x01,   // the row's Nro changed: it may have become or stopped being a head row
        TextMark = 0x02,  // the row's texts changed: its word is worked out again
        HeadBit = 0x80,   // the row is a head row in m_heads; stays between flushes
    };
    void mark(int row, quint8 mark);
    void flushUnlessBatched();
    void flush();
    // Takes in the head rows that came and went; returns the first word
    // index whose number changed.
    int applyHeadChanges(const std::vector<int> &added, const std::vector<int> &removed);
    void report(const Changes &changes);

    CellStore *m_store = nullptr;
    const CodePage *m_codePage = &CodePage::latin1();
    std::vector<int> m_heads;
    // Held in blocks, so that a word coming or going moves few of them and
    // the two tables of a mirrored load share them until one writes.
    using FactRows = RowBlocks<WordFacts>;
    FactRows m_facts;
    // One per store row: what changed in it since the last flush, and
    // whether it is a head row.
    std::vector<quint8> m_marks;
    int m_lo = INT_MAX;
    int m_hi = -1;
    bool m_all = false;
    int m_shiftedFrom = INT_MAX;
    QByteArray m_scratch;
    ChangeHandler m_handler;
    FactRows m_expected;
    const CodePage *m_expectedCodePage = nullptr;
};
