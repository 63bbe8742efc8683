#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "expr/NodePool.h"

namespace
{

struct Block
{
    unsigned char* m_p;
    unsigned char m_iMark;
};

void Fill(const Block& block, std::size_t iBytes) { std::memset(block.m_p, block.m_iMark, iBytes); }

bool Intact(const Block& block, std::size_t iBytes)
{
    for (std::size_t i = 0; i < iBytes; ++i)
        if (block.m_p[i] != block.m_iMark)
            return false;
    return true;
}

// Blocks of each size, pooled or not, many slabs' worth of them, with freed
// blocks taken again in between: no two blocks overlap, and a block whose size
// is a multiple of 16 (as that of any node with a long double) is 16-aligned.
TEST(NodePool, BlocksStayApartAndAligned)
{
    const std::size_t sizes[] = {1, 8, 12, 24, 32, 40, 48, 64, 96, 120, 128, 129, 200};
    for (std::size_t iBytes : sizes) {
        SCOPED_TRACE(iBytes);
        const std::size_t iAlign = iBytes % 16 == 0 ? 16 : iBytes % 8 == 0 ? 8 : 1;
        std::vector<Block> blocks;
        for (int i = 0; i < 5000; ++i) {
            blocks.push_back({static_cast<unsigned char*>(AllocateNode(iBytes)), static_cast<unsigned char>(i)});
            Fill(blocks.back(), iBytes);
        }
        for (std::size_t i = 0; i < blocks.size(); i += 2)
            FreeNode(blocks[i].m_p, iBytes);
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            blocks[i].m_p = static_cast<unsigned char*>(AllocateNode(iBytes));
            blocks[i].m_iMark = static_cast<unsigned char>(255 - i);
            Fill(blocks[i], iBytes);
        }
        for (const Block& block : blocks) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.m_p) % iAlign, 0u);
            ASSERT_TRUE(Intact(block, iBytes));
        }
        for (const Block& block : blocks)
            FreeNode(block.m_p, iBytes);
    }
}

}  // namespace
