#include "app/Frame.h"

#include <filesystem>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "QuorvelVersion.h"
#include "Settings.h"
#include "access/WindowSpeech.h"
#include "app/ExprTextCtrl.h"
#include "app/FrameSettings.h"
#include "app/Icon.h"
#include "app/ThemeColours.h"
#include "app/WindowPlacement.h"
#include "expr/Expr.h"
#include "language/BuiltinFunctions.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "render/DigitGroups.h"
#include "render/DrawWx.h"
#include "render/FormulaCanvas.h"
#include "style/Styles.h"

BEGIN_EVENT_TABLE(CFrame, wxFrame)
    EVT_MENU(ID_EXPORT, CFrame::ExportList)
    EVT_MENU(ID_SAVE_SETTINGS, CFrame::OnSaveSettings)
    EVT_MENU(ID_KEEP_LINES, CFrame::OnKeepLines)
    EVT_MENU(ID_GROUP_DIGITS, CFrame::OnGroupDigits)
    EVT_MENU(ID_ABOUT, CFrame::OnAbout)
    EVT_MENU(ID_EXIT, CFrame::OnExit)
    EVT_MENU_RANGE(ID_DECIMAL, ID_MIXED, CFrame::OnNumberMode)
    EVT_MENU_RANGE(ID_TEXT_SMALLER, ID_TEXT_LARGER, CFrame::OnTextSize)
    EVT_MENU(ID_STAY_ON_TOP, CFrame::OnStayOnTop)
    EVT_MENU_RANGE(ID_STYLE_BLACK_GREY, ID_STYLE_YELLOW_BLUE, CFrame::OnStyle)
    EVT_MENU(ID_STYLE_SYSTEM, CFrame::OnSystemStyle)
    EVT_MENU_RANGE(ID_FIRST_INSERT, ID_LAST_INSERT, CFrame::OnInsert)
    EVT_TEXT(ID_INPUT, CFrame::UpdatePreview)
    EVT_COMMAND(wxID_ANY, QUORVEL_EVT_PART_CHOSEN, CFrame::OnPartChosen)
    EVT_KEY_DOWN(CFrame::OnKeyDown)
END_EVENT_TABLE()

namespace {

// The language works on 8-bit text in the C library's multibyte encoding;
// text that does not convert counts as an empty line. Commas are read as points.
std::string ToLine(const wxString& sText)
{
    // The buffer owns the converted text, so it must outlive the use of data(), which is null when
    // the conversion fails.
    const wxCharBuffer buffer = sText.mb_str(wxConvLibc);
    return buffer.data() ? CommasToPoints(buffer.data()) : std::string();
}

struct MenuRow
{
    int iId;  // 0: a separator
    const char* pszText;
    const char* pszHelp;
    wxItemKind kind;
    const char* pszInsert;  // what a Math or Number item puts into the input box
};
const MenuRow g_FileRows[] = {
    {ID_EXPORT, "&Export", "Export the list of lines to a text file", wxITEM_NORMAL, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_SAVE_SETTINGS, "&Save Settings", "", wxITEM_NORMAL, nullptr},
    {ID_KEEP_LINES, "&Keep Lines Between Runs", "Keep the lines entered for the next start", wxITEM_CHECK, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_ABOUT, "&About", "About Quorvel and its makers, the Quorvel team", wxITEM_NORMAL, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_EXIT, "E&xit", "", wxITEM_NORMAL, nullptr},
};
const MenuRow g_ViewRows[] = {
    {ID_DECIMAL, "Decimal Numbers\tF5", "Decimal Numbers", wxITEM_CHECK, nullptr},
    {ID_HEXADECIMAL, "Hexadecimal Numbers\tF6", "Hexadecimal Numbers", wxITEM_CHECK, nullptr},
    {ID_BINARY, "Binary Numbers\tF7", "Binary Numbers", wxITEM_CHECK, nullptr},
    {ID_MIXED, "Mixed Numbers\tF8", "Mixed Numbers", wxITEM_CHECK, nullptr},
    {ID_GROUP_DIGITS, "&Group Digits", "Group the digits of every long number", wxITEM_CHECK, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_TEXT_SMALLER, "Text Size Decrease\tCtrl+1", "Decrease", wxITEM_NORMAL, nullptr},
    {ID_TEXT_LARGER, "Text Size Increase\tCtrl+2", "Increase", wxITEM_NORMAL, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_STAY_ON_TOP, "Window Stay on Top", "Toggle", wxITEM_CHECK, nullptr},
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_STYLE_BLACK_GREY, "Style Black/Grey", "", wxITEM_NORMAL, nullptr},
    {ID_STYLE_BLACK_WHITE, "Style Black/White", "", wxITEM_NORMAL, nullptr},
    {ID_STYLE_GREEN_BLACK, "Style Green/Black", "", wxITEM_NORMAL, nullptr},
    {ID_STYLE_WHITE_BLACK, "Style White/Black", "", wxITEM_NORMAL, nullptr},
    {ID_STYLE_YELLOW_BLUE, "Style Yellow/Blue", "", wxITEM_NORMAL, nullptr},
    {ID_STYLE_SYSTEM, "Style System", "", wxITEM_NORMAL, nullptr},
};
// The Math menu below its built-in functions.
const MenuRow g_MathRows[] = {
    {0, nullptr, nullptr, wxITEM_SEPARATOR, nullptr},
    {ID_OR, "or", "Bitwise OR", wxITEM_NORMAL, " or "},
    {ID_XOR, "xor", "Bitwise XOR", wxITEM_NORMAL, " xor "},
    {ID_AND, "and", "Bitwise AND", wxITEM_NORMAL, " and "},
};
static_assert(WXSIZEOF(g_MathRows) == 1 + g_iMathOperatorItems, "the functions' table leaves ids to these items");

