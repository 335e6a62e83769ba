// The blocked rows of a column: every move, resize and scan must leave the
// rows exactly as a plain vector would, across block borders and with
// blocks split and refilled every way, and slots left behind must read as
// empty again.
#include "storage/RowBlocks.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A value that owns memory, as a row's tail does: moves must not lose it,
// copies (of a block shared with a copy) copy it, and a slot given up must
// let go of it (the sanitizers' leak check sees any that does not).
struct Owned
{
    std::unique_ptr<int> value;
    int plain = 0;

    Owned() = default;
    explicit Owned(int v) : value(std::make_unique<int>(v)), plain(v) {}
    Owned(Owned &&) = default;
    Owned &operator=(Owned &&) = default;
    Owned(const Owned &other)
        : value(other.value ? std::make_unique<int>(*other.value) : nullptr), plain(other.plain)
    {
    }
    Owned &operator=(const Owned &other)
    {
        value = other.value ? std::make_unique<int>(*other.value) : nullptr;
        plain = other.plain;
        return *this;
    }
    bool isEmpty() const { return !value && plain == 0; }
    int read() const { return value ? *value : -1; }
};

// Blocks of four rows, so that a few dozen rows cross many borders.
using Small = RowBlocks<Owned, 2>;

std::vector<int> contents(const Small &blocks)
{
    std::vector<int> values;
    for (size_t i = 0; i < blocks.size(); ++i)
        values.push_back(blocks[i].read());
    return values;
}

void fill(Small &blocks, std::vector<int> &model, size_t count)
{
    blocks.resize(count);
    model.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        blocks.edit(i) = Owned(int(i) + 1);
        model[i] = int(i) + 1;
    }
}

void moveInModel(std::vector<int> &model, size_t from, size_t to)
{
    const int value = model[from];
    model.erase(model.begin() + ptrdiff_t(from));
    model.insert(model.begin() + ptrdiff_t(to), value);
}

// One random change: a move, a cut or growth (new rows empty), a write;
// with 'everyKind' also several rows removed at once, one opened, a
// rotation and the rows taken over from a buffer laid out as one.
void changeAtRandom(QRandomGenerator &random, Small &blocks, std::vector<int> &model, int *next,
                    bool everyKind)
{
    const int kind = int(random.bounded(everyKind ? 14 : 10));
    if (kind < 6 && !model.empty()) {
        const size_t from = random.bounded(quint32(model.size()));
        const size_t to = random.bounded(quint32(model.size()));
        blocks.moveElement(from, to);
        moveInModel(model, from, to);
    } else if (kind < 8) {
        const size_t count = random.bounded(64u);
        blocks.resize(count);
        model.resize(count, -1);
    } else if (kind < 10) {
        if (model.empty())
            return;
        const size_t row = random.bounded(quint32(model.size()));
        blocks.edit(row) = Owned(++*next);
        model[row] = *next;
    } else if (kind == 10) {
        // From anywhere, to past the end.
        const size_t position = random.bounded(quint32(model.size() + 1));
        const size_t count = random.bounded(12u);
        blocks.erase(position, count);
        model.erase(model.begin() + ptrdiff_t(position),
                    model.begin() + ptrdiff_t(std::min(model.size(), position + count)));
    } else if (kind == 11) {
        const size_t position = random.bounded(quint32(model.size() + 1));
        blocks.insert(position, Owned(++*next));
        model.insert(model.begin() + ptrdiff_t(position), *next);
    } else if (kind == 12) {
        if (model.size() < 2)
            return;
        const int rows[] = {0, int(model.size()) / 2, int(model.size()) - 1};
        blocks.rotate(rows, 3, false, [](Owned &to, const Owned &from) { to = from; });
        const int held = model[0];
        model[0] = model[model.size() / 2];
        model[model.size() / 2] = model.back();
        model.back() = held;
    } else {
        Small::Buffer rows;
        for (int value : model)
            rows.push_back(value < 0 ? Owned() : Owned(value));
        blocks = Small(std::move(rows));
    }
}

// A row that takes a block's bias when it counts, as a tail holding a
// plain number does.
struct Counted
{
    qint32 value = 0;
    bool counts = false;
};

} // namespace

template<>
struct RowBias<Counted>
{
    static constexpr bool Used = true;
    static void add(Counted &row, qint32 delta)
    {
        if (row.counts)
            row.value = qint32(quint32(row.value) + quint32(delta));
    }
};

