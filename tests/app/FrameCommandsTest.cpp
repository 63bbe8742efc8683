// The menu commands of the main window, sent as the menu bar sends them.
#include "app/Frame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "FrameFixture.h"
#include "TempFolder.h"
#include "language/BuiltinFunctions.h"

namespace {

class Commands : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-commands"); }
};

// What the export's dialogs showed; the file dialog is answered with m_sAnswer
// (empty: Cancel), a message box with OK.
struct ExportDialogs
{
    int operator()(wxDialog* pDialog)
    {
        if (wxFileDialog* pFile = dynamic_cast<wxFileDialog*>(pDialog)) {
            m_sFileDialog = std::string((pFile->GetMessage() + "|" + pFile->GetWildcard() + "|" +
                                         pFile->GetDirectory() + "|" + pFile->GetFilename()).utf8_str()) +
                            "|" + std::to_string(pFile->GetFilterIndex()) +
                            (pFile->GetWindowStyle() & wxFD_SAVE ? "|save" : "") +
                            (pFile->GetWindowStyle() & wxFD_OVERWRITE_PROMPT ? "|prompt" : "");
            if (m_sAnswer.empty())
                return wxID_CANCEL;
            // GTK's chooser takes the name only once it has read the folder
            const wxString sAnswer = wxString::FromUTF8(m_sAnswer.c_str());
            pFile->SetPath(sAnswer);
            for (int i = 0; i < 100 && pFile->GetPath() != sAnswer; ++i) {
                wxYield();
                wxMilliSleep(10);
            }
            return wxID_OK;
        }
        if (wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(pDialog))
            m_sMessage = std::string((pBox->GetCaption() + ": " + pBox->GetMessage()).utf8_str());
        return wxID_OK;
    }

    std::string m_sAnswer;
    std::string m_sFileDialog;
    std::string m_sMessage;
};

// Records the background colour of each repaint of the canvas, then lets it paint.
class CPaintSpy : public wxEvtHandler
{
public:
    explicit CPaintSpy(CFormulaCanvas* pCanvas) : m_pCanvas(pCanvas) { pCanvas->PushEventHandler(this); }
    ~CPaintSpy() override { m_pCanvas->RemoveEventHandler(this); }

    // The background of the next repaint, or "none" when none came in time.
    std::string NextPaint()
    {
        m_sPainted = "none";
        for (int i = 0; i < 50 && m_sPainted == "none"; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        return m_sPainted;
    }

private:
    void OnPaint(wxPaintEvent& event)
    {
        m_sPainted = std::string(m_pCanvas->GetColours()[1].GetAsString().utf8_str());
        event.Skip();
    }

    CFormulaCanvas* m_pCanvas;
    std::string m_sPainted;

    DECLARE_EVENT_TABLE()
};

BEGIN_EVENT_TABLE(CPaintSpy, wxEvtHandler)
    EVT_PAINT(CPaintSpy::OnPaint)
END_EVENT_TABLE()

}  // namespace

// Every item with its id, text (with the accelerator after a tab), help and kind.
TEST_F(Commands, MenuBarItemByItem)
{
    const char* const menus[] = {
        "&File: 6001 &Export [Export the list of lines to a text file]; -; 6002 &Save Settings []; "
        "6037 &Keep Lines Between Runs [Keep the lines entered for the next start] check; -; "
        "6003 &About [About Quorvel and its makers, the Quorvel team]; -; 6004 E&xit []",
        "&View: 6005 Decimal Numbers\tF5 [Decimal Numbers] check; 6006 Hexadecimal Numbers\tF6 [Hexadecimal "
        "Numbers] check; 6007 Binary Numbers\tF7 [Binary Numbers] check; 6008 Mixed Numbers\tF8 [Mixed Numbers] "
        "check; 6038 &Group Digits [Group the digits of every long number] check; -; 6009 Text Size Decrease\tCtrl+1 [Decrease]; 6010 Text Size Increase\tCtrl+2 [Increase]; -; "
        "6011 Window Stay on Top [Toggle] check; -; 6012 Style Black/Grey []; 6013 Style Black/White []; "
        "6014 Style Green/Black []; 6015 Style White/Black []; 6016 Style Yellow/Blue []; 6039 Style System []",
        "&Math: 6017 sqrt [Squareroot]; 6018 sin [Sine]; 6019 cos [Cosine]; 6020 tan [Tangent]; 6021 sind [Sine]; "
        "6022 cosd [Cosine]; 6023 tand [Tangent]; 6024 asin [Arcsine]; 6025 acos [Arccosine]; "
        "6027 log [Logarithm base 10]; 6028 log2 [Logarithm base 2]; 6029 log16 [Logarithm base 16]; "
        "6030 ln [Natural Logarithm]; -; 6031 or [Bitwise OR]; 6032 xor [Bitwise XOR]; 6033 and [Bitwise AND]",
        "&Number: 6034 ceil [Ceil]; 6035 floor [Floor]; 6036 round [Round]",
    };
    Open();
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    ASSERT_EQ(pMenuBar->GetMenuCount(), WXSIZEOF(menus));
    for (size_t i = 0; i < WXSIZEOF(menus); ++i) {
        SCOPED_TRACE(i);
        std::string s = std::string(pMenuBar->GetMenuLabel(i).utf8_str()) + ":";
        for (const wxMenuItem* pItem : pMenuBar->GetMenu(i)->GetMenuItems()) {
            if (s.back() != ':')
                s += ";";
            if (pItem->IsSeparator()) {
                s += " -";
                continue;
            }
            s += " " + std::to_string(pItem->GetId()) + " " + std::string(pItem->GetItemLabel().utf8_str()) + " [" +
                 std::string(pItem->GetHelp().utf8_str()) + "]" + (pItem->IsCheckable() ? " check" : "");
        }
        EXPECT_EQ(s, menus[i]);
    }
}

