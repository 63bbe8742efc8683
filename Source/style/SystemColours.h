#pragma once

#include "style/ColourSet.h"

// A colour as the desktop's theme gives it: components from 0 to 1, with an
// opacity, for it may be see-through or missing (all zero).
struct ThemeColour
{
    double r;
    double g;
    double b;
    double a;
};

// What the theme sets for a text view: its text and background, as selected,
// and its text when insensitive.
struct ThemeReading
{
    ThemeColour m_Text;
    ThemeColour m_Base;
    ThemeColour m_SelectedText;
    ThemeColour m_SelectedBase;
    ThemeColour m_InsensitiveText;
};

// The canvas's five colours from the theme's: each laid over what it is drawn
// on (a background without one is white), a selection that would not show
// drawn in the text's colours swapped, and an invalid colour that could not
// be told from the text or the background halfway between them.
ColourSet<RgbColour> SystemColours(const ThemeReading& theme);
