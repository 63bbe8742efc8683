/*
 * Checks how a loader object takes files into memory: what it holds before the first load, after a
 * good one, after a failed one, and when the source is larger than the limit. Each test writes its
 * own small files into a temporary folder and loads them by path. Most reuse one loader for
 * several loads, so they also show that a new load replaces the earlier text and size.
 */
#include "LoadFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "TempFolder.h"

class LoadFileTest : public ::testing::Test, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-loadfile"); }

    // Binary mode and an explicit length put the bytes on disk unchanged, zero bytes included.
    std::string Write(const char* pszName, const std::string& sContent)
    {
        const std::string sPath = Path(pszName);
        FILE* pFile = std::fopen(sPath.c_str(), "wb");
        EXPECT_NE(pFile, nullptr);
        std::fwrite(sContent.data(), 1, sContent.size(), pFile);
        std::fclose(pFile);
        return sPath;
    }
};

TEST_F(LoadFileTest, HoldsTheTextWithAFinalZero)
{
    CLoadFile file;
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetFileSize(), 0);

    ASSERT_TRUE(file.LoadText(Write("plain.ini", "pos 1 2\nsize 3 4").c_str()));
    EXPECT_STREQ(file.GetData(), "pos 1 2\nsize 3 4");
    // The size counts the final zero: 7 + 1 + 8 characters of text, plus one, make 17.
    EXPECT_EQ(file.GetFileSize(), 17);

    ASSERT_TRUE(file.LoadText(Write("empty.ini", "").c_str()));
    EXPECT_STREQ(file.GetData(), "");
    // An empty file still loads, as a lone zero byte, which sets it apart from the null data of a
    // failed load.
    EXPECT_EQ(file.GetFileSize(), 1);

    // bytes after a zero byte are held, but the text ends at it
    ASSERT_TRUE(file.LoadText(Write("binary.ini", std::string("ab\0cd\xff", 6)).c_str()));
    EXPECT_STREQ(file.GetData(), "ab");
    EXPECT_EQ(file.GetFileSize(), 7);
}

// A failed load releases what was held before.
TEST_F(LoadFileTest, MissingFileAndDirectoryFail)
{
    CLoadFile file;
    ASSERT_TRUE(file.LoadText(Write("a.ini", "x").c_str()));
    EXPECT_FALSE(file.LoadText((m_sDir + "/missing.ini").c_str()));
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetFileSize(), 0);

    EXPECT_FALSE(file.LoadText(m_sDir.c_str()));
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_FALSE(file.LoadText("/"));
}

// Only the first MiB is read: a larger file is cut there.
TEST_F(LoadFileTest, LargeFileIsCutAtOneMiB)
{
    const int iMax = CLoadFile::s_iMaxFileSize;
    ASSERT_EQ(iMax, 1 << 20);
    CLoadFile file;

    ASSERT_TRUE(file.LoadText(Write("exact.ini", std::string(iMax, 'a')).c_str()));
    EXPECT_EQ(file.GetFileSize(), iMax + 1);
    EXPECT_EQ(std::strlen(file.GetData()), size_t(iMax));

    ASSERT_TRUE(file.LoadText(Write("big.ini", std::string(iMax, 'b') + "tail").c_str()));
    EXPECT_EQ(file.GetFileSize(), iMax + 1);
    EXPECT_EQ(std::strlen(file.GetData()), size_t(iMax));
    // The last byte kept is the one just before "tail".
    EXPECT_EQ(file.GetData()[iMax - 1], 'b');
}

// A device with no end is read only up to the limit.
TEST_F(LoadFileTest, EndlessDeviceIsBounded)
{
    CLoadFile file;
    // Refusing the device passes as well; only a successful load has its size checked.
    if (file.LoadText("/dev/zero")) {
        EXPECT_LE(file.GetFileSize(), CLoadFile::s_iMaxFileSize + 1);
    }
}