// Exactly one mode item is checked afterwards, even after the toolkit's own
// toggle unchecked the item that was chosen again.
TEST_F(Commands, NumberModeItems)
{
    const int ids[] = {ID_DECIMAL, ID_HEXADECIMAL, ID_BINARY, ID_MIXED};
    const int sequence[] = {ID_HEXADECIMAL, ID_HEXADECIMAL, ID_MIXED, ID_BINARY, ID_DECIMAL, ID_DECIMAL};
    Open();
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    for (int iChosen : sequence) {
        SCOPED_TRACE(iChosen);
        pMenuBar->Check(iChosen, !pMenuBar->IsChecked(iChosen));
        Choose(iChosen);
        EXPECT_EQ(GetDisplayMode(), iChosen - ID_DECIMAL);
        for (int iId : ids)
            EXPECT_EQ(pMenuBar->IsChecked(iId), iId == iChosen) << iId;
    }
}

TEST_F(Commands, TextSizeStepsStopAt4And48)
{
    struct Row { int iId; int iTimes; int iFontSize; };
    const Row rows[] = {
        {ID_TEXT_SMALLER, 3, 4}, {ID_TEXT_SMALLER, 1, 4}, {ID_TEXT_LARGER, 1, 8},
        {ID_TEXT_LARGER, 2, 16}, {ID_TEXT_LARGER, 8, 48}, {ID_TEXT_LARGER, 1, 48},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iId) + " x" + std::to_string(row.iTimes));
        for (int i = 0; i < row.iTimes; ++i)
            Choose(row.iId);
        EXPECT_EQ(m_pCanvas->GetFontSize(), row.iFontSize);
    }
}

// Each style sets its five colours and repaints the canvas in them at once.
TEST_F(Commands, StylesRepaintTheCanvasAtOnce)
{
    struct Row { int iId; wxColour colours[5]; };
    const Row rows[] = {
        {ID_STYLE_GREEN_BLACK, {{0, 255, 0}, {0, 0, 0}, {0, 0, 0}, {230, 230, 230}, {0, 110, 0}}},
        {ID_STYLE_BLACK_GREY, {{0, 0, 0}, {224, 224, 224}, {255, 255, 255}, {0, 0, 100}, {160, 160, 160}}},
        {ID_STYLE_WHITE_BLACK, {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {230, 230, 230}, {110, 110, 110}}},
        {ID_STYLE_YELLOW_BLUE, {{255, 255, 0}, {0, 0, 200}, {0, 0, 0}, {255, 255, 200}, {110, 110, 80}}},
        {ID_STYLE_BLACK_WHITE, {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 100}, {220, 220, 220}}},
    };
    Open();
    Enter("1+2");
    CPaintSpy spy(m_pCanvas);
    ASSERT_EQ(spy.NextPaint(), "white");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iId);
        Choose(row.iId);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_pCanvas->GetColours()[i], row.colours[i]) << i;
        EXPECT_EQ(spy.NextPaint(), std::string(row.colours[1].GetAsString().utf8_str()));
    }
}