// Puts the built-in functions that their table gives to iMenu (Math or Number)
// at the top of pMenu, in the table's order.
wxMenu* WithFunctions(int iMenu, wxMenu* pMenu)
{
    // Counts the items inserted, not the table rows passed, so the functions keep their order and
    // stay above the items already in the menu; inserting at 0 each time would reverse them.
    size_t iPos = 0;
    for (const BuiltinFunction& function : BuiltinFunctions())
        if (function.m_iMenu == iMenu)
            pMenu->Insert(iPos++, function.m_iMenuId, function.m_pszName, function.m_pszHelp);
    return pMenu;
}

// What the Math or Number item iId puts into the input box: a function's name
// and its opening parenthesis, or an operator word between blanks.
std::string InsertTextOf(int iId)
{
    // Functions are searched before the operator rows. iId must not be 0: that would match the
    // separator row, whose pszInsert is null.
    if (const BuiltinFunction* pFunction = FindBuiltinMenuItem(iId))
        return std::string(pFunction->m_pszName) + "(";
    for (const MenuRow& row : g_MathRows)
        if (row.iId == iId)
            return row.pszInsert;
    return "";
}

// wxGTK sizes the one-line box from its text's height before the theme has
// styled it, which leaves a large desktop font cut off at the bottom. The box
// gets room for its text and a margin; with the usual fonts it has that already.
const int g_iInputTextMargin = 8;

void FitInputToFont(wxTextCtrl* pInput)
{
    const int iNeeded = pInput->GetCharHeight() + g_iInputTextMargin;
    if (pInput->GetBestSize().y < iNeeded)
        pInput->SetMinSize(wxSize(-1, iNeeded));
}

// OnStyle takes the style by the item's place among the style items.
static_assert(ID_STYLE_YELLOW_BLUE - ID_STYLE_BLACK_GREY + 1 == StyleCount, "one View item per colour style");

}  // namespace

