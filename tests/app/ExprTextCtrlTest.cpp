#include "app/ExprTextCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "FrameFixture.h"

namespace {

class InputBox : public CFrameFixture
{
protected:
    // The clipboard's text, or "(none)".
    static std::string Clipboard()
    {
        std::string sText = "(none)";
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                sText = std::string(data.GetText().utf8_str());
            wxTheClipboard->Close();
        }
        return sText;
    }

    static void SetClipboard(const char* pszText)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(pszText));
        wxTheClipboard->Close();
    }
};

}  // namespace

// Each row presses a key and shows the selection, the box and whether the key
// went on to the control after it. Enter, Delete and Escape act on the list.
TEST_F(InputBox, KeysWalkChooseAndDeleteLines)
{
    struct Row { int iKey; const char* pszSelection; const char* pszBox; bool bPassedOn; const char* pszLines; };
    const Row rows[] = {
        {WXK_ESCAPE, "none", "", false, "1+2 = 3; 4*5 = 20; _"},           // nothing to deselect: nothing at all
        {WXK_UP, "2:20/result", "", false, "1+2 = 3; 4*5 = 20; _"},        // the newest line, its result
        {WXK_LEFT, "2:4*5/expression", "", false, "1+2 = 3; 4*5 = 20; _"},
        {WXK_RIGHT, "2:20/result", "", false, "1+2 = 3; 4*5 = 20; _"},
        {WXK_LEFT, "2:4*5/expression", "", false, "1+2 = 3; 4*5 = 20; _"},
        {WXK_RETURN, "none", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"}, // the text goes in, nothing is entered
        {WXK_UP, "1:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"}, // with text, the line being typed first
        {WXK_UP, "2:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_DOWN, "1:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_ESCAPE, "none", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_LEFT, "none", "4*5", true, "1+2 = 3; 4*5 = 20; 4*5 = 20"},   // no selection: the cursor moves
        {WXK_DELETE, "none", "4*5", true, "1+2 = 3; 4*5 = 20; 4*5 = 20"}, // no selection: deletes a character
        {WXK_UP, "1:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_DELETE, "none", "4*5", true, "1+2 = 3; 4*5 = 20; 4*5 = 20"}, // the line being typed stays
        {WXK_UP, "1:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_UP, "2:20/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_UP, "3:3/result", "4*5", false, "1+2 = 3; 4*5 = 20; 4*5 = 20"},
        {WXK_DELETE, "2:20/result", "4*5", false, "4*5 = 20; 4*5 = 20"},   // an older line goes; the box stays
        {'7', "none", "4*5", true, "4*5 = 20; 4*5 = 20"},                  // typing deselects and types
        {WXK_UP, "1:20/result", "4*5", false, "4*5 = 20; 4*5 = 20"},
        {WXK_BACK, "none", "4*5", true, "4*5 = 20; 4*5 = 20"},
        {WXK_TAB, "none", "4*5", false, "4*5 = 20; 4*5 = 20"},             // Tab is ignored
    };
    Open();
    Enter("1+2");
    Enter("4*5");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iKey);
        EXPECT_EQ(PressKey(row.iKey), row.bPassedOn);
        EXPECT_EQ(Selection(), row.pszSelection);
        EXPECT_EQ(Box(), row.pszBox);
        EXPECT_EQ(Lines(), row.pszLines);
    }
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 3);
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);
}

// Ctrl+C with a line selected copies the text form of its selected part;
// without one the box copies its own selected text.
TEST_F(InputBox, CopyTakesTheSelectedLinesPart)
{
    Open();
    Enter("1+2");
    SetClipboard("before");
    ASSERT_EQ(Clipboard(), "before") << "no clipboard on this display";

    Type("sqrt(16)");
    m_pInput->SetSelection(0, 4);
    m_pInput->Copy();
    EXPECT_EQ(Clipboard(), "sqrt");

    PressKey(WXK_UP);
    PressKey(WXK_UP);
    EXPECT_TRUE(PressKey('C', "C"));   // Ctrl+C goes on to the copy and keeps the selection
    EXPECT_EQ(Selection(), "2:3/result");
    m_pInput->Copy();
    EXPECT_EQ(Clipboard(), "3");
    PressKey(WXK_LEFT);
    m_pInput->Copy();
    EXPECT_EQ(Clipboard(), "1+2");
    EXPECT_EQ(Selection(), "2:1+2/expression");

    // a selected blank line copies nothing
    Type("");
    PressKey(WXK_ESCAPE);
    PressKey(WXK_UP);
    PressKey(WXK_DOWN);
    ASSERT_EQ(Selection(), "1:blank/result");
    m_pInput->Copy();
    EXPECT_EQ(Clipboard(), "1+2");
}