// Stay on top moves the window level and the check mark together; Save
// Settings then writes what the commands changed.
TEST_F(Commands, StayOnTopAndSaveSettings)
{
    Open(SettingsRecord(), m_sDir);
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    for (bool bOnTop : {true, false, true}) {
        SCOPED_TRACE(bOnTop);
        pMenuBar->Check(ID_STAY_ON_TOP, bOnTop);  // the toolkit's own toggle
        Choose(ID_STAY_ON_TOP);
        EXPECT_EQ(m_pFrame->HasFlag(wxSTAY_ON_TOP), bOnTop);
        EXPECT_EQ(pMenuBar->IsChecked(ID_STAY_ON_TOP), bOnTop);
    }
    Choose(ID_STYLE_YELLOW_BLUE);
    Choose(ID_TEXT_LARGER);
    Choose(ID_HEXADECIMAL);   // the mode is never saved
    m_pFrame->SetSize(60, 70, 400, 300);
    Choose(ID_SAVE_SETTINGS);
    EXPECT_EQ(ReadFile(Path("quorvel.ini")),
              "pos 60 70\nsize 400 300\nfontsize 20\nstay_on_top 1\n"
              "default_front_color 255 255 0\ndefault_back_color 0 0 200\n"
              "selected_front_color 0 0 0\nselected_back_color 255 255 200\n"
              "invalid_front_color 110 110 80\n");
}

// Math and Number items put their text in place of the box's selection.
TEST_F(Commands, InsertItemsReplaceTheSelection)
{
    struct Row { const char* pszText; long iFrom; long iTo; int iId; const char* pszBox; long iCursor; const char* pszLines; };
    const Row rows[] = {
        {"12", 2, 2, 6017, "12sqrt(", 7, "12 = 12!"},
        {"12", 0, 2, 6017, "sqrt(", 5, "12 = 12!"},
        {"5", 1, 1, ID_OR, "5 or ", 5, "5 = 5!"},
        {"5 or ", 5, 5, 6029, "5 or log16(", 11, ""},
        {"2*", 0, 0, 6036, "round(2*", 6, ""},
        {"2.5", 0, 0, 6035, "floor(2.5", 6, "2.5 = 2.5!"},
        {"x", 1, 1, ID_AND, "x and ", 6, ""},
        {"1", 0, 1, 6034, "ceil(", 5, "1 = 1!"},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszText) + " " + std::to_string(row.iId));
        m_pFrame->GetCanvas()->SetCurrentEntry(nullptr);
        Type(row.pszText);
        m_pInput->SetSelection(row.iFrom, row.iTo);
        Choose(row.iId);
        EXPECT_EQ(Box(), row.pszBox);
        EXPECT_EQ(m_pInput->GetInsertionPoint(), row.iCursor);
        if (*row.pszLines) {
            EXPECT_EQ(Lines(), row.pszLines);
        }
        EXPECT_TRUE(m_pCanvas->GetList().IsCurrentInvalid());
    }
    // a selected line of the list is deselected
    Type("");
    Enter("7");
    PressKey(WXK_UP);
    Choose(6018);
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(Box(), "sin(");
}

// The menu items of the built-in functions come from their table; each id must
// fall in the range the event table sends to the insert command.
TEST_F(Commands, EveryFunctionItemInsertsItsName)
{
    Open();
    for (const BuiltinFunction& function : BuiltinFunctions()) {
        if (function.m_iMenu == MenuNone)
            continue;
        SCOPED_TRACE(function.m_pszName);
        Type("");
        Choose(function.m_iMenuId);
        EXPECT_EQ(Box(), std::string(function.m_pszName) + "(");
    }
}

TEST_F(Commands, AboutBox)
{
    std::string sShown;
    long iStyle = 0;
    wxWindow* pParent = nullptr;
    auto answer = [&](wxDialog* pDialog) {
        wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        if (pBox) {
            sShown = std::string((pBox->GetCaption() + "|" + pBox->GetMessage()).utf8_str());
            iStyle = pBox->GetMessageDialogStyle();
            pParent = pBox->GetParent();
        }
        return wxID_OK;
    };
    CDialogAnswers<decltype(answer)> dialogs(answer);
    Open();
    Choose(ID_ABOUT);
    EXPECT_EQ(dialogs.m_iShown, 1);
    EXPECT_EQ(sShown, "About Quorvel|Quorvel\nVersion 1.6\n\nMade by the Quorvel team\nhttps://quorvel.example.org");
    EXPECT_EQ(iStyle & (wxOK | wxCANCEL | wxYES_NO | wxICON_ERROR | wxICON_WARNING), wxOK);
    EXPECT_EQ(pParent, m_pFrame);
}

