/*
 * Chooses a display for a window and fits the window into it. FitWindowPlace scores the usable
 * areas with Overlap and Gap, then shrinks the window and shifts it with MoveInside, one axis at a
 * time. Span ends are computed in long long, since start plus length can exceed an int.
 */
#include "desktop/WindowPlace.h"

#include <algorithm>

namespace {

// The length that [iStart, iStart + iLength) shares with [iAreaStart, iAreaStart + iAreaLength).
long long Overlap(int iStart, int iLength, int iAreaStart, int iAreaLength)
{
    const long long iFrom = std::max<long long>(iStart, iAreaStart);
    const long long iTo = std::min<long long>(static_cast<long long>(iStart) + iLength,
                                              static_cast<long long>(iAreaStart) + iAreaLength);
    // Spans that are apart must give 0: two negative lengths would otherwise multiply into a
    // positive overlap.
    return iTo > iFrom ? iTo - iFrom : 0;
}

// How far [iStart, iStart + iLength) lies outside [iAreaStart, iAreaStart + iAreaLength).
long long Gap(int iStart, int iLength, int iAreaStart, int iAreaLength)
{
    const long long iBefore = static_cast<long long>(iAreaStart) - (static_cast<long long>(iStart) + iLength);
    const long long iAfter = static_cast<long long>(iStart) - (static_cast<long long>(iAreaStart) + iAreaLength);
    // Span 1000 to 1200 against area 0 to 800 gives -1200 and 200, so the gap is 200; touching
    // spans give 0.
    return std::max<long long>({iBefore, iAfter, 0});
}

// The start of a span of iLength moved just far enough to lie within the area.
int MoveInside(int iStart, int iLength, int iAreaStart, int iAreaLength)
{
    // For length 800 in an area from 0 to 1920 the last start is 1120: 1500 becomes 1120 and -50
    // becomes 0.
    const long long iLast = static_cast<long long>(iAreaStart) + iAreaLength - iLength;
    return static_cast<int>(std::max<long long>(iAreaStart, std::min<long long>(iStart, iLast)));
}

}  // namespace

ScreenRect FitWindowPlace(const ScreenRect& rWanted, const std::vector<ScreenRect>& vAreas, int iMinWidth,
                          int iMinHeight)
{
    ScreenRect rPlace = rWanted;
    rPlace.m_iWidth = std::max(rWanted.m_iWidth, iMinWidth);
    rPlace.m_iHeight = std::max(rWanted.m_iHeight, iMinHeight);

    // Most overlap first; with none anywhere, the smallest distance.
    const ScreenRect* pArea = nullptr;
    long long iBestOverlap = 0;
    long long iBestDistance = 0;
    for (const ScreenRect& area : vAreas) {
        if (area.m_iWidth <= 0 || area.m_iHeight <= 0)
            continue;
        const long long iOverlap = Overlap(rPlace.m_iX, rPlace.m_iWidth, area.m_iX, area.m_iWidth) *
                                   Overlap(rPlace.m_iY, rPlace.m_iHeight, area.m_iY, area.m_iHeight);
        const long long iDx = Gap(rPlace.m_iX, rPlace.m_iWidth, area.m_iX, area.m_iWidth);
        const long long iDy = Gap(rPlace.m_iY, rPlace.m_iHeight, area.m_iY, area.m_iHeight);
        const long long iDistance = iDx * iDx + iDy * iDy;
        // Strict comparisons keep the earlier area on a tie. Distance counts only while no overlap
        // has been found.
        if (!pArea || iOverlap > iBestOverlap || (iBestOverlap == 0 && iOverlap == 0 && iDistance < iBestDistance)) {
            pArea = &area;
            iBestOverlap = iOverlap;
            iBestDistance = iDistance;
        }
    }
    // Returns the request itself, without the minimum size applied.
    if (!pArea)
        return rWanted;

    // The area wins over the minimum size. Shrinking comes first because MoveInside needs the
    // final length.
    rPlace.m_iWidth = std::min(rPlace.m_iWidth, pArea->m_iWidth);
    rPlace.m_iHeight = std::min(rPlace.m_iHeight, pArea->m_iHeight);
    rPlace.m_iX = MoveInside(rPlace.m_iX, rPlace.m_iWidth, pArea->m_iX, pArea->m_iWidth);
    rPlace.m_iY = MoveInside(rPlace.m_iY, rPlace.m_iHeight, pArea->m_iY, pArea->m_iHeight);
    return rPlace;
}
