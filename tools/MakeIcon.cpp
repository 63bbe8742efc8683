// Draws the program's icon, a white radical sign on a blue rounded square, from
// the one shape description below, for every place the icon is needed:
//     make-icon header OUT.h      48, 32 and 16 pixels as a C++ header, so the
//                                 program carries finished images and does no
//                                 drawing at start-up
//     make-icon icons DIR NAME    DIR/<N>x<N>/apps/NAME.png for the desktop's
//                                 sizes and DIR/scalable/apps/NAME.svg
// It draws with no toolkit, so the build needs no display.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Point
{
    float x;
    float y;
};

// The shape, in units of the icon's side: a square with corners rounded by
// g_fCorner and the radical sign drawn with round ends and joins.
const Point g_Radical[] = {{0.15f, 0.57f}, {0.27f, 0.51f}, {0.42f, 0.81f}, {0.59f, 0.21f}, {0.86f, 0.21f}};
const float g_fCorner = 0.2f;
const float g_fHalfStroke = 0.045f;
const unsigned char g_Blue[3] = {20, 60, 160};

float DistanceToSegment(Point p, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::max(0.0f, std::min(1.0f, t));
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool InRoundedSquare(Point p)
{
    const float r = g_fCorner;
    const float cx = std::max(r, std::min(1.0f - r, p.x));
    const float cy = std::max(r, std::min(1.0f - r, p.y));
    return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r && p.x >= 0 && p.x <= 1 && p.y >= 0 &&
           p.y <= 1;
}

bool OnRadical(Point p, float fHalfStroke)
{
    for (size_t i = 0; i + 1 < sizeof(g_Radical) / sizeof(g_Radical[0]); ++i)
        if (DistanceToSegment(p, g_Radical[i], g_Radical[i + 1]) <= fHalfStroke)
            return true;
    return false;
}

// RGBA pixels, row by row. Each pixel is sampled 4 x 4 times, so the edges
// come out smooth at every size.
std::vector<unsigned char> DrawIcon(int iSize)
{
    const int iSamples = 4;
    // The stroke stays at least a pixel and a half wide at 16 pixels.
    const float fHalfStroke = std::max(g_fHalfStroke, 0.75f / iSize);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < iSize; ++y) {
        for (int x = 0; x < iSize; ++x) {
            int iInside = 0, iStroke = 0;
            for (int sy = 0; sy < iSamples; ++sy) {
                for (int sx = 0; sx < iSamples; ++sx) {
                    const Point p = {(x + (sx + 0.5f) / iSamples) / iSize, (y + (sy + 0.5f) / iSamples) / iSize};
                    if (!InRoundedSquare(p))
                        continue;
                    ++iInside;
                    if (OnRadical(p, fHalfStroke))
                        ++iStroke;
                }
            }
            // blue blended towards white by the stroke's share
            const float fWhite = iInside ? float(iStroke) / iInside : 0.0f;
            for (unsigned char c : g_Blue)
                pixels.push_back(static_cast<unsigned char>(c + fWhite * (255 - c)));
            pixels.push_back(static_cast<unsigned char>(255 * iInside / (iSamples * iSamples)));
        }
    }
    return pixels;
}

bool WriteHeader(const std::string& sPath)
{
    FILE* pFile = std::fopen(sPath.c_str(), "w");
    if (!pFile)
        return false;
    std::fprintf(pFile, "// Made by tools/MakeIcon.cpp; do not edit.\n#pragma once\n\n");
    for (int iSize : {48, 32, 16}) {
        const std::vector<unsigned char> pixels = DrawIcon(iSize);
        std::fprintf(pFile, "static const unsigned char g_Icon%d[%d * %d * 4] = {", iSize, iSize, iSize);
        for (size_t i = 0; i < pixels.size(); ++i)
            std::fprintf(pFile, "%s%u,", i % 24 ? "" : "\n   ", pixels[i]);
        std::fprintf(pFile, "\n};\n\n");
    }
    return std::fclose(pFile) == 0;
}

bool WritePng(const std::string& sPath, int iSize)
{
    const std::vector<unsigned char> pixels = DrawIcon(iSize);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = iSize;
    image.height = iSize;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, sPath.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// The same shape as a vector drawing on a 128-unit square. Its stroke is the
// exact one; only the small bitmaps thicken it to stay visible.
bool WriteSvg(const std::string& sPath)
{
    const float s = 128;
    FILE* pFile = std::fopen(sPath.c_str(), "w");
    if (!pFile)
        return false;
    std::fprintf(pFile,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">\n"
                 "  <rect width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%02x%02x%02x\"/>\n"
                 "  <polyline points=\"",
                 s, s, s, s, s, s, g_fCorner * s, g_Blue[0], g_Blue[1], g_Blue[2]);
    for (size_t i = 0; i < sizeof(g_Radical) / sizeof(g_Radical[0]); ++i)
        std::fprintf(pFile, "%s%g,%g", i ? " " : "", g_Radical[i].x * s, g_Radical[i].y * s);
    std::fprintf(pFile,
                 "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%g\""
                 " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
                 "</svg>\n",
                 2 * g_fHalfStroke * s);
    return std::fclose(pFile) == 0;
}

// The sizes of the desktop's icon theme folders.
bool WriteIcons(const std::string& sDir, const std::string& sName)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (int iSize : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const fs::path folder = fs::path(sDir) / (std::to_string(iSize) + "x" + std::to_string(iSize)) / "apps";
        fs::create_directories(folder, error);
        const fs::path file = folder / (sName + ".png");
        if (!WritePng(file.string(), iSize)) {
            std::fprintf(stderr, "make-icon: cannot write %s\n", file.c_str());
            return false;
        }
    }
    const fs::path folder = fs::path(sDir) / "scalable" / "apps";
    fs::create_directories(folder, error);
    const fs::path file = folder / (sName + ".svg");
    if (!WriteSvg(file.string())) {
        std::fprintf(stderr, "make-icon: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string sCommand = argc > 1 ? argv[1] : "";
    if (sCommand == "header" && argc == 3) {
        if (WriteHeader(argv[2]))
            return 0;
        std::fprintf(stderr, "make-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    if (sCommand == "icons" && argc == 4)
        return WriteIcons(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: make-icon header OUT.h\n       make-icon icons DIR NAME\n");
    return 2;
}
