#pragma once

#include <QTypeInfo>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// Moves element 'from' to 'to', the elements between shifting by one, as
// one block of bytes. Only for types that may be moved that way: plain data,
// Qt's relocatable types (Qt's own containers move QString with memmove) and
// a unique_ptr with the default deleter, which is a plain pointer. A block of
// 200,000 of them then moves in well under a millisecond.
template<typename T>
struct BlockMovable
    : std::bool_constant<std::is_trivially_copyable_v<T> || QTypeInfo<T>::isRelocatable>
{
};
template<typename T>
struct BlockMovable<std::unique_ptr<T>> : std::true_type
{
};

template<typename T, typename Allocator>
void moveElement(std::vector<T, Allocator> &items, size_t from, size_t to)
{
    static_assert(BlockMovable<T>::value);
    if (from == to)
        return;
    constexpr size_t Size = sizeof(T);
    alignas(T) unsigned char saved[Size];
    auto *base = reinterpret_cast<unsigned char *>(items.data());
    std::memcpy(saved, base + from * Size, Size);
    if (from > to)
        std::memmove(base + (to + 1) * Size, base + to * Size, (from - to) * Size);
    else
        std::memmove(base + from * Size, base + (from + 1) * Size, (to - from) * Size);
    std::memcpy(base + to * Size, saved, Size);
}

// Gives each of the elements at 'rows' (count of them) what the next one
// in the list holds, and the last what the first held; with 'backwards'
// each takes what the one before holds, the first the last's. 'take(to,
// from)' copies what is passed along, which may be part of an element.
template<typename T, typename Take>
void rotateAt(T *items, const int *rows, size_t count, bool backwards, Take take)
{
    if (count < 2)
        return;
    T saved;
    if (backwards) {
        take(saved, items[rows[count - 1]]);
        for (size_t i = count - 1; i > 0; --i)
            take(items[rows[i]], items[rows[i - 1]]);
        take(items[rows[0]], saved);
    } else {
        take(saved, items[rows[0]]);
        for (size_t i = 0; i + 1 < count; ++i)
            take(items[rows[i]], items[rows[i + 1]]);
        take(items[rows[count - 1]], saved);
    }
}
