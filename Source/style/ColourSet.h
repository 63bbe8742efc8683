#pragma once

#include <array>

// The five colours of the canvas, always in this order: the settings keys, the
// View styles, the frame, the canvas and the drawing surface index them alike.
enum ColourIndex
{
    ColourDefaultFront,   // formulas and text
    ColourDefaultBack,    // the canvas background
    ColourSelectedFront,  // text of a selected part of a line
    ColourSelectedBack,   // background of a selected part
    ColourInvalidFront,   // the result of a line that does not parse, and the scroll indicator
    ColourCount
};

// One opaque colour, 8 bits per component: the core's form of a colour.
struct RgbColour
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// One value per colour, indexed by ColourIndex: RgbColour in the core and the
// settings file, wxColour in the window.
template <typename T>
using ColourSet = std::array<T, ColourCount>;