namespace {

using Biased = RowBlocks<Counted, 2>;
// What a row reads as; a row that does not count reads as NoCount.
using BiasModel = std::vector<qint64>;
constexpr qint64 NoCount = std::numeric_limits<qint64>::min();

BiasModel contents(const Biased &blocks)
{
    BiasModel values;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Counted &row = blocks[i];
        values.push_back(row.counts ? qint64(qint32(quint32(row.value) + quint32(blocks.biasAt(i)))) : NoCount);
    }
    return values;
}

// A row written from outside: its value whole, less the bias it lies under.
void write(Biased &blocks, size_t i, qint32 value)
{
    blocks.edit(i) = Counted{qint32(quint32(value) - quint32(blocks.biasAt(i))), true};
}

} // namespace

class TestRowBlocks : public QObject
{
    Q_OBJECT
private slots:
    void movesLikeAVector_data();
    void movesLikeAVector();
    void randomMovesAndResizes();
    void spansCoverTheRowsInOrder();
    void rotatesAlongListedRows();
    void cutRowsComeBackEmpty();
    void copiesShareBlocksUntilWritten();
    void openingARowCopiesItsBlockAlone();
    void biasesFollowTheRows();
};

void TestRowBlocks::movesLikeAVector_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Rows 0..3 are the first block, 4..7 the second, and so on.
    QTest::newRow("within a block, down") << 8 << 1 << 3;
    QTest::newRow("within a block, up") << 8 << 3 << 0;
    QTest::newRow("last to first, full blocks") << 16 << 15 << 0;
    QTest::newRow("first to last, full blocks") << 16 << 0 << 15;
    QTest::newRow("last to first, last block part full") << 14 << 13 << 0;
    QTest::newRow("first to last, last block part full") << 14 << 0 << 13;
    QTest::newRow("last block holds one row") << 13 << 12 << 1;
    QTest::newRow("to the last block") << 13 << 2 << 12;
    QTest::newRow("block end to next block start") << 12 << 3 << 4;
    QTest::newRow("block start to block end before") << 12 << 4 << 3;
    QTest::newRow("one row") << 1 << 0 << 0;
    QTest::newRow("two rows") << 2 << 1 << 0;
}

void TestRowBlocks::movesLikeAVector()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, to);
    Small blocks;
    std::vector<int> model;
    fill(blocks, model, size_t(count));
    // Twice, so that the second move meets rings already turned.
    for (int round = 0; round < 2; ++round) {
        blocks.moveElement(size_t(from), size_t(to));
        moveInModel(model, size_t(from), size_t(to));
        QCOMPARE(contents(blocks), model);
    }
    // And back.
    for (int round = 0; round < 2; ++round) {
        blocks.moveElement(size_t(to), size_t(from));
        moveInModel(model, size_t(to), size_t(from));
        QCOMPARE(contents(blocks), model);
    }
}

void TestRowBlocks::randomMovesAndResizes()
{
    QRandomGenerator random(20261216);
    Small blocks;
    std::vector<int> model;
    fill(blocks, model, 29);
    int next = 1000;
    for (int step = 0; step < 5000; ++step) {
        changeAtRandom(random, blocks, model, &next, false);
        QCOMPARE(blocks.size(), model.size());
        if (contents(blocks) != model)
            QFAIL(qPrintable(QStringLiteral("rows differ after step %1").arg(step)));
    }
}

void TestRowBlocks::spansCoverTheRowsInOrder()
{
    Small blocks;
    std::vector<int> model;
    fill(blocks, model, 23);
    // Turned rings make spans that end before the block does.
    blocks.moveElement(22, 0);
    blocks.moveElement(5, 17);
    moveInModel(model, 22, 0);
    moveInModel(model, 5, 17);
    for (const auto &[first, end] : std::vector<std::pair<size_t, size_t>>{
                 {0, 23}, {1, 22}, {3, 9}, {6, 7}, {5, 5}, {20, 40}}) {
        std::vector<int> seen;
        size_t expected = first;
        blocks.forEachSpan(first, end, [&](const Owned *items, size_t count, size_t at) {
            QCOMPARE(at, expected);
            QVERIFY(count > 0);
            for (size_t i = 0; i < count; ++i)
                seen.push_back(items[i].read());
            expected += count;
        });
        const size_t stop = std::min(end, model.size());
        const std::vector<int> wanted(model.begin() + ptrdiff_t(first), model.begin() + ptrdiff_t(stop));
        QCOMPARE(seen, wanted);
    }
}

