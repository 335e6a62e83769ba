#pragma once

#include "CellText.h"
#include "RowBlocks.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

// The Full, Word and Font texts of one stored row. Nearly every such text
// is the hex form of a byte, which is held as that byte; a row with any
// other text holds it beside, in a block of its own.
//
// A tail also keeps what the row's Nro and Item texts say as a number
// (see CellStore::plainNumber), in room its codes leave free: renumbering
// a large table reads that instead of parsing two texts a word. The
// number is kept less the bias of the block of tails the row lies in
// (RowBlocks::addFrom), so that renumbering every word below one adds to
// the biases of the blocks below instead of writing every tail.
struct StoredTail
{
    using Texts = std::array<QString, 3>;
    // 0: empty, 1..256: the form of byte code - 1, Odd: the text in 'odd'.
    static constexpr quint16 Odd = 0x3FF;
    // Made for a row with an odd text; a text in it is empty unless its
    // code is Odd.
    std::unique_ptr<Texts> odd;

    StoredTail() = default;
    StoredTail(StoredTail &&) = default;
    StoredTail &operator=(StoredTail &&) = default;
    StoredTail(const StoredTail &other)
        : odd(other.odd ? std::make_unique<Texts>(*other.odd) : nullptr),
          m_bits(other.m_bits),
          m_number(other.m_number)
    {
    }
    StoredTail &operator=(const StoredTail &other)
    {
        if (this != &other) {
            odd = other.odd ? std::make_unique<Texts>(*other.odd) : nullptr;
            m_bits = other.m_bits;
            m_number = other.m_number;
        }
        return *this;
    }

    quint16 code(int i) const { return quint16((m_bits >> (CodeBits * i)) & Odd); }
    bool isEmpty() const { return (m_bits & CodesMask) == 0; }
    // Text i, or null when it is empty.
    const QString *text(int i) const;
    void setText(int i, const QString &text);
    void setByte(int i, quint8 value) { setCode(i, quint16(value + 1)); }
    void swapText(StoredTail &other, int i);

    bool isPlain() const { return m_bits & PlainBit; }
    bool plainNumber(qint32 *number) const
    {
        if (!(m_bits & PlainBit))
            return false;
        *number = m_number;
        return true;
    }
    void addToNumber(qint32 delta)
    {
        if (m_bits & PlainBit)
            m_number = CellText::shifted(m_number, delta);
    }
    // True when the tail says so already.
    bool samePlainNumber(bool plain, qint32 number) const
    {
        return plain ? (m_bits & PlainBit) && m_number == number : !(m_bits & PlainBit);
    }
    void setPlainNumber(bool plain, qint32 number)
    {
        m_bits = plain ? m_bits | PlainBit : m_bits & ~PlainBit;
        m_number = plain ? number : 0;
    }
    void takePlainNumber(const StoredTail &other)
    {
        m_bits = (m_bits & ~PlainBit) | (other.m_bits & PlainBit);
        m_number = other.m_number;
    }
    void swapPlainNumber(StoredTail &other)
    {
        const quint32 mine = m_bits & PlainBit;
        m_bits = (m_bits & ~PlainBit) | (other.m_bits & PlainBit);
        other.m_bits = (other.m_bits & ~PlainBit) | mine;
        std::swap(m_number, other.m_number);
    }

private:
    static constexpr int CodeBits = 10;
    static constexpr quint32 CodesMask = (1u << (3 * CodeBits)) - 1;
    static constexpr quint32 PlainBit = 1u << (3 * CodeBits);

    void putCode(int i, quint16 code)
    {
        m_bits = (m_bits & ~(quint32(Odd) << (CodeBits * i))) | (quint32(code) << (CodeBits * i));
    }
    void setCode(int i, quint16 code)
    {
        if (odd && this->code(i) == Odd)
            (*odd)[size_t(i)] = QString();
        putCode(i, code);
    }

    // The three codes, then whether the Nro and Item are a plain number.
    quint32 m_bits = 0;
    qint32 m_number = 0;
};
static_assert(sizeof(StoredTail) <= 16, "a tail is moved with every row inserted or removed");

// The number a tail under 'bias' keeps for 'number' (wrapping, as the
// numbers of the cells do).
inline qint32 unbiased(qint32 number, qint32 bias)
{
    return qint32(quint32(number) - quint32(bias));
}

template<>
struct RowBias<StoredTail>
{
    static constexpr bool Used = true;
    static void add(StoredTail &tail, qint32 delta) { tail.addToNumber(delta); }
};
