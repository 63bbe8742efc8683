#include "app/Frame.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "FrameFixture.h"
#include "Settings.h"
#include "app/ExprTextCtrl.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"
#include "expr/Expr.h"
#include "language/NumberFormat.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaCanvas.h"

namespace {

using Frame = CFrameFixture;

}  // namespace

TEST_F(Frame, StartsWithTheDefaults)
{
    Open();
    WaitUntilPlaced();
    EXPECT_EQ(m_pFrame->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(m_pFrame->GetSize(), wxSize(350, 250));
    EXPECT_EQ(m_pFrame->GetMinSize(), wxSize(g_iMinWidth, g_iMinHeight));
    EXPECT_EQ(m_pCanvas->GetFontSize(), 16);
    EXPECT_FALSE(m_pFrame->HasFlag(wxSTAY_ON_TOP));
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(pMenuBar->GetMenuCount(), 4u);
    EXPECT_TRUE(pMenuBar->IsChecked(ID_DECIMAL));
    EXPECT_FALSE(pMenuBar->IsChecked(ID_HEXADECIMAL));
    EXPECT_FALSE(pMenuBar->IsChecked(ID_BINARY));
    EXPECT_FALSE(pMenuBar->IsChecked(ID_MIXED));
    EXPECT_FALSE(pMenuBar->IsChecked(ID_STAY_ON_TOP));
    EXPECT_EQ(GetDisplayMode(), ModeDecimal);
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);

    // the canvas over the input box, each 2 pixels inside the panel
    EXPECT_EQ(m_pInput->GetId(), ID_INPUT);
    EXPECT_EQ(m_pInput->GetParent()->GetId(), ID_PANEL);
    EXPECT_EQ(m_pCanvas->GetParent(), m_pInput->GetParent());
    EXPECT_EQ(m_pCanvas->GetPosition(), wxPoint(2, 2));
    EXPECT_EQ(m_pInput->GetPosition().y, m_pCanvas->GetRect().GetBottom() + 1 + 4);
    EXPECT_EQ(m_pInput->GetParent()->GetClientSize().y, m_pInput->GetRect().GetBottom() + 1 + 2);

    const ColourSet<wxColour>& colours = m_pCanvas->GetColours();
    EXPECT_EQ(colours[0], wxColour(0, 0, 0));
    EXPECT_EQ(colours[1], wxColour(255, 255, 255));
    EXPECT_EQ(colours[4], wxColour(220, 220, 220));
    const wxIconBundle icons = m_pFrame->GetIcons();
    EXPECT_EQ(icons.GetIconCount(), 3u);
    for (int iSize : {48, 32, 16})
        EXPECT_EQ(icons.GetIconOfExactSize(iSize).GetWidth(), iSize);
}

// Values from the file that fit the display are used as they are; only the
// canvas clamps the text size.
TEST_F(Frame, StartsWithTheStoredSettings)
{
    SettingsRecord record;
    ReadSettings("pos 120 40\nsize 500 400\nfontsize 100\nstay_on_top 7\ndefault_back_color 0 0 200\n", record);
    Open(record);
    EXPECT_EQ(m_pFrame->GetPosition(), wxPoint(120, 40));
    EXPECT_EQ(m_pFrame->GetSize(), wxSize(500, 400));
    EXPECT_EQ(m_pCanvas->GetFontSize(), 48);
    EXPECT_TRUE(m_pFrame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(m_pFrame->GetMenuBar()->IsChecked(ID_STAY_ON_TOP));
    EXPECT_EQ(m_pCanvas->GetColours()[1], wxColour(0, 0, 200));
}

TEST_F(Frame, SavedSettingsAreTheWindowsCurrentOnes)
{
    SettingsRecord record;
    ReadSettings("fontsize 2\nstay_on_top 7\nselected_back_color 1 2 3\n", record);
    Open(record);
    m_pFrame->SetSize(70, 80, 400, 300);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorvel-frame-settings";
    std::filesystem::create_directories(dir);
    const std::string sPath = (dir / "quorvel.ini").string();

    EXPECT_EQ(m_pFrame->WriteSettings(sPath.c_str()), "");
    std::ifstream file(sPath);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "pos 70 80\nsize 400 300\nfontsize 4\nstay_on_top 1\n"
              "default_front_color 0 0 0\ndefault_back_color 255 255 255\n"
              "selected_front_color 255 255 255\nselected_back_color 1 2 3\n"
              "invalid_front_color 220 220 220\n");
    // a failure comes back as a sentence for the message box
    const std::string sError = m_pFrame->WriteSettings((dir / "missing" / "quorvel.ini").c_str());
    EXPECT_NE(sError.find("missing/quorvel.ini"), std::string::npos) << sError;
    std::filesystem::remove_all(dir);
}