void TestRowBlocks::rotatesAlongListedRows()
{
    for (bool backwards : {false, true}) {
        Small blocks;
        std::vector<int> model;
        fill(blocks, model, 21);
        // Rings turned, so that rows of a block wrap round its end.
        blocks.moveElement(20, 1);
        moveInModel(model, 20, 1);
        const std::vector<int> rows{0, 3, 4, 7, 9, 14, 20};
        blocks.rotate(rows.data(), rows.size(), backwards, [](Owned &to, Owned &from) {
            to.value = std::move(from.value);
            to.plain = from.plain;
        });
        std::vector<int> expected = model;
        for (size_t i = 0; i < rows.size(); ++i) {
            const size_t from = backwards ? (i + rows.size() - 1) % rows.size() : (i + 1) % rows.size();
            expected[size_t(rows[i])] = model[size_t(rows[from])];
        }
        QCOMPARE(contents(blocks), expected);
    }
}

void TestRowBlocks::cutRowsComeBackEmpty()
{
    Small blocks;
    std::vector<int> model;
    fill(blocks, model, 10);
    blocks.moveElement(9, 0);
    blocks.resize(6);
    blocks.resize(10);
    for (size_t i = 6; i < 10; ++i)
        QVERIFY(blocks[i].isEmpty());
    // A move from the end leaves the vacated slot empty too.
    blocks.moveElement(9, 2);
    blocks.moveElement(2, 9);
    blocks.resize(11);
    QVERIFY(blocks[10].isEmpty());
    // A copy is a copy: moving in it leaves the original as it was.
    RowBlocks<std::vector<int>, 2> lists(5);
    lists.edit(0) = {1, 2};
    RowBlocks<std::vector<int>, 2> copy = lists;
    copy.moveElement(0, 4);
    QCOMPARE(lists[0], (std::vector<int>{1, 2}));
    QCOMPARE(copy[4], (std::vector<int>{1, 2}));
    QVERIFY(copy[0].empty());
}

void TestRowBlocks::copiesShareBlocksUntilWritten()
{
    // Two copies changed in turn, each against a vector of its own: a block
    // one of them writes (a value, a move through turned rings, a cut, a
    // grown last block) must never change in the other. Every so often one
    // becomes a copy of the other again, sharing all its blocks.
    QRandomGenerator random(20261217);
    Small one;
    std::vector<int> oneModel;
    fill(one, oneModel, 37);
    one.moveElement(36, 2);
    moveInModel(oneModel, 36, 2);
    Small two = one;
    std::vector<int> twoModel = oneModel;
    QVERIFY(two.sharesEveryBlockWith(one));
    int next = 1000;
    for (int step = 0; step < 4000; ++step) {
        const bool first = random.bounded(2) == 0;
        Small &blocks = first ? one : two;
        std::vector<int> &model = first ? oneModel : twoModel;
        if (random.bounded(14) == 0) {
            (first ? two : one) = blocks;
            (first ? twoModel : oneModel) = model;
            QVERIFY(one.sharesEveryBlockWith(two));
        } else {
            changeAtRandom(random, blocks, model, &next, true);
        }
        if (contents(one) != oneModel || contents(two) != twoModel)
            QFAIL(qPrintable(QStringLiteral("rows differ after step %1").arg(step)));
    }
    // A write to a copy unshares the block it falls in, and only that one.
    Small original;
    std::vector<int> model;
    fill(original, model, 12);
    Small copy = original;
    copy.edit(5) = Owned(99);
    QVERIFY(!copy.sharesEveryBlockWith(original));
    QCOMPARE(original[5].read(), 6);
    QCOMPARE(&copy[0], &original[0]);
    QVERIFY(&copy[5] != &original[5]);
    QCOMPARE(&copy[11], &original[11]);
}

void TestRowBlocks::openingARowCopiesItsBlockAlone()
{
    // A row opened or removed in a copy of a long column (a word added to
    // one of two grids holding the same table) copies the block it falls
    // in; the rows of every other block stay where they lie, shared.
    Small original;
    std::vector<int> model;
    fill(original, model, 40);
    struct Change
    {
        const char *name;
        std::function<void(Small &)> apply;
        int shift; // how far rows after the change moved
    };
    const std::vector<Change> changes{
            {"row opened", [](Small &b) { b.insert(5, Owned(77)); }, 1},
            {"row removed", [](Small &b) { b.erase(5); }, -1},
            {"rows removed", [](Small &b) { b.erase(5, 6); }, -6},
            {"row moved within", [](Small &b) { b.moveElement(5, 6); }, 0},
    };
    for (const Change &change : changes) {
        Small copy = original;
        change.apply(copy);
        int shared = 0;
        for (size_t i = 16; i < 40; ++i) {
            const size_t moved = size_t(int(i) + change.shift);
            QCOMPARE(copy[moved].read(), original[i].read());
            shared += &copy[moved] == &original[i];
        }
        QVERIFY2(shared == 24, change.name);
        QCOMPARE(contents(original), model);
    }
    // Rows opened one after another in one block split it, and only it.
    Small copy = original;
    for (int k = 0; k < 9; ++k)
        copy.insert(6, Owned(100 + k));
    for (size_t i = 12; i < 40; ++i)
        QCOMPARE(&copy[i + 9], &original[i]);
}

