#include "style/SystemColours.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Text(const ColourSet<RgbColour>& colours)
{
    std::string s;
    for (const RgbColour& colour : colours)
        s += (s.empty() ? "" : " ") + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
             std::to_string(colour.b);
    return s;
}

// From 0..255 components, opaque unless told.
ThemeColour Rgb(int r, int g, int b, double a = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}
} // namespace

// The five colours in the canvas's order: text, background, selected text,
// selected background, invalid.
TEST(SystemColours, FromTheTheme)
{
    struct Row
    {
        const char* pszWhat;
        ThemeReading theme;
        const char* pszColours;
    };
    const Row rows[] = {
        // Adwaita and its dark variant, as GTK 3.24 gives them
        {"light", {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(53, 132, 228), Rgb(146, 149, 149)},
         "0,0,0 255,255,255 255,255,255 53,132,228 146,149,149"},
        {"dark", {Rgb(255, 255, 255), Rgb(45, 45, 45), Rgb(255, 255, 255), Rgb(21, 83, 158), Rgb(145, 145, 144)},
         "255,255,255 45,45,45 255,255,255 21,83,158 145,145,144"},
        // a see-through text is laid over the background, a missing background is white
        {"see-through",
         {Rgb(0, 0, 0, 0.5), Rgb(0, 0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 100), Rgb(0, 0, 0, 0.25)},
         "128,128,128 255,255,255 255,255,255 0,0,100 191,191,191"},
        // a selection that would not show takes the text's colours swapped
        {"no selection", {Rgb(20, 20, 20), Rgb(250, 250, 250), Rgb(20, 20, 20), Rgb(255, 255, 255), Rgb(120, 120, 120)},
         "20,20,20 250,250,250 250,250,250 20,20,20 120,120,120"},
        {"selected text unseen",
         {Rgb(20, 20, 20), Rgb(250, 250, 250), Rgb(0, 0, 100), Rgb(0, 0, 110), Rgb(120, 120, 120)},
         "20,20,20 250,250,250 250,250,250 20,20,20 120,120,120"},
        // an insensitive colour like the text or the background is replaced by the halfway colour
        {"invalid as text", {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 100), Rgb(10, 10, 10)},
         "0,0,0 255,255,255 255,255,255 0,0,100 128,128,128"},
        {"invalid as back", {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 100), Rgb(0, 0, 0, 0)},
         "0,0,0 255,255,255 255,255,255 0,0,100 128,128,128"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        EXPECT_EQ(Text(SystemColours(row.theme)), row.pszColours);
    }
}