// Each row types a line (or presses Enter: null) and shows the canvas's lines and the box after it.
TEST_F(Frame, PreviewAndEnter)
{
    struct Row { const char* pszTyped; const char* pszLines; const char* pszBox; };
    const Row rows[] = {
        {"1", "1 = 1", "1"},
        {"1+", "1 = 1!", "1+"},                        // the last good preview, marked invalid
        {"1+2", "1+2 = 3", "1+2"},
        {nullptr, "1+2 = 3; _", ""},
        {nullptr, "1+2 = 3; _", ""},                   // Enter on an empty box adds nothing
        {"1,5*2", "1+2 = 3; 1.5*2 = 3", "1,5*2"},      // a comma is a point; the box keeps it
        {nullptr, "1+2 = 3; 1.5*2 = 3; _", ""},
        {"x = 2+3", "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5", "x = 2+3"},
        {nullptr, "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; _", ""},
        {"x*2", "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; x*2 = 10", "x*2"},
        {nullptr, "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; x*2 = 10; _", ""},
        {"x = 1", "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; x*2 = 10; x = 1 = 1", "x = 1"},
        {nullptr, "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; x*2 = 10; x = 1 = 1; _", ""},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTyped ? row.pszTyped : "Enter");
        if (row.pszTyped)
            Type(row.pszTyped);
        else
            PressKey(WXK_RETURN);
        EXPECT_EQ(Lines(), row.pszLines);
        EXPECT_EQ(Box(), row.pszBox);
    }
    // emptying the box empties the current line
    Type("7");
    Type("");
    EXPECT_EQ(Lines(), "1+2 = 3; 1.5*2 = 3; x = 2+3 = 5; x*2 = 10; x = 1 = 1; _");
}

TEST_F(Frame, DefinitionsAndRefusedNames)
{
    Open();
    Type("f(x) = x*2+3*4");
    PressKey(WXK_RETURN);
    EXPECT_EQ(Lines(), "f(x) = x*2+3*4 = x*2+12; _");

    // pi = 3 shows like any assignment, but Enter keeps it in the box and stores nothing
    Type("pi = 3");
    EXPECT_EQ(Lines(), "f(x) = x*2+3*4 = x*2+12; pi = 3 = 3");
    PressKey(WXK_RETURN);
    EXPECT_EQ(Lines(), "f(x) = x*2+3*4 = x*2+12; pi = 3 = 3");
    EXPECT_EQ(Box(), "pi = 3");
    EXPECT_EQ(m_pFrame->GetSymbolTable().FindVariable("pi"), nullptr);
    Type("pi");
    PressKey(WXK_RETURN);
    EXPECT_EQ(Lines(), "f(x) = x*2+3*4 = x*2+12; pi = 3.141592654; _");

    // Shift+Enter wraps the line instead of carrying it out
    Type("f(1)");
    m_pInput->SetInsertionPointEnd();
    PressKey(WXK_RETURN, "S");
    EXPECT_EQ(Box(), "(f(1))");
    EXPECT_EQ(Lines(), "f(x) = x*2+3*4 = x*2+12; pi = 3.141592654; f(1) = 14");
}

// Enter with an older line selected copies its part into the box in place of the box's selection.
TEST_F(Frame, EnterWithASelectionCopiesThePart)
{
    Open();
    Type("1+2");
    PressKey(WXK_RETURN);

    m_pCanvas->SelectOlder();
    PressKey(WXK_RETURN);
    EXPECT_EQ(Box(), "3");
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 1);
    EXPECT_FALSE(m_pCanvas->HasSelection());
    EXPECT_EQ(Lines(), "1+2 = 3; 3 = 3");   // the box's text is previewed, nothing is entered

    Type("10*(4)");
    m_pInput->SetSelection(4, 5);
    m_pCanvas->SelectOlder();
    m_pCanvas->SelectOlder();                // past the preview to the entered line
    m_pCanvas->SelectExpressionPart();
    PressKey(WXK_RETURN);
    EXPECT_EQ(Box(), "10*(1+2)");
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 7);
    EXPECT_EQ(Lines(), "1+2 = 3; 10*(1+2) = 30");
}

TEST_F(Frame, EnterOnASelectedBlankLineKeepsTheSelection)
{
    Open();
    m_pCanvas->SelectOlder();   // the list holds only the blank current line
    PressKey(WXK_RETURN);
    EXPECT_TRUE(m_pCanvas->HasSelection());
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Lines(), "_");
}

// Under a locale that writes numbers with a comma, numbers are still read
// and written with a point, while text still converts in the locale's encoding.
TEST_F(Frame, NumbersKeepThePointUnderAnyLocale)
{
    const char* pszLocale = "de_DE.UTF-8";
    if (!setlocale(LC_ALL, pszLocale)) {
        if (geteuid() == 0)
            std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1");
        if (!setlocale(LC_ALL, pszLocale)) {
            SetProgramLocale();
            GTEST_SKIP() << "the locale " << pszLocale << " is not available";
        }
    }
    setenv("LC_ALL", pszLocale, 1);
    SetProgramLocale();
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), pszLocale);

    Open();
    Type("1,5*2");
    EXPECT_EQ(Lines(), "1.5*2 = 3");
    Type("x = 2,5/2");
    PressKey(WXK_RETURN);
    Type("x*10");
    EXPECT_EQ(Lines(), "x = 2.5/2 = 1.25; x*10 = 12.5");
    // non-ASCII text goes through the C library's conversion both ways
    const wxString sUmlaut = wxString::FromUTF8("\xC3\xA4");
    EXPECT_STREQ(sUmlaut.mb_str(wxConvLibc).data(), "\xC3\xA4");
    EXPECT_EQ(wxString("\xC3\xA4", wxConvLibc), sUmlaut);
    // a character the language cannot use leaves the last good preview, marked invalid
    Type("x*10\xC3\xA4");
    EXPECT_EQ(Lines(), "x = 2.5/2 = 1.25; x*10 = 12.5!");

    unsetenv("LC_ALL");
    setlocale(LC_ALL, "C");
    SetProgramLocale();
}
