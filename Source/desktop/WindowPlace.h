#pragma once

#include <vector>

// A rectangle of screen pixels, x to the right and y downward; on a desktop of
// several displays the coordinates may be negative.
struct ScreenRect
{
    int m_iX;
    int m_iY;
    int m_iWidth;
    int m_iHeight;
};

inline bool operator==(const ScreenRect& a, const ScreenRect& b)
{
    return a.m_iX == b.m_iX && a.m_iY == b.m_iY && a.m_iWidth == b.m_iWidth && a.m_iHeight == b.m_iHeight;
}

// Where a window that asks for rWanted (outer edges) goes, given the client
// areas of the displays, the primary one first. A size below iMinWidth x
// iMinHeight counts as that size, which the window takes anyway. The window
// lands on the display it overlaps most, or on the nearest one when it
// overlaps none (the first of equals); if it does not fit there it is made no
// larger than that display's area and moved just far enough to lie wholly on
// it. A window that fits keeps its place and size. Areas without width or
// height are no displays; with none left the wanted rectangle is returned.
ScreenRect FitWindowPlace(const ScreenRect& rWanted, const std::vector<ScreenRect>& vAreas, int iMinWidth,
                          int iMinHeight);
