#pragma once

#include <functional>

#include "style/ColourSet.h"

class wxWindow;

// The desktop theme's colours for the canvas ("Style System"), read from the
// style the theme gives a text view placed in the window, and news of a change
// of theme while the program runs: another theme, or its dark variant asked
// for or dropped. Calls onChange once the new theme is in force; lives no
// longer than the window it reads.
class CThemeColours
{
public:
    CThemeColours(wxWindow* pWindow, std::function<void()> onChange);
    ~CThemeColours();
    CThemeColours(const CThemeColours&) = delete;
    CThemeColours& operator=(const CThemeColours&) = delete;

    // The five colours of the canvas in the theme now in force.
    ColourSet<RgbColour> Read() const;

    // Called by the toolkit's signal handlers: hears of a change and tells of
    // it once the toolkit is idle, when the new style is in place.
    void Changed();

private:
    static int Tell(void* pSelf);

    std::function<void()> m_OnChange;
    void* m_pWidget;     // the window's widget
    void* m_pSettings;   // the toolkit's settings object, or null
    unsigned m_iIdle;    // the pending call of Tell, or 0
};
