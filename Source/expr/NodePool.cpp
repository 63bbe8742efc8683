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

// Sizes are counted in steps of 16 bytes, which keeps a long double member
// aligned; every node class fits within the largest step.
constexpr std::size_t c_iStep = 16;
constexpr std::size_t c_iSizes = 8;
// Far more than the trees of a line need; a freed tree of thousands of nodes
// gives the rest back, so that the lists hold at most a few megabytes.
constexpr int c_iMaxWaiting = 4096;

struct FreeBlock
{
    FreeBlock* m_pNext;
};

struct FreeList
{
    FreeBlock* m_pFirst = nullptr;
    int m_iCount = 0;
};

FreeList s_Lists[c_iSizes];

// The list of blocks of iBytes, or null when they are too large for one.
FreeList* ListFor(std::size_t iBytes)
{
    const std::size_t iIndex = (iBytes + c_iStep - 1) / c_iStep - 1;
    return c_bPooled && iIndex < c_iSizes ? &s_Lists[iIndex] : nullptr;
}
}

void* AllocateNode(std::size_t iBytes)
{
    FreeList* pList = ListFor(iBytes);
    if (!pList)
        return ::operator new(iBytes);
    if (!pList->m_pFirst)
        return ::operator new((iBytes + c_iStep - 1) / c_iStep * c_iStep);  // the whole step, for reuse
    FreeBlock* pBlock = pList->m_pFirst;
    pList->m_pFirst = pBlock->m_pNext;
    --pList->m_iCount;
    return pBlock;
}

void FreeNode(void* p, std::size_t iBytes)
{
    FreeList* pList = ListFor(iBytes);
    if (!pList || pList->m_iCount == c_iMaxWaiting) {
        ::operator delete(p);
        return;
    }
    FreeBlock* pBlock = static_cast<FreeBlock*>(p);
    pBlock->m_pNext = pList->m_pFirst;
    pList->m_pFirst = pBlock;
    ++pList->m_iCount;
}
