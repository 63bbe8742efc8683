#include "expr/NodePool.h"

#include <new>

namespace
{
// Builds with the address sanitizer give every node to the general allocator,
// so that a node used after it was freed is caught there and not handed on.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUORVEL_ADDRESS_SANITIZER)
constexpr bool c_bPooled = false;
#else
constexpr bool c_bPooled = true;
#endif

// Sizes are counted in steps of 8 bytes. A class with a long double member
// has a size that is a multiple of 16, so its step is too, and every block of
// it in a 16-aligned slab stays aligned for the long double.
constexpr std::size_t c_iStep = 8;
constexpr std::size_t c_iSizes = 16;
constexpr std::size_t c_iSlabBytes = 16 * 1024;

struct FreeBlock
{
    FreeBlock* m_pNext;
};

// The slab's first bytes link it to the one before, so that every slab stays
// reachable (and a leak checker sees them as such).
struct Slab
{
    Slab* m_pPrevious;
};
constexpr std::size_t c_iSlabHeader = 16;
static_assert(sizeof(Slab) <= c_iSlabHeader, "the slab header keeps the blocks 16-aligned");

struct SizeList
{
    FreeBlock* m_pFirst = nullptr;
    char* m_pUncut = nullptr;  // the rest of the newest slab, not yet handed out
    char* m_pEnd = nullptr;
    Slab* m_pSlabs = nullptr;
};

SizeList s_Lists[c_iSizes];

std::size_t BlockBytes(std::size_t iBytes) { return (iBytes + c_iStep - 1) / c_iStep * c_iStep; }

// The list of blocks of iBytes, or null when they are too large for one.
SizeList* ListFor(std::size_t iBytes)
{
    const std::size_t iIndex = (iBytes + c_iStep - 1) / c_iStep - 1;
    return c_bPooled && iIndex < c_iSizes ? &s_Lists[iIndex] : nullptr;
}

// Kept out of line: AllocateNode, whose every call but a few per slab takes a
// freed block, stays a handful of instructions.
[[gnu::noinline]] void* CutBlock(SizeList& list, std::size_t iBlock)
{
    if (list.m_pEnd - list.m_pUncut < static_cast<std::ptrdiff_t>(iBlock)) {
        char* pSlab = static_cast<char*>(::operator new(c_iSlabBytes));
        list.m_pSlabs = new (pSlab) Slab{list.m_pSlabs};
        list.m_pUncut = pSlab + c_iSlabHeader;
        list.m_pEnd = pSlab + c_iSlabBytes;
    }
    void* pBlock = list.m_pUncut;
    list.m_pUncut += iBlock;
    return pBlock;
}
}

void* AllocateNode(std::size_t iBytes)
{
    SizeList* pList = ListFor(iBytes);
    if (!pList)
        return ::operator new(iBytes);
    if (!pList->m_pFirst)
        return CutBlock(*pList, BlockBytes(iBytes));
    FreeBlock* pBlock = pList->m_pFirst;
    pList->m_pFirst = pBlock->m_pNext;
    return pBlock;
}

void FreeNode(void* p, std::size_t iBytes)
{
    SizeList* pList = ListFor(iBytes);
    if (!pList) {
        ::operator delete(p);
        return;
    }
    FreeBlock* pBlock = static_cast<FreeBlock*>(p);
    pBlock->m_pNext = pList->m_pFirst;
    pList->m_pFirst = pBlock;
}
