// The window under a large desktop font: the input box keeps room for its text.
#include <gtk/gtk.h>

#include <string>

#include "FrameFixture.h"

namespace {

class DesktopFont : public CFrameFixture
{
protected:
    void SetUp() override
    {
        GtkSettings* pSettings = gtk_settings_get_default();
        gchar* pszFont = nullptr;
        g_object_get(pSettings, "gtk-font-name", &pszFont, nullptr);
        m_sFont = pszFont ? pszFont : "";
        g_free(pszFont);
    }
    void TearDown() override
    {
        CFrameFixture::TearDown();
        SetFont(m_sFont);
    }
    static void SetFont(const std::string& sFont)
    {
        g_object_set(gtk_settings_get_default(), "gtk-font-name", sFont.c_str(), nullptr);
    }

    std::string m_sFont;
};

}  // namespace

// The box is as tall as its text and a margin, and lies whole inside the window.
TEST_F(DesktopFont, LargeFontKeepsTheInputBoxWhole)
{
    for (const char* pszFont : {"DejaVu Sans 22", "DejaVu Sans 36"}) {
        SCOPED_TRACE(pszFont);
        SetFont(pszFont);
        Open();
        WaitUntilPlaced();
        const wxRect box = m_pInput->GetRect();
        EXPECT_GE(box.height, m_pInput->GetCharHeight() + 8);
        EXPECT_LE(box.GetBottom(), m_pInput->GetParent()->GetClientSize().y);
        EXPECT_GT(m_pCanvas->GetClientSize().y, 0);
        delete m_pFrame;
        m_pFrame = nullptr;
    }
}