CFrame::CFrame(const wxChar* pszTitle, const CFrameSettings& settings, const std::string& sFolder)
    : m_pCanvas(nullptr),
      m_pInput(nullptr),
      m_pDecimalItem(nullptr),
      m_pHexadecimalItem(nullptr),
      m_pBinaryItem(nullptr),
      m_pMixedItem(nullptr),
      m_pStayOnTopItem(nullptr),
      m_bStayOnTop(false),
      m_sSettingsPath((std::filesystem::path(sFolder) / g_pszSettingsFile).string())
{
    // A place saved on another desktop is brought onto one of this one's displays.
    const ScreenRect place = FitWindowPlace({settings.m_iPosX, settings.m_iPosY, settings.m_iWidth, settings.m_iHeight},
                                            GetDisplayAreas(), g_iMinWidth, g_iMinHeight);
    Create(nullptr, wxID_ANY, pszTitle, wxPoint(place.m_iX, place.m_iY), wxSize(place.m_iWidth, place.m_iHeight),
           wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE);
    SetSizeHints(g_iMinWidth, g_iMinHeight);

    // The canvas takes all the height the one-line input box leaves.
    wxPanel* pPanel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, 0);
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pPanel->SetSizer(pSizer);
    m_pCanvas = new CFormulaCanvas(pPanel);
    pSizer->Add(m_pCanvas, 1, wxEXPAND | wxALL, 2);
    // before the input box, whose every text event goes to the session
    m_pSession =
        std::make_unique<CSession>(m_SymbolTable, m_pCanvas->GetList(), static_cast<CInputBox&>(*this), sFolder);
    m_pInput = new CExprTextCtrl(pPanel, ID_INPUT, this);
    FitInputToFont(m_pInput);
    pSizer->Add(m_pInput, 0, wxEXPAND | wxALL, 2);
    m_pSpeech = std::make_unique<CWindowSpeech>(m_pCanvas, m_pInput);

    BuildMenuBar();
    m_pInput->SetFocus();
    m_pCanvas->SetFontSize(settings.m_iFontSize);
    m_pCanvas->SetColours(settings.m_Colours);
    m_bStayOnTop = settings.m_bStayOnTop;
    m_Colours = settings.m_Colours;
    if (m_bStayOnTop)
        SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
    m_pStayOnTopItem->Check(m_bStayOnTop);
    if (settings.m_bSystemStyle)
        SetSystemStyle();
    // Every start is in decimal, whatever mode was in use before.
    SetNumberMode(ModeDecimal);
    SetGroupDigits(settings.m_bGroupDigits);
    SetIcons(CreateAppIcons());
    m_pSession->Replay();
    m_pKeepLinesItem->Check(m_pSession->IsKeeping());
}

// The speech goes first: it holds on to the canvas and the input box.
CFrame::~CFrame() = default;

bool CFrame::Show(bool bShow)
{
    const bool bChanged = wxFrame::Show(bShow);
    if (bShow)
        KeepPlaceOnFirstShow(this);
    return bChanged;
}

void CFrame::BuildMenuBar()
{
    auto makeMenu = [](const MenuRow* pRows, size_t nRows) {
        wxMenu* pMenu = new wxMenu;
        for (size_t i = 0; i < nRows; ++i) {
            if (pRows[i].kind == wxITEM_SEPARATOR)
                pMenu->AppendSeparator();
            else
                pMenu->Append(pRows[i].iId, pRows[i].pszText, pRows[i].pszHelp, pRows[i].kind);
        }
        return pMenu;
    };
    wxMenuBar* pMenuBar = new wxMenuBar;
    pMenuBar->Append(makeMenu(g_FileRows, WXSIZEOF(g_FileRows)), "&File");
    wxMenu* pViewMenu = makeMenu(g_ViewRows, WXSIZEOF(g_ViewRows));
    pMenuBar->Append(pViewMenu, "&View");
    pMenuBar->Append(WithFunctions(MenuMath, makeMenu(g_MathRows, WXSIZEOF(g_MathRows))), "&Math");
    pMenuBar->Append(WithFunctions(MenuNumber, new wxMenu), "&Number");
    m_pDecimalItem = pViewMenu->FindItem(ID_DECIMAL);
    m_pHexadecimalItem = pViewMenu->FindItem(ID_HEXADECIMAL);
    m_pBinaryItem = pViewMenu->FindItem(ID_BINARY);
    m_pMixedItem = pViewMenu->FindItem(ID_MIXED);
    m_pStayOnTopItem = pViewMenu->FindItem(ID_STAY_ON_TOP);
    m_pKeepLinesItem = pMenuBar->FindItem(ID_KEEP_LINES);
    m_pGroupDigitsItem = pViewMenu->FindItem(ID_GROUP_DIGITS);
    SetMenuBar(pMenuBar);
}

