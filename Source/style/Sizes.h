#pragma once

// The canvas text size in points: what a start without a settings file uses,
// and the range the canvas keeps any other size in.
const int g_iDefaultFontSize = 16;
const int g_iMinFontSize = 4;
const int g_iMaxFontSize = 48;

// The canvas stacks its lines in slots, each a line's height with a gap above
// it. Lines stand off the left edge by the left margin; the right margin keeps
// their room clear of the scroll indicator.
const float g_fLineGap = 10.0f;
const float g_fLeftMargin = 5.0f;
const float g_fRightMargin = 15.0f;

// The width lines are laid out for in a client area fClientWidth wide.
inline float LineWidth(float fClientWidth)
{
    return fClientWidth - (g_fLeftMargin + g_fRightMargin);
}

// The smallest outer size of the main window.
const int g_iMinWidth = 250;
const int g_iMinHeight = 150;
