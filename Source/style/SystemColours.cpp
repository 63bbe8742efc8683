/*
 * Flattens translucent theme colours into opaque ones from the bottom up, as each blend needs the
 * finished colour beneath it, then replaces results too close to tell apart.
 */
#include "style/SystemColours.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Clamped before scaling, so the cast cannot wrap: 0.5 gives 127.5, which rounds to 128, and fmax
// turns a NaN into 0.
unsigned char Component(double d)
{
    return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(d, 0.0), 1.0) * 255.0));
}

// The colour laid with its opacity over an opaque one.
RgbColour Over(const ThemeColour& top, const RgbColour& below)
{
    const double a = std::fmin(std::fmax(top.a, 0.0), 1.0);
    return {Component(top.r * a + below.r / 255.0 * (1 - a)), Component(top.g * a + below.g / 255.0 * (1 - a)),
            Component(top.b * a + below.b / 255.0 * (1 - a))};
}

// Colours nearer than this in every component are taken for the same.
const int c_iAlike = 24;

// One component 24 or more apart is enough to differ: black is alike to (23, 23, 23) but not to
// (24, 0, 0).
bool Alike(const RgbColour& x, const RgbColour& y)
{
    return std::abs(x.r - y.r) < c_iAlike && std::abs(x.g - y.g) < c_iAlike && std::abs(x.b - y.b) < c_iAlike;
}

RgbColour Halfway(const RgbColour& x, const RgbColour& y)
{
    return {static_cast<unsigned char>((x.r + y.r + 1) / 2), static_cast<unsigned char>((x.g + y.g + 1) / 2),
            static_cast<unsigned char>((x.b + y.b + 1) / 2)};
}
} // namespace

ColourSet<RgbColour> SystemColours(const ThemeReading& theme)
{
    const RgbColour white = {255, 255, 255};
    const RgbColour back = Over(theme.m_Base, white);
    const RgbColour front = Over(theme.m_Text, back);
    RgbColour selectedBack = Over(theme.m_SelectedBase, back);
    RgbColour selectedFront = Over(theme.m_SelectedText, selectedBack);
    // Both are replaced together, so the pair has the same contrast as front and back.
    if (Alike(selectedBack, back) || Alike(selectedFront, selectedBack)) {
        selectedBack = front;
        selectedFront = back;
    }
    RgbColour invalid = Over(theme.m_InsensitiveText, back);
    if (Alike(invalid, front) || Alike(invalid, back))
        invalid = Halfway(front, back);
    // Filled by position, so the order must stay that of ColourIndex.
    return {front, back, selectedFront, selectedBack, invalid};
}