void TestRowBlocks::biasesFollowTheRows()
{
    // Biases added from anywhere, then every move, cut, growth, range
    // erase, insert, rotation and write, in two copies changed in turn:
    // each row must read as a vector of the whole values does. Blocks of
    // four rows put the moves across biases of every kind.
    QRandomGenerator random(20261217);
    Biased blocks[2];
    BiasModel models[2];
    blocks[0].resize(37);
    models[0].assign(37, NoCount);
    for (size_t i = 0; i < 37; i += 2) {
        write(blocks[0], i, qint32(i));
        models[0][i] = qint64(i);
    }
    blocks[1] = blocks[0];
    models[1] = models[0];
    for (int step = 0; step < 6000; ++step) {
        const int which = random.bounded(2);
        Biased &b = blocks[which];
        BiasModel &m = models[which];
        const size_t size = m.size();
        const auto anyRow = [&] { return size_t(random.bounded(quint32(std::max<size_t>(size, 1)))); };
        const int kind = random.bounded(10);
        if (kind < 3 && size > 0) {
            const size_t first = anyRow();
            // Now and then round the end of the numbers.
            const qint32 delta = random.bounded(20) == 0 ? 2147483647 : qint32(random.bounded(-3, 4));
            b.addFrom(first, delta);
            for (size_t i = first; i < size; ++i) {
                if (m[i] != NoCount)
                    m[i] = qint64(qint32(quint32(qint32(m[i])) + quint32(delta)));
            }
        } else if (kind == 3 && size > 0) {
            const size_t from = anyRow();
            const size_t to = anyRow();
            b.moveElement(from, to);
            const qint64 value = m[from];
            m.erase(m.begin() + ptrdiff_t(from));
            m.insert(m.begin() + ptrdiff_t(to), value);
        } else if (kind == 4) {
            const size_t count = random.bounded(80u);
            b.resize(count);
            m.resize(count, NoCount);
        } else if (kind == 5) {
            const size_t position = random.bounded(quint32(size + 1));
            const size_t count = random.bounded(14u);
            b.erase(position, count);
            m.erase(m.begin() + ptrdiff_t(position), m.begin() + ptrdiff_t(std::min(size, position + count)));
        } else if (kind == 6) {
            const size_t position = random.bounded(quint32(size + 1));
            const qint32 value = qint32(random.bounded(1000));
            // Opened rows come whole, from outside any block.
            b.insert(position, Counted{value, true});
            m.insert(m.begin() + ptrdiff_t(position), value);
        } else if (kind == 7 && size >= 3) {
            std::vector<int> rows;
            for (size_t i = anyRow() % 3; i < size; i += 1 + random.bounded(9u))
                rows.push_back(int(i));
            const bool backwards = random.bounded(2) == 0;
            b.rotate(rows.data(), rows.size(), backwards, [](Counted &to, const Counted &from) { to = from; });
            const BiasModel before = m;
            for (size_t i = 0; i < rows.size(); ++i) {
                const size_t from = backwards ? (i + rows.size() - 1) % rows.size() : (i + 1) % rows.size();
                m[size_t(rows[i])] = before[size_t(rows[from])];
            }
        } else if (kind == 8 && size > 0) {
            const size_t row = anyRow();
            const qint32 value = qint32(random.bounded(1000));
            write(b, row, value);
            m[row] = value;
        } else if (kind == 9 && random.bounded(8) == 0) {
            blocks[1 - which] = b;
            models[1 - which] = m;
        }
        for (int k = 0; k < 2; ++k) {
            if (contents(blocks[k]) != models[k])
                QFAIL(qPrintable(QStringLiteral("copy %1 differs after step %2 (kind %3)").arg(k).arg(step).arg(kind)));
        }
    }
}

QTEST_GUILESS_MAIN(TestRowBlocks)
#include "test_rowblocks.moc"
