#pragma once

#include <cstddef>

// Memory for expression nodes. A line makes and drops dozens of small nodes
// (its tree, copies of the functions it calls, its simplified form), and the
// general allocator spent more time on them than the arithmetic did. Freed
// blocks wait in a list for each size, up to a bound, and the next node of
// that size takes one; anything larger or past the bound goes to the general
// allocator. Nodes are made and dropped on one thread, as every tree is.
void* AllocateNode(std::size_t iBytes);
// iBytes is the size that AllocateNode was given for p.
void FreeNode(void* p, std::size_t iBytes);