std::string CFrame::GetInputText() const
{
    return ToLine(m_pInput->GetValue());
}

void CFrame::UpdatePreview(wxCommandEvent& event)
{
    const wxString sText = m_pInput->GetValue();
    m_pSession->TextChanged(sText.ToStdWstring(), ToLine(sText));
    m_pCanvas->Refresh();
    if (m_pSpeech)
        m_pSpeech->TextChanged();
    event.Skip();
}

void CFrame::EvaluateLine()
{
    if (m_pCanvas->HasSelection()) {
        // Enter on an older line copies its selected part; a blank line gives nothing.
        if (CExpr* pSelected = m_pCanvas->GetSelected())
            InsertAtSelection(wxString(pSelected->ToString().c_str(), wxConvLibc));
        else
            m_pCanvas->Refresh();
        return;
    }
    const bool bDone = Report(m_pSession->Enter(GetInputText()));
    if (bDone)
        m_pInput->SetValue(wxEmptyString);
    m_pCanvas->Refresh();
    m_pSpeech->CommandDone(CommandEnter, bDone);
}

void CFrame::SetNumberMode(int iMode)
{
    // Exactly one item is checked, even when the user unchecked the current one.
    m_pDecimalItem->Check(iMode == ModeDecimal);
    m_pHexadecimalItem->Check(iMode == ModeHexadecimal);
    m_pBinaryItem->Check(iMode == ModeBinary);
    m_pMixedItem->Check(iMode != ModeDecimal && iMode != ModeHexadecimal && iMode != ModeBinary);
    SetDisplayMode(iMode);
    m_pCanvas->Refresh();
}

void CFrame::SetGroupDigits(bool bGroup)
{
    m_bGroupDigits = bGroup;
    m_pGroupDigitsItem->Check(bGroup);
    SetGroupAllDigits(bGroup);
    m_pCanvas->Refresh();
}

void CFrame::StepTextSize(int iStep)
{
    // The canvas holds the size; WriteSettings reads it back from there.
    m_pCanvas->SetFontSize(m_pCanvas->GetFontSize() + iStep);
    m_pCanvas->Refresh();
}

void CFrame::InsertAtSelection(const wxString& sText)
{
    const CCommandStep step(m_pSession->GetHistory());
    long iFrom = 0, iTo = 0;
    m_pInput->GetSelection(&iFrom, &iTo);
    const wxString sOld = m_pInput->GetValue();
    // SetValue raises the text event, so the preview follows the new line
    m_pInput->SetValue(sOld.Left(iFrom) + sText + sOld.Mid(iTo));
    m_pCanvas->ClearSelection();
    m_pInput->SetInsertionPoint(iFrom + sText.length());
    m_pCanvas->Refresh();
}

void CFrame::WrapBeforeCursor(const wxString& sOperator)
{
    const CCommandStep step(m_pSession->GetHistory());
    const wxString sOld = m_pInput->GetValue();
    const long iCursor = m_pInput->GetInsertionPoint();
    m_pInput->SetValue("(" + sOld.Left(iCursor) + ")" + sOperator + sOld.Mid(iCursor));
    m_pInput->SetInsertionPoint(iCursor + 2 + sOperator.length());
}

void CFrame::ExportList(wxCommandEvent&)
{
    // Cancelling the dialog gives an empty path, and nothing is written.
    const wxString sPath = wxFileSelector("Save File As", wxEmptyString, wxEmptyString, "*.txt",
                                          "All Files, (*.*)|*.*|Text Files, (*.txt)|*.txt", wxFD_SAVE);
    if (!sPath.empty())
        ExportTo(sPath);
}

void CFrame::ExportTo(const wxString& sPath)
{
    // A failed export would otherwise look like a saved one.
    const std::string sReason = m_pCanvas->SaveToFile(sPath);
    if (!sReason.empty())
        wxMessageBox("Cannot export the list to \"" + sPath + "\": " + wxString(sReason.c_str(), wxConvLibc),
                     "Quorvel", wxOK | wxICON_ERROR, this);
}

