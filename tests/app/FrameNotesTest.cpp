// Notes, headings, ans and View > Group Digits in the real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/image.h>
#include <wx/menu.h>

#include "FrameFixture.h"
#include "TempFolder.h"
#include "formats/ListExport.h"
#include "render/DigitGroups.h"

namespace {

class FrameNotes : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override
    {
        CreateFolder("quorvel-notes");
        // notes in UTF-8 need a locale that converts them; the fixture puts the old one back
        setlocale(LC_ALL, "C.UTF-8");
        setlocale(LC_NUMERIC, "C");
    }
    void Open(const SettingsRecord& record = SettingsRecord()) { CFrameFixture::Open(record, m_sDir); }
    void Restart()
    {
        delete m_pFrame;
        m_pFrame = nullptr;
        Open();
    }
    std::string KeptFile() const { return ReadFile(Path("quorvel.lines")); }
    void DeleteLine(int iUp)
    {
        for (int i = 0; i < iUp; ++i)
            PressKey(WXK_UP);
        PressKey(WXK_DELETE);
        PressKey(WXK_ESCAPE);
    }

    // The clipboard's text, read by another program while the window hands it over.
    static std::string ClipboardText()
    {
        return OutputOf("timeout 10 xclip -o -selection clipboard -t UTF8_STRING 2>&1");
    }
};

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

}  // namespace

// Notes typed in the box go with their lines: drawn, exported, copied, kept
// in the file, deleted and brought back, and replayed at the next start; a
// comma in a note stays a comma. ans goes on from the last result.
TEST_F(FrameNotes, NotesTravelWithTheirLines)
{
    const std::string sLong(4000, 'z');
    Open();
    Choose(ID_KEEP_LINES);
    Enter("# Rent");
    Enter("rent = 1450*12 # a year, 12 months = 1 year");
    Enter("ans/12 # Grüße, € # per month");
    Enter(("1,5*2 # 1,5 apples " + sLong).c_str());
    Type("ans*2 # preview");
    Settle();
    const std::string sLines = "# Rent; rent = 1450*12 = 17400  # a year, 12 months = 1 year; "
                               "ans/12 = 1450  # Grüße, € # per month; 1.5*2 = 3  # 1,5 apples " + sLong;
    EXPECT_EQ(Lines(), sLines + "; ans*2 = 6  # preview");
    CanvasPixels();   // the notes drawn through the toolkit, the long one cut

    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.txt").c_str()));
    EXPECT_EQ(ReadFile(Path("list.txt")), "# Rent\nrent = 1450*12 = 17400  # a year, 12 months = 1 year\n"
                                          "ans/12 = 1450  # Grüße, € # per month\n"
                                          "1.5*2 = 3  # 1,5 apples " + sLong + "\nans*2 = 6  # preview\n");
    // the pictures draw the notes as text, the heading too
    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.svg").c_str()));
    const std::string sSvg = ReadFile(Path("list.svg"));
    for (const char* pszText : {">Rent<", ">a year, 12 months = 1 year<", ">Grüße, € # per month<"})
        EXPECT_NE(sSvg.find(pszText), std::string::npos) << pszText;
    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.png").c_str()));
    EXPECT_EQ(ReadFile(Path("list.png")).compare(1, 3, "PNG"), 0);
    EXPECT_EQ(KeptFile(), "+ # Rent\n+ rent = 1450*12 # a year, 12 months = 1 year\n"
                          "+ ans/12 # Grüße, € # per month\n+ 1.5*2 # 1,5 apples " + sLong + "\n");

    if (std::system("command -v xclip >/dev/null 2>&1") == 0) {
        PressKey(WXK_UP);
        PressKey(WXK_UP);
        PressKey(WXK_UP);
        EXPECT_FALSE(PressKey(3, "CS", 'C'));
        Settle();
        EXPECT_EQ(ClipboardText(), "\\frac{\\mathit{ans}}{12} = 1450\\qquad\\text{Grüße, € \\# per month}");
        PressKey(WXK_ESCAPE);
    }

    Type("");
    DeleteLine(4);    // the heading
    DeleteLine(1);    // 1,5*2 with its long note
    EXPECT_EQ(Lines(), "rent = 1450*12 = 17400  # a year, 12 months = 1 year; ans/12 = 1450  # Grüße, € # per month; _");
    PressKey(26, "C", 'z');
    PressKey(26, "C", 'z');
    PressKey(WXK_ESCAPE);
    EXPECT_EQ(Lines(), sLines + "; _");

    Restart();
    EXPECT_TRUE(m_pFrame->IsKeepingLines());
    EXPECT_EQ(Lines(), sLines + "; _");
    Enter("ans+1 # on from the replay");
    EXPECT_EQ(LinesOf(m_pCanvas->GetList()).substr(sLines.size()), "; ans+1 = 4  # on from the replay; _");
}

// The item groups every long number in the drawing only, off at first and
// remembered by Save Settings in a line of its own; turned off, the canvas
// draws exactly what it drew before.
TEST_F(FrameNotes, GroupDigitsItemGroupsTheDrawingOnly)
{
    Open();
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    EXPECT_FALSE(pMenuBar->IsChecked(ID_GROUP_DIGITS));
    m_pFrame->SetNumberMode(ModeBinary);
    Enter("2^31+1/3");
    Settle();
    const wxImage before = CanvasPixels();
    const std::string sSettings = Path("quorvel.ini");
    m_pFrame->WriteSettings(sSettings.c_str());
    EXPECT_EQ(ReadFile(sSettings).find("group_digits"), std::string::npos);

    Choose(ID_GROUP_DIGITS);
    EXPECT_TRUE(pMenuBar->IsChecked(ID_GROUP_DIGITS));
    EXPECT_TRUE(GroupsAllDigits());
    EXPECT_FALSE(SamePixels(CanvasPixels(), before));
    EXPECT_EQ(m_pCanvas->GetList().ExportText(),
              "0b10^0b11111+0b1/0b11 = 0b10000000000000000000000000000000.010101010101010101011\n");
    m_pFrame->WriteSettings(sSettings.c_str());
    EXPECT_NE(ReadFile(sSettings).find("\ngroup_digits 1\n"), std::string::npos);

    Choose(ID_GROUP_DIGITS);
    EXPECT_FALSE(pMenuBar->IsChecked(ID_GROUP_DIGITS));
    EXPECT_TRUE(SamePixels(CanvasPixels(), before));

    delete m_pFrame;
    m_pFrame = nullptr;
    SettingsRecord record;
    record.m_bGroupDigits = true;
    Open(record);
    EXPECT_TRUE(m_pFrame->GetMenuBar()->IsChecked(ID_GROUP_DIGITS));
    EXPECT_TRUE(GroupsAllDigits());
}