// Shift with Enter, the keypad's * or / wraps the text before the cursor.
TEST_F(InputBox, ShiftWrapsTheTextBeforeTheCursor)
{
    struct Row { const char* pszText; long iCursor; int iKey; const char* pszMods; unsigned iRaw;
                 const char* pszBox; long iNewCursor; };
    const Row rows[] = {
        {"1+2", 3, WXK_RETURN, "S", 0, "(1+2)", 5},
        {"1+2*3", 3, WXK_RETURN, "S", 0, "(1+2)*3", 5},
        {"", 0, WXK_RETURN, "S", 0, "()", 2},
        {"1+2", 3, WXK_NUMPAD_ENTER, "S", 0, "(1+2)", 5},
        {"1+2", 3, WXK_DIVIDE, "S", 0, "(1+2)/", 6},
        {"1+2", 3, WXK_MULTIPLY, "S", 0, "(1+2)*", 6},
        {"1+2", 1, WXK_NUMPAD_DIVIDE, "S", 0, "(1)/+2", 4},
        {"1+2", 3, '/', "S", 0xFFAF, "(1+2)/", 6},     // GTK: the keypad's / as a character
        {"1+2", 3, '*', "S", 0xFFAA, "(1+2)*", 6},
        // not wrapped: left to the control
        {"1+2", 3, '*', "S", '8', "1+2", 3},          // Shift+8 on the main keyboard
        {"1+2", 3, WXK_DIVIDE, "", 0, "1+2", 3},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszText) + " " + std::to_string(row.iKey));
        Type(row.pszText);
        m_pInput->SetInsertionPoint(row.iCursor);
        PressKey(row.iKey, row.pszMods, row.iRaw);
        EXPECT_EQ(Box(), row.pszBox);
        EXPECT_EQ(m_pInput->GetInsertionPoint(), row.iNewCursor);
    }
    // the preview follows the new text
    Type("1+2*3");
    m_pInput->SetInsertionPoint(3);
    PressKey(WXK_RETURN, "S");
    EXPECT_EQ(Lines(), "(1+2)*3 = 9");
    Type("");
    PressKey(WXK_RETURN, "S");
    EXPECT_TRUE(m_pCanvas->GetList().IsCurrentInvalid());
}

// Function keys and Control letters switch the display mode and the text size,
// also when Control with a letter arrives as its control code (as on GTK).
TEST_F(InputBox, ModeAndTextSizeKeys)
{
    struct Row { int iKey; const char* pszMods; unsigned iRaw; int iMode; int iFontSize; };
    const Row rows[] = {
        {WXK_F6, "", 0, ModeHexadecimal, 16},
        {WXK_F6, "", 0, ModeHexadecimal, 16},
        {WXK_F7, "", 0, ModeBinary, 16},
        {WXK_F5, "", 0, ModeDecimal, 16},
        {'H', "C", 0, ModeHexadecimal, 16},
        {'N', "C", 0, ModeDecimal, 16},
        {2, "C", 'b', ModeBinary, 16},           // Ctrl+B as GTK gives it
        {8, "C", 'h', ModeHexadecimal, 16},      // Ctrl+H, not Ctrl+Backspace
        {14, "C", 'n', ModeDecimal, 16},
        {8, "C", 0xFF08, ModeDecimal, 16},       // Ctrl+Backspace edits the text
        {'1', "C", '1', ModeDecimal, 12},
        {'1', "C", '1', ModeDecimal, 8},
        {'1', "C", '1', ModeDecimal, 4},
        {'1', "C", '1', ModeDecimal, 4},         // stops at 4
        {'2', "C", '2', ModeDecimal, 8},
        {'1', "", 0, ModeDecimal, 8},            // without Control a plain digit
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iKey) + " " + row.pszMods);
        PressKey(row.iKey, row.pszMods, row.iRaw);
        EXPECT_EQ(GetDisplayMode(), row.iMode);
        wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
        EXPECT_EQ(pMenuBar->IsChecked(ID_DECIMAL), row.iMode == ModeDecimal);
        EXPECT_EQ(pMenuBar->IsChecked(ID_HEXADECIMAL), row.iMode == ModeHexadecimal);
        EXPECT_EQ(pMenuBar->IsChecked(ID_BINARY), row.iMode == ModeBinary);
        EXPECT_EQ(pMenuBar->IsChecked(ID_MIXED), false);
        EXPECT_EQ(m_pCanvas->GetFontSize(), row.iFontSize);
    }
    for (int i = 0; i < 20; ++i)
        PressKey(50, "C", '2');
    EXPECT_EQ(m_pCanvas->GetFontSize(), 48);

    // Ctrl+A selects nothing; Ctrl+Z and Ctrl+Shift+Z undo and redo, and go no further
    Type("12");
    m_pInput->SetInsertionPointEnd();
    EXPECT_FALSE(PressKey(1, "C", 'a'));
    EXPECT_EQ(Box(), "12");
    EXPECT_FALSE(PressKey(26, "C", 'z'));
    EXPECT_EQ(Box(), "");
    EXPECT_FALSE(PressKey(26, "CS", 'Z'));
    EXPECT_EQ(Box(), "12");
}

