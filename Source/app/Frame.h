#pragma once

#include <memory>
#include <string>

#include <wx/colour.h>
#include <wx/frame.h>

#include "language/BuiltinFunctions.h"
#include "language/SymbolTable.h"
#include "style/ColourSet.h"
#include "style/Sizes.h"
#include "session/Session.h"

class CExprTextCtrl;
class CFormulaCanvas;
class CFrameSettings;
class CThemeColours;
class CWindowSpeech;
class wxMenuItem;

// Window ids of the main window and its menu commands.
enum
{
    ID_PANEL = 10001,
    ID_INPUT = 10002,

    ID_EXPORT = 6001,
    ID_SAVE_SETTINGS = 6002,
    ID_ABOUT = 6003,
    ID_EXIT = 6004,
    ID_DECIMAL = 6005,
    ID_HEXADECIMAL = 6006,
    ID_BINARY = 6007,
    ID_MIXED = 6008,
    ID_TEXT_SMALLER = 6009,
    ID_TEXT_LARGER = 6010,
    ID_STAY_ON_TOP = 6011,
    ID_STYLE_BLACK_GREY = 6012,
    ID_STYLE_BLACK_WHITE = 6013,
    ID_STYLE_GREEN_BLACK = 6014,
    ID_STYLE_WHITE_BLACK = 6015,
    ID_STYLE_YELLOW_BLUE = 6016,
    // The Math and Number items: the functions' table numbers them by its rows
    // and leaves the ids after the Math menu's functions to its operators.
    ID_FIRST_INSERT = g_iFirstFunctionItemId,
    ID_OR = g_iMathOperatorItemId,
    ID_XOR,
    ID_AND,
    ID_LAST_INSERT = g_iLastFunctionItemId,
    // Items added to the menus later follow all of those, so that a new
    // function moves their ids instead of taking one.
    ID_KEEP_LINES,
    ID_GROUP_DIGITS,
    ID_STYLE_SYSTEM
};
static_assert(ID_FIRST_INSERT == ID_STYLE_YELLOW_BLUE + 1 && ID_AND == ID_OR + g_iMathOperatorItems - 1,
              "the Math and Number items follow the View menu's, with room for the operator items");

// Points by which Text Size Decrease and Increase change the canvas text size.
const int g_iTextSizeStep = 4;

// The main window: the formula canvas above the input box, the menu bar, and
// the symbol table of the run. What becomes of the lines is the session's to
// decide; the window turns events into its calls and shows the outcome.
class CFrame : public wxFrame, private CInputBox
{
public:
    // The settings file and the kept lines are in sFolder, "" for the current folder.
    CFrame(const wxChar* pszTitle, const CFrameSettings& settings, const std::string& sFolder = std::string());
    ~CFrame() override;

    // Shows the window at the place and size it was created with, under a window manager too.
    bool Show(bool bShow = true) override;

    // The input box's text as a line of the language, every comma turned into a point.
    std::string GetInputText() const;
    // The live preview: shows the typed line, or marks the last good one invalid.
    void UpdatePreview(wxCommandEvent& event);
    // Enter: copies the selected line's part into the input box, or carries
    // out the typed line and fixes it in the list.
    void EvaluateLine();
    // ModeDecimal, ModeHexadecimal, ModeBinary, any other value mixed; exactly
    // one of the four View items is checked afterwards.
    void SetNumberMode(int iMode);
    // View > Group Digits: every long run of digits drawn in groups, or only
    // long decimal integer parts.
    void SetGroupDigits(bool bGroup);
    // Changes the canvas text size by iStep points, within 4..48; the commands
    // step by g_iTextSizeStep.
    void StepTextSize(int iStep);
    // Puts sText in place of the input box's selection, the cursor after it,
    // and deselects the list.
    void InsertAtSelection(const wxString& sText);
    // Wraps the text before the cursor in parentheses followed by sOperator,
    // the cursor after them: 1+2|*3 with "" gives (1+2)|*3.
    void WrapBeforeCursor(const wxString& sOperator);
    // File > Export: asks for a file name and exports the list to it.
    void ExportList(wxCommandEvent& event);
    // Writes the list to sPath; a failure is shown with the file's name and the reason.
    void ExportTo(const wxString& sPath);
    // Writes the settings file in the window's folder, and tells the user when that fails.
    void SaveSettings();
    // Writes the current settings to pszPath; the empty string, or why it failed.
    std::string WriteSettings(const char* pszPath) const;

    // Ctrl+Z and Ctrl+Shift+Z: undo or redo the last change of the box's text
    // or deletion of a line.
    void Undo();
    void Redo();
    // Delete on a selected older line: deletes it, undoably; otherwise clears
    // the selection and returns false.
    bool DeleteSelectedLine();
    // View > Style System: the canvas takes the desktop theme's colours and
    // follows its changes; a designed style ends it.
    void SetSystemStyle();
    bool IsSystemStyle() const { return m_pTheme != nullptr; }

    // File > Keep Lines Between Runs: on writes every line of the run to the
    // kept-lines file and appends each change; off deletes the file. A failure is shown.
    void SetKeepLines(bool bKeep);
    bool IsKeepingLines() const { return m_pSession->IsKeeping(); }

    CFormulaCanvas* GetCanvas() const { return m_pCanvas; }
    CExprTextCtrl* GetInput() const { return m_pInput; }
    CSymbolTable& GetSymbolTable() { return m_SymbolTable; }
    CWindowSpeech* GetSpeech() const { return m_pSpeech.get(); }

private:
    void BuildMenuBar();
    // Undo of an edit puts the box's text back through here.
    void SetBoxText(const std::wstring& sText, long iCursor) override;
    // Shows a failure the session tells of and sets the Keep Lines item from
    // it; returns whether the change was made.
    bool Report(const SessionOutcome& outcome);
    void OnKeepLines(wxCommandEvent& event);
    void OnGroupDigits(wxCommandEvent& event);

    void OnKeyDown(wxKeyEvent& event);
    void OnPartChosen(wxCommandEvent& event);
    void OnSaveSettings(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNumberMode(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnTextSize(wxCommandEvent& event);
    void OnStayOnTop(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnSystemStyle(wxCommandEvent& event);
    void TakeThemeColours();
    void OnInsert(wxCommandEvent& event);

    CSymbolTable m_SymbolTable;
    CFormulaCanvas* m_pCanvas;
    CExprTextCtrl* m_pInput;
    wxMenuItem* m_pDecimalItem;
    wxMenuItem* m_pHexadecimalItem;
    wxMenuItem* m_pBinaryItem;
    wxMenuItem* m_pMixedItem;
    wxMenuItem* m_pStayOnTopItem;
    bool m_bStayOnTop;
    ColourSet<wxColour> m_Colours;
    wxMenuItem* m_pKeepLinesItem = nullptr;
    wxMenuItem* m_pGroupDigitsItem = nullptr;
    bool m_bGroupDigits = false;
    const std::string m_sSettingsPath;
    // The run's lines, their numbers, the kept-lines file and the undo history;
    // works on m_SymbolTable and the canvas's list.
    std::unique_ptr<CSession> m_pSession;
    // What a screen reader is told of the box and the list.
    std::unique_ptr<CWindowSpeech> m_pSpeech;
    // While Style System is chosen: the theme's colours and their changes.
    std::unique_ptr<CThemeColours> m_pTheme;

    DECLARE_EVENT_TABLE()
};
