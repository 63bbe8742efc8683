#pragma once

#include "style/ColourSet.h"

// The colour styles of the View menu, in the order of their items.
enum StyleIndex
{
    StyleBlackGrey,
    StyleBlackWhite,
    StyleGreenBlack,
    StyleWhiteBlack,
    StyleYellowBlue,
    StyleCount
};

// The five colours of each style.
inline constexpr ColourSet<RgbColour> g_Styles[StyleCount] = {
    {{{0, 0, 0}, {224, 224, 224}, {255, 255, 255}, {0, 0, 100}, {160, 160, 160}}},      // Black/Grey
    {{{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 100}, {220, 220, 220}}},      // Black/White
    {{{0, 255, 0}, {0, 0, 0}, {0, 0, 0}, {230, 230, 230}, {0, 110, 0}}},                // Green/Black
    {{{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {230, 230, 230}, {110, 110, 110}}},        // White/Black
    {{{255, 255, 0}, {0, 0, 200}, {0, 0, 0}, {255, 255, 200}, {110, 110, 80}}},         // Yellow/Blue
};

// The colours until a settings file or a style command changes them: the
// Black/White style.
inline constexpr const ColourSet<RgbColour>& g_DefaultColours = g_Styles[StyleBlackWhite];
