// The window's place and size as the display server, or a window manager
// (tools/with-display --window-manager), leaves them. Under a window manager
// the first window of a program takes another path than later ones; each test
// is also run alone (see cmake/Gui.cmake).
#include "app/Frame.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/display.h>
#include <wx/menu.h>

#include "FrameFixture.h"
#include "TempFolder.h"

namespace {

class WindowPlace : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-place"); }

    wxRect OpenAndWait(const char* pszSettings)
    {
        SettingsRecord record;
        ReadSettings(pszSettings, record);
        Open(record);
        return WaitUntilPlaced();
    }

    // The first two lines Save Settings writes.
    std::string SavedPlace()
    {
        EXPECT_EQ(m_pFrame->WriteSettings(Path("quorvel.ini").c_str()), "");
        const std::string sText = ReadFile(Path("quorvel.ini"));
        return sText.substr(0, sText.find('\n', sText.find('\n') + 1) + 1);
    }

    static std::string ToText(const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    }
};

}  // namespace

// The saved place and size are the window's, and Save Settings gives them back.
TEST_F(WindowPlace, SavedPlaceIsKept)
{
    EXPECT_EQ(ToText(OpenAndWait("pos 300 250\nsize 350 250\n")), "300,250 350x250");
    EXPECT_EQ(SavedPlace(), "pos 300 250\nsize 350 250\n");
    EXPECT_EQ(m_pFrame->GetClientSize().x, m_pFrame->GetMenuBar()->GetSize().x);
}

// A place and size that do not fit the display are brought onto it, smaller
// and moved; Save Settings then writes what the window has.
TEST_F(WindowPlace, PlacesOffTheDisplayAreBroughtOntoIt)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    struct Row { const char* pszSettings; wxRect expected; };
    const Row rows[] = {
        {"pos 50 50\nsize 2500 1400\n", area},
        {"pos 5000 5000\nsize 350 250\n", wxRect(area.GetRight() + 1 - 350, area.GetBottom() + 1 - 250, 350, 250)},
        {"pos -1200 40\nsize 350 250\n", wxRect(area.x, 40, 350, 250)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszSettings);
        const wxRect rect = OpenAndWait(row.pszSettings);
        EXPECT_EQ(ToText(rect), ToText(row.expected));
        EXPECT_EQ(SavedPlace(), "pos " + std::to_string(rect.x) + " " + std::to_string(rect.y) + "\nsize " +
                                    std::to_string(rect.width) + " " + std::to_string(rect.height) + "\n");
        // the input box is on the display, below the canvas
        const wxRect input = m_pInput->GetScreenRect();
        EXPECT_TRUE(area.Contains(input)) << ToText(input);
        EXPECT_GT(m_pCanvas->GetClientSize().y, 0);
        delete m_pFrame;
        m_pFrame = nullptr;
    }
}