std::string CFrame::WriteSettings(const char* pszPath) const
{
    CFrameSettings settings;
    GetPosition(&settings.m_iPosX, &settings.m_iPosY);
    GetSize(&settings.m_iWidth, &settings.m_iHeight);
    settings.m_iFontSize = m_pCanvas->GetFontSize();
    settings.m_bStayOnTop = m_bStayOnTop;
    settings.m_Colours = m_Colours;
    settings.m_bGroupDigits = m_bGroupDigits;
    settings.m_bSystemStyle = IsSystemStyle();
    return WriteSettingsFile(pszPath, settings.ToRecord());
}

void CFrame::SaveSettings()
{
    const std::string sError = WriteSettings(m_sSettingsPath.c_str());
    if (!sError.empty())
        wxMessageBox(wxString(sError.c_str(), wxConvLibc), "Quorvel", wxOK | wxICON_ERROR, this);
}

void CFrame::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

// A double click on the canvas selected a line's part: it goes in at the cursor.
void CFrame::OnPartChosen(wxCommandEvent&)
{
    // without a selection Enter would enter the typed line instead
    if (m_pCanvas->HasSelection())
        EvaluateLine();
}

void CFrame::OnSaveSettings(wxCommandEvent&)
{
    SaveSettings();
}

void CFrame::OnExit(wxCommandEvent&)
{
    // True means that a close handler cannot veto the exit.
    Close(true);
}

void CFrame::OnNumberMode(wxCommandEvent& event)
{
    // Right as long as the ids from ID_DECIMAL to ID_MIXED run in the order of the mode values.
    SetNumberMode(event.GetId() - ID_DECIMAL);
}

void CFrame::OnGroupDigits(wxCommandEvent&)
{
    // the toolkit toggled the item already; the window's own state decides
    SetGroupDigits(!m_bGroupDigits);
}

void CFrame::OnAbout(wxCommandEvent&)
{
    wxMessageBox("Quorvel\nVersion " QUORVEL_VERSION "\n\nMade by the Quorvel team\nhttps://quorvel.example.org",
                 "About Quorvel", wxOK, this);
}

void CFrame::OnTextSize(wxCommandEvent& event)
{
    StepTextSize(event.GetId() == ID_TEXT_SMALLER ? -g_iTextSizeStep : g_iTextSizeStep);
}

void CFrame::OnStayOnTop(wxCommandEvent&)
{
    m_bStayOnTop = !m_bStayOnTop;
    // Changes the one flag and keeps the rest of the frame's style.
    const long iStyle = GetWindowStyleFlag();
    SetWindowStyleFlag(m_bStayOnTop ? iStyle | wxSTAY_ON_TOP : iStyle & ~wxSTAY_ON_TOP);
    // the toolkit toggled the item already; set it from the state all the same
    m_pStayOnTopItem->Check(m_bStayOnTop);
}

void CFrame::OnStyle(wxCommandEvent& event)
{
    m_pTheme.reset();
    m_Colours = ToColours(g_Styles[event.GetId() - ID_STYLE_BLACK_GREY]);
    m_pCanvas->SetColours(m_Colours);
    m_pCanvas->Refresh();
}

void CFrame::OnInsert(wxCommandEvent& event)
{
    // A function's opening parenthesis goes in with its name, so the cursor ends where the
    // argument belongs.
    InsertAtSelection(InsertTextOf(event.GetId()));
}

void CFrame::OnSystemStyle(wxCommandEvent&)
{
    SetSystemStyle();
}

void CFrame::SetSystemStyle()
{
    if (!m_pTheme)
        m_pTheme = std::make_unique<CThemeColours>(m_pCanvas, [this] { TakeThemeColours(); });
    TakeThemeColours();
}

void CFrame::TakeThemeColours()
{
    const ColourSet<wxColour> colours = ToColours(m_pTheme->Read());
    if (colours == m_Colours)
        return;
    // saved as any style's colours are, for a version that knows no Style System
    m_Colours = colours;
    m_pCanvas->SetColours(m_Colours);
    m_pCanvas->Refresh();
}
