// View > Style System: the canvas in the desktop theme's colours, read back
// from the window's pixels on the screen. Run once in the default theme and
// once under GTK_THEME=Adwaita:dark (the test gui-dark-theme).
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include <wx/image.h>

#include "FrameFixture.h"
#include "TempFolder.h"

namespace {

// How a picture of the canvas looks: its background, taken at the top left,
// and the pixel that differs most from it, which is the text's.
struct Look
{
    int iBackground;   // grey level, 0 to 255
    int iText;
    bool IsDark() const { return iBackground < 80 && iText > 180; }
    bool IsLight() const { return iBackground > 200 && iText < 80; }
};

class SystemStyle : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-system-style");
        m_bDarkTheme = getenv("GTK_THEME") && std::string(getenv("GTK_THEME")).find(":dark") != std::string::npos;
    }
    void TearDown() override
    {
        PreferDark(false);
        CFrameFixture::TearDown();
    }

    // The desktop asks for the theme's dark variant, or drops it, as GNOME's switch does.
    static void PreferDark(bool bDark)
    {
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", bDark ? TRUE : FALSE, nullptr);
        Settle();
        Settle();
    }

    // The canvas as the X server holds it.
    Look LookOfCanvas()
    {
        m_pCanvas->Refresh();
        m_pCanvas->Update();
        for (int i = 0; i < 30; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        // what the X server holds for the canvas's window
        GtkWidget* pWidget = m_pCanvas->GetHandle();
        const wxSize size = m_pCanvas->GetClientSize();
        GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gtk_widget_get_window(pWidget), 0, 0, size.x, size.y);
        EXPECT_TRUE(pPixbuf);
        if (!pPixbuf)
            return Look{-1, -1};
        wxImage image(size.x, size.y);
        const int iStride = gdk_pixbuf_get_rowstride(pPixbuf);
        const int iChannels = gdk_pixbuf_get_n_channels(pPixbuf);
        const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const guchar* p = pPixels + y * iStride + x * iChannels;
                image.SetRGB(x, y, p[0], p[1], p[2]);
            }
        g_object_unref(pPixbuf);
        auto grey = [&](int x, int y) {
            return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
        };
        Look look{grey(4, 4), grey(4, 4)};
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth() - 20; ++x)   // not the scroll indicator
                if (std::abs(grey(x, y) - look.iBackground) > std::abs(look.iText - look.iBackground))
                    look.iText = grey(x, y);
        return look;
    }

    std::string Background() const { return std::string(m_pCanvas->GetColours()[1].GetAsString(wxC2S_HTML_SYNTAX).utf8_str()); }

    bool m_bDarkTheme = false;
};

}  // namespace

// The canvas takes the theme's colours, and follows the desktop from light to
// dark and back while it runs.
TEST_F(SystemStyle, FollowsTheThemeWhileRunning)
{
    Open();
    Enter("1+2");
    Choose(ID_STYLE_SYSTEM);
    EXPECT_TRUE(m_pFrame->IsSystemStyle());
    Look look = LookOfCanvas();
    if (m_bDarkTheme) {
        EXPECT_TRUE(look.IsDark()) << look.iBackground << " " << look.iText;
        return;   // the variant is fixed by GTK_THEME
    }
    EXPECT_TRUE(look.IsLight()) << look.iBackground << " " << look.iText;
    PreferDark(true);
    look = LookOfCanvas();
    EXPECT_TRUE(look.IsDark()) << look.iBackground << " " << look.iText;
    PreferDark(false);
    look = LookOfCanvas();
    EXPECT_TRUE(look.IsLight()) << look.iBackground << " " << look.iText;
}

// A designed style keeps its own colours in any theme, and chosen after
// Style System it stops the following.
TEST_F(SystemStyle, DesignedStylesStayAsTheyAre)
{
    Open();
    Enter("1+2");
    Choose(ID_STYLE_SYSTEM);
    Choose(ID_STYLE_YELLOW_BLUE);
    EXPECT_FALSE(m_pFrame->IsSystemStyle());
    EXPECT_EQ(Background(), "#0000C8");
    PreferDark(true);
    EXPECT_EQ(Background(), "#0000C8");
    Choose(ID_STYLE_BLACK_WHITE);
    const Look look = LookOfCanvas();
    EXPECT_EQ(look.iBackground, 255);
    EXPECT_EQ(look.iText, 0);
}

// Save Settings writes the theme's colours as any style's, and one line more
// that a later start reads to follow the theme again.
TEST_F(SystemStyle, SavedAndTakenUpAgain)
{
    Open(SettingsRecord(), m_sDir);
    Choose(ID_STYLE_SYSTEM);
    const std::string sBackground = Background();
    m_pFrame->SetSize(10, 20, 400, 300);
    Choose(ID_SAVE_SETTINGS);
    const std::string sSaved = ReadFile(Path("quorvel.ini"));
    EXPECT_NE(sSaved.find("\nstyle_system 1\n"), std::string::npos) << sSaved;
    Choose(ID_STYLE_GREEN_BLACK);
    Choose(ID_SAVE_SETTINGS);
    EXPECT_EQ(ReadFile(Path("quorvel.ini")).find("style_system"), std::string::npos);

    delete m_pFrame;
    m_pFrame = nullptr;
    SettingsRecord record;
    ASSERT_TRUE(LoadSettings(Path("quorvel.ini").c_str(), record));
    record.m_bSystemStyle = true;
    Open(record, m_sDir);
    EXPECT_TRUE(m_pFrame->IsSystemStyle());
    EXPECT_EQ(Background(), sBackground);
}
