// The PNG rows come back out as given, read by libpng, whatever bands they
// came in, in a palette while the colours fit one and in RGB otherwise.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/PngRows.h"

namespace
{
struct Decoded
{
    bool bRead = false;
    unsigned iWidth = 0, iHeight = 0;
    bool bIndexed = false;
    std::vector<unsigned char> vRgb;
};

Decoded Decode(const std::string& sFile)
{
    Decoded decoded;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, sFile.data(), sFile.size()))
        return decoded;
    decoded.iWidth = image.width;
    decoded.iHeight = image.height;
    decoded.bIndexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    decoded.vRgb.resize(PNG_IMAGE_SIZE(image));
    decoded.bRead = png_image_finish_read(&image, nullptr, decoded.vRgb.data(), 0, nullptr) != 0;
    return decoded;
}

// Pixel iIndex of a picture with iColours colours, each pixel R, G, B.
std::uint32_t Colour(int iIndex, int iColours)
{
    const unsigned i = unsigned(iIndex % iColours);
    return (i * 7 % 256) << 16 | (i / 256 * 20) << 8 | (255 - i % 256);
}
}  // namespace

TEST(PngRows, RowsComeBackAsGivenTheMissingOnesBlack)
{
    // 2 by 3 pixels; the second call gives more rows than are left
    const unsigned char aRows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const unsigned char aLast[] = {200, 201, 202, 203, 204, 205, 99, 99, 99, 99, 99, 99};
    struct Row { int iGiven; std::vector<unsigned char> vWanted; };
    const Row rows[] = {
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 200, 201, 202, 203, 204, 205}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0, 0}},
    };
    for (bool bIndexed : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.iGiven) + (bIndexed ? " indexed" : " RGB"));
            CPngRows png(2, 3, bIndexed);
            EXPECT_TRUE(png.AddRgbRows(aRows, 6, 2));
            if (row.iGiven == 3) {
                EXPECT_TRUE(png.AddRgbRows(aLast, 6, 2));
            }
            const Decoded decoded = Decode(png.Finish());
            ASSERT_TRUE(decoded.bRead);
            EXPECT_EQ(decoded.iWidth, 2u);
            EXPECT_EQ(decoded.iHeight, 3u);
            EXPECT_EQ(decoded.bIndexed, bIndexed);
            EXPECT_EQ(decoded.vRgb, row.vWanted);
        }
    }
}

// Words of a drawn surface, rows wider than the picture, in bands of any
// height (each packed apart); an indexed file takes 256 colours, not 257,
// and then gives no file at all.
TEST(PngRows, BandsOfWordsMakeOnePicture)
{
    struct Row { bool bIndexed; int iColours; std::vector<int> viBands; bool bWritten; };
    const Row rows[] = {
        {true, 1, {37}, true},
        {true, 256, {1, 5, 30, 1}, true},
        {true, 257, {10, 27}, false},
        {false, 257, {10, 27}, true},
        {false, 3000, {2, 2, 33}, true},
    };
    const int iWidth = 70, iHeight = 37, iStride = 75;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iColours) + (row.bIndexed ? " colours indexed" : " colours RGB"));
        std::vector<std::uint32_t> vWords(std::size_t(iStride) * iHeight, 0xAB000000);
        std::vector<unsigned char> vWanted;
        for (int y = 0; y < iHeight; ++y) {
            for (int x = 0; x < iWidth; ++x) {
                const std::uint32_t iColour = Colour(y * iWidth + x, row.iColours);
                vWords[y * iStride + x] |= iColour;   // the top byte is not read
                vWanted.insert(vWanted.end(), {(unsigned char)(iColour >> 16), (unsigned char)(iColour >> 8),
                                               (unsigned char)iColour});
            }
        }
        CPngRows png(iWidth, iHeight, row.bIndexed);
        bool bTaken = true;
        int iTop = 0;
        for (int iBand : row.viBands) {
            bTaken = png.AddPixelRows(&vWords[iTop * iStride], iStride * sizeof(std::uint32_t), iBand) && bTaken;
            iTop += iBand;
        }
        if (row.bWritten) {
            EXPECT_TRUE(bTaken);   // a failure may be told late, but never one that is none
        }
        const std::string sFile = png.Finish();
        if (!row.bWritten) {
            EXPECT_EQ(sFile, "");
            continue;
        }
        const Decoded decoded = Decode(sFile);
        ASSERT_TRUE(decoded.bRead);
        EXPECT_EQ(decoded.bIndexed, row.bIndexed);
        EXPECT_TRUE(decoded.vRgb == vWanted);
        EXPECT_EQ(png.Finish(), "") << "a second Finish";
    }
}

TEST(PngRows, AnEmptyPictureIsNoFile)
{
    for (bool bIndexed : {true, false}) {
        CPngRows png(0, 5, bIndexed);
        EXPECT_EQ(png.Finish(), "");
    }
}
