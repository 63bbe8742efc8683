// Draws the program's icon, a white radical sign on a blue rounded square, at
// 48, 32 and 16 pixels and writes the pixels as a C++ header, so the program
// carries finished images and does no drawing at start-up:
//     make-icon > Source/app/IconImages.h
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Point
{
    float x;
    float y;
};

// The radical sign, in units of the icon's side.
const Point g_Radical[] = {{0.15f, 0.57f}, {0.27f, 0.51f}, {0.42f, 0.81f}, {0.59f, 0.21f}, {0.86f, 0.21f}};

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
    const float r = 0.2f;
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
    const float fHalfStroke = std::max(0.045f, 0.75f / iSize);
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
            // blue (20, 60, 160) blended towards white by the stroke's share
            const float fWhite = iInside ? float(iStroke) / iInside : 0.0f;
            pixels.push_back(static_cast<unsigned char>(20 + fWhite * 235));
            pixels.push_back(static_cast<unsigned char>(60 + fWhite * 195));
            pixels.push_back(static_cast<unsigned char>(160 + fWhite * 95));
            pixels.push_back(static_cast<unsigned char>(255 * iInside / (iSamples * iSamples)));
        }
    }
    return pixels;
}

}  // namespace

int main()
{
    printf("// Made by tools/MakeIcon.cpp; do not edit.\n#pragma once\n\n");
    for (int iSize : {48, 32, 16}) {
        const std::vector<unsigned char> pixels = DrawIcon(iSize);
        printf("static const unsigned char g_Icon%d[%d * %d * 4] = {", iSize, iSize, iSize);
        for (size_t i = 0; i < pixels.size(); ++i)
            printf("%s%u,", i % 24 ? "" : "\n   ", pixels[i]);
        printf("\n};\n\n");
    }
    return 0;
}