// Real key presses through the display server, as GTK reports them: Control
// with a letter as a control code, the keypad's * and / as plain characters
// told apart by their key symbols. Only on a private display, where the keys
// cannot land in another program.
TEST_F(InputBox, RealKeyPresses)
{
    if (!getenv("QUORVEL_PRIVATE_DISPLAY"))
        GTEST_SKIP() << "real key presses are sent only to a private display (tools/with-display)";
    struct Row { int iKey; int iModifiers; const char* pszBox; int iMode; int iFontSize; const char* pszSelection; };
    const Row rows[] = {
        {'h', wxMOD_CONTROL, "12", ModeHexadecimal, 16, "none"},
        {'b', wxMOD_CONTROL, "12", ModeBinary, 16, "none"},
        {'n', wxMOD_CONTROL, "12", ModeDecimal, 16, "none"},
        {WXK_NUMPAD_MULTIPLY, wxMOD_SHIFT, "(12)*", ModeDecimal, 16, "none"},
        {'3', wxMOD_NONE, "(12)*3", ModeDecimal, 16, "none"},
        {'8', wxMOD_SHIFT, "(12)*3*", ModeDecimal, 16, "none"},       // the main keyboard's * is typed
        {WXK_BACK, wxMOD_NONE, "(12)*3", ModeDecimal, 16, "none"},
        {WXK_NUMPAD_DIVIDE, wxMOD_SHIFT, "((12)*3)/", ModeDecimal, 16, "none"},
        {'2', wxMOD_NONE, "((12)*3)/2", ModeDecimal, 16, "none"},
        {WXK_TAB, wxMOD_NONE, "((12)*3)/2", ModeDecimal, 16, "none"},
        {'1', wxMOD_CONTROL, "((12)*3)/2", ModeDecimal, 12, "none"},
        {WXK_RETURN, wxMOD_NONE, "", ModeDecimal, 12, "none"},
        {WXK_UP, wxMOD_NONE, "", ModeDecimal, 12, "2:18/result"},
        {WXK_LEFT, wxMOD_NONE, "", ModeDecimal, 12, "2:12*3/2/expression"},
        {'c', wxMOD_CONTROL, "", ModeDecimal, 12, "2:12*3/2/expression"},
        {WXK_RETURN, wxMOD_NONE, "12*3/2", ModeDecimal, 12, "none"},
    };
    Open();
    m_pFrame->Raise();
    m_pInput->SetFocus();
    Settle();
    wxUIActionSimulator keys;
    keys.MouseMove(m_pInput->ClientToScreen(wxPoint(5, 5)));
    keys.Text("12");
    Settle();
    ASSERT_EQ(Box(), "12") << "the display takes no key presses";
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.iKey) + " " + std::to_string(row.iModifiers));
        keys.Char(row.iKey, row.iModifiers);
        Settle();
        EXPECT_EQ(Box(), row.pszBox);
        EXPECT_EQ(GetDisplayMode(), row.iMode);
        EXPECT_EQ(m_pCanvas->GetFontSize(), row.iFontSize);
        EXPECT_EQ(Selection(), row.pszSelection);
        EXPECT_EQ(wxWindow::FindFocus(), m_pInput);
    }
    EXPECT_EQ(Clipboard(), "12*3/2");
}
