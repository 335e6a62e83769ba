#pragma once

#include <cstddef>

// Room made ahead in the C library's heap for the blocks that come with a
// large table once it reaches the grids: the views' sections, a few bytes
// a row for each grid, and the word facts' and states' own lists. In a
// freshly started editor those blocks would be new memory, a page fault
// every 4 KB as they are first written (1,000 of them for a 100,000-word
// table, on a virtual machine where each costs some 10 us). The room is
// written once, in huge pages where the system gives them, and handed back
// to the heap, which keeps it for the blocks that follow.
namespace HeapRoom {

// Tables of fewer rows leave the heap as the C library runs it.
constexpr int LeastRows = 65536;

// The C library maps blocks this large on its own whatever it has seen
// (glibc's largest threshold is 32 MB), so no room is made for them.
constexpr std::size_t LargestBlock = std::size_t(16) << 20;

// Makes room for a table of 'rows' rows when it has LeastRows or more and
// its room is no larger than LargestBlock. The heap then serves blocks up
// to the room's size and keeps room up to twice that, as it does on its own
// once a block that large was given back.
void prepareForRows(int rows);

} // namespace HeapRoom
