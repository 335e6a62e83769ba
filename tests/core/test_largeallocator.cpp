// Large column blocks: mapped apart, given back and reused for a block of
// about their size, never for a much smaller one; a vector on them keeps
// its contents through growth and copies; a block given back to the system
// is not kept.
#include "storage/LargeAllocator.h"

#include <QtTest>

#include <cstring>
#include <vector>

class TestLargeAllocator : public QObject
{
    Q_OBJECT
private slots:
    // First, while nothing is kept yet.
    void blockGivenBackToTheSystemIsNotKept();
    void blockGivenBackServesTheNextOfItsSize();
    void vectorKeepsItsContents();
};

void TestLargeAllocator::blockGivenBackServesTheNextOfItsSize()
{
    constexpr std::size_t MB = std::size_t(1) << 20;
    void *first = LargeBlocks::allocate(5 * MB);
    std::memset(first, 0xAB, 5 * MB);
    // Another block while the first is in use lies elsewhere.
    void *second = LargeBlocks::allocate(5 * MB);
    QVERIFY(second != first);
    std::memset(second, 0xCD, 5 * MB);
    LargeBlocks::release(first);

    // About the same size: the block given back, its bytes as they were.
    void *again = LargeBlocks::allocate(4 * MB);
    QCOMPARE(again, first);
    QCOMPARE(static_cast<unsigned char *>(again)[4 * MB - 1], 0xAB);
    LargeBlocks::release(again);

    // Much smaller, or larger than it holds (its whole 2 MB pages, 6 MB):
    // a block of its own.
    void *small = LargeBlocks::allocate(2 * MB);
    QVERIFY(small != first);
    // A block under 2 MB takes a whole huge page, which serves the next
    // block of about its size too.
    void *page = LargeBlocks::allocate(MB + MB / 4);
    LargeBlocks::release(page);
    QCOMPARE(LargeBlocks::allocate(MB), page);
    LargeBlocks::release(page);
    void *large = LargeBlocks::allocate(7 * MB);
    QVERIFY(large != first);
    std::memset(large, 0x11, 7 * MB);
    QCOMPARE(static_cast<unsigned char *>(second)[5 * MB - 1], 0xCD);

    for (void *block : {small, large, second})
        LargeBlocks::release(block);
    // A block never handed out is ignored.
    int local = 0;
    LargeBlocks::release(&local);
}

void TestLargeAllocator::vectorKeepsItsContents()
{
    std::vector<quint32, LargeAllocator<quint32>> values;
    // Grows from the heap into mapped blocks and through several of them.
    for (quint32 i = 0; i < 3000000; ++i)
        values.push_back(i * 7u);
    auto copy = values;
    values.resize(10);
    values.shrink_to_fit();
    QCOMPARE(values.size(), size_t(10));
    QCOMPARE(copy.size(), size_t(3000000));
    for (quint32 i = 0; i < 3000000; i += 99991)
        QCOMPARE(copy[i], i * 7u);
    QCOMPARE(copy.back(), 2999999u * 7u);
    QCOMPARE(values[9], 63u);
}

void TestLargeAllocator::blockGivenBackToTheSystemIsNotKept()
{
    constexpr std::size_t MB = std::size_t(1) << 20;
    const std::size_t kept = LargeBlocks::keptBytes();
    {
        std::vector<char, LargeAllocator<char, LargeBlocks::Afterwards::GiveBack>> bytes(3 * MB, 'z');
        QCOMPARE(bytes[3 * MB - 1], 'z');
    }
    QCOMPARE(LargeBlocks::keptBytes(), kept);
    {
        std::vector<char, LargeAllocator<char>> bytes(3 * MB, 'z');
    }
    QCOMPARE(LargeBlocks::keptBytes(), kept + 4 * MB);
}

QTEST_GUILESS_MAIN(TestLargeAllocator)
#include "test_largeallocator.moc"
