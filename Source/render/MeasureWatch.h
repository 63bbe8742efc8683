#pragma once

#include <functional>

class wxWindow;

// Hears of the toolkit's changes to how text measures while the program
// runs: the screen's resolution or scale, the font settings (name, hinting,
// antialiasing) or the installed fonts. Calls onChange for each; lives no
// longer than the window it watches.
class CMeasureWatch
{
public:
    CMeasureWatch(wxWindow* pWindow, std::function<void()> onChange);
    ~CMeasureWatch();
    CMeasureWatch(const CMeasureWatch&) = delete;
    CMeasureWatch& operator=(const CMeasureWatch&) = delete;

    // Called by the toolkit's signal handlers.
    void Changed() { m_OnChange(); }

private:
    std::function<void()> m_OnChange;
    void* m_pSettings;  // the toolkit's settings object, or null
    void* m_pWidget;    // the window's widget, or null
};
