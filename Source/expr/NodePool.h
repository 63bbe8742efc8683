#pragma once

#include <cstddef>

// Memory for expression nodes. A line makes and drops dozens of small nodes
// (its tree, copies of the functions it calls, its simplified form), and the
// general allocator spent more time on them than the arithmetic did; it also
// adds a header and rounding to every block, which for nodes of 40 to 64 bytes
// is a quarter of what the list of lines keeps. Nodes are cut from slabs of
// many nodes, one size in each, and a freed node waits in the list for its
// size until the next node of that size takes it; slabs are kept for the
// run, so the pool holds as much as the most nodes alive at once needed.
// Anything larger goes to the general allocator. Nodes are made and dropped
// on one thread, as every tree is.
void* AllocateNode(std::size_t iBytes);
// iBytes is the size that AllocateNode was given for p.
void FreeNode(void* p, std::size_t iBytes);