// The file dialog as the export asks; the file holds the lines oldest first,
// the line being typed last, and replaces an older file.
TEST_F(Commands, ExportWritesTheListToTheChosenFile)
{
    ExportDialogs shown;
    CDialogAnswers<ExportDialogs&> dialogs(shown);
    Open();
    Enter("1+2");
    Enter("x = 2+3");
    Enter("255");
    Enter("f(x) = x*2+3*4");
    PressKey(WXK_UP);
    PressKey(WXK_UP);
    PressKey(WXK_DELETE);      // 255 goes
    PressKey(WXK_ESCAPE);
    Type("2*3");

    shown.m_sAnswer = Path("list.txt");
    std::ofstream(shown.m_sAnswer) << "an older and longer file, replaced as a whole\n";
    Choose(ID_EXPORT);
    EXPECT_EQ(shown.m_sFileDialog,
              "Save File As|All Files, (*.*)|*.*|Text Files, (*.txt)|*.txt|||1|save");
    EXPECT_EQ(ReadFile(shown.m_sAnswer), "1+2 = 3\nx = 2+3 = 5\nf(x) = x*2+3*4 = x*2+12\n2*3 = 6\n");
    EXPECT_EQ(shown.m_sMessage, "");
    EXPECT_EQ(Lines(), "1+2 = 3; x = 2+3 = 5; f(x) = x*2+3*4 = x*2+12; 2*3 = 6");   // nothing changes
    EXPECT_EQ(Box(), "2*3");

    // in hexadecimal only the numbers differ
    PressKey(WXK_F6);
    Choose(ID_EXPORT);
    EXPECT_EQ(ReadFile(shown.m_sAnswer), "0x1+0x2 = 0x3\nx = 0x2+0x3 = 0x5\nf(x) = x*0x2+0x3*0x4 = x*0x2+0xc\n0x2*0x3 = 0x6\n");

    // a cancelled dialog writes nothing
    shown.m_sAnswer.clear();
    Choose(ID_EXPORT);
    EXPECT_EQ(dialogs.m_iShown, 3);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDir), std::filesystem::directory_iterator()), 1);
}

// An empty list with an empty box gives an empty file; a file name that the
// user's locale cannot spell is written all the same.
TEST_F(Commands, ExportEmptyListToANonAsciiName)
{
    ExportDialogs shown;
    CDialogAnswers<ExportDialogs&> dialogs(shown);
    shown.m_sAnswer = Path("\xC3\xA4rger \xE2\x82\xAC.txt");
    setlocale(LC_ALL, "C");   // the fixture puts the program's locale back
    Open();
    Choose(ID_EXPORT);
    EXPECT_EQ(shown.m_sMessage, "");
    ASSERT_TRUE(std::filesystem::exists(shown.m_sAnswer));
    EXPECT_EQ(ReadFile(shown.m_sAnswer), "");
}

// A file that cannot be written is reported with its name and the system's
// reason, and a file already there stays whole. (GTK's file dialog offers no
// missing folder, so the names go straight to the export.)
TEST_F(Commands, FailedExportIsReportedAndKeepsTheOldFile)
{
    ExportDialogs shown;
    CDialogAnswers<ExportDialogs&> dialogs(shown);
    const std::string sOld = "the previous export\n";
    std::ofstream(Path("old.txt")) << sOld;
    struct Row { std::string sPath; int iError; };
    std::vector<Row> rows = {
        {Path("missing/list.txt"), ENOENT},
        {Path("old.txt/list.txt"), ENOTDIR},
        {"/dev/full", ENOSPC},
    };
    if (geteuid() != 0)
        rows.push_back({"/list.txt", EACCES});   // a folder the user may not write
    Open();
    Enter("1+2");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sPath);
        shown.m_sMessage.clear();
        m_pFrame->ExportTo(wxString::FromUTF8(row.sPath.c_str()));
        EXPECT_EQ(shown.m_sMessage, "Quorvel: Cannot export the list to \"" + row.sPath + "\": " + strerror(row.iError));
        EXPECT_EQ(ReadFile(Path("old.txt")), sOld);
    }
}
