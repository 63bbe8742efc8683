/*
 * Turns key presses in the input box into commands in three steps: ToInputKey reduces the
 * toolkit's key codes to the program's own, DecideInputKey picks an action from the key, the
 * modifiers and whether a line is selected, and OnChar carries it out. Moves of the selection go
 * to the canvas, which is repainted after each; changes of text, number mode or text size go to
 * the frame. Calling event.Skip() leaves the key to the text control, and a case without it
 * swallows the key.
 */
#include "app/ExprTextCtrl.h"

#include <wx/clipbrd.h>

#include "app/Frame.h"
#include "app/InputKeys.h"
#include "expr/Expr.h"
#include "language/NumberFormat.h"
#include "render/FormulaCanvas.h"

// The copy entry matches by id, so the box must be created with ID_INPUT, as CFrame does.
BEGIN_EVENT_TABLE(CExprTextCtrl, wxTextCtrl)
    EVT_CHAR(CExprTextCtrl::OnChar)
    EVT_TEXT_COPY(ID_INPUT, CExprTextCtrl::OnCopy)
END_EVENT_TABLE()

namespace {

// The X keysyms of the keypad's * and /: GTK gives their character events the
// plain '*' and '/' codes, which Shift+8 and the main keyboard's / give too.
const unsigned g_iKeypadMultiplyKeysym = 0xFFAA;
const unsigned g_iKeypadDivideKeysym = 0xFFAF;

// Named keys come first, then the keypad operators, then the catch-all for other special keys;
// moved ahead of the switch, that catch-all would swallow the arrows too.
int ToInputKey(const wxKeyEvent& event)
{
    const int iKey = event.GetKeyCode();
    switch (iKey) {
    case WXK_UP:
        return KeyUp;
    case WXK_DOWN:
        return KeyDown;
    case WXK_LEFT:
        return KeyLeft;
    case WXK_RIGHT:
        return KeyRight;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return KeyPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return KeyPageDown;
    case WXK_NUMPAD_ENTER:
        return KeyNumpadEnter;
    case WXK_F5:
        return KeyF5;
    case WXK_F6:
        return KeyF6;
    case WXK_F7:
        return KeyF7;
    case WXK_MULTIPLY:
    case WXK_NUMPAD_MULTIPLY:
        return KeyNumpadMultiply;
    case WXK_DIVIDE:
    case WXK_NUMPAD_DIVIDE:
        return KeyNumpadDivide;
    default:
        break;
    }
#ifdef __WXGTK__
    if (iKey == '*' && event.GetRawKeyCode() == g_iKeypadMultiplyKeysym)
        return KeyNumpadMultiply;
    if (iKey == '/' && event.GetRawKeyCode() == g_iKeypadDivideKeysym)
        return KeyNumpadDivide;
#endif
    if (iKey >= WXK_START)
        return KeyOtherSpecial;
    return ControlLetter(iKey, event.GetRawKeyCode(), event.ControlDown());
}

}  // namespace

// The two style flags ask the toolkit to leave Enter and Tab to the box instead of using them for
// a default button and for moving the focus.
CExprTextCtrl::CExprTextCtrl(wxWindow* pParent, wxWindowID id, CFrame* pFrame)
    : wxTextCtrl(pParent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB),
      m_pFrame(pFrame)
{
}

void CExprTextCtrl::OnChar(wxKeyEvent& event)
{
    CFormulaCanvas* pCanvas = m_pFrame->GetCanvas();
    switch (DecideInputKey(ToInputKey(event), event.ControlDown(), event.ShiftDown(), pCanvas->HasSelection())) {
    case ActPassOn:
        event.Skip();
        break;
    // Drops the picked line and still lets the box act on the key.
    case ActPassOnDeselect:
        pCanvas->ClearSelection();
        pCanvas->Refresh();
        event.Skip();
        break;
    case ActIgnore:
        break;
    case ActSelectOlder:
        pCanvas->SelectOlder();
        pCanvas->Refresh();
        break;
    case ActSelectNewer:
        pCanvas->SelectNewer();
        pCanvas->Refresh();
        break;
    case ActSelectExpression:
        pCanvas->SelectExpressionPart();
        pCanvas->Refresh();
        break;
    case ActSelectResult:
        pCanvas->SelectResultPart();
        pCanvas->Refresh();
        break;
    case ActPageUp:
        pCanvas->Page(-1);
        pCanvas->Refresh();
        break;
    case ActPageDown:
        pCanvas->Page(1);
        pCanvas->Refresh();
        break;
    case ActDeselect:
        pCanvas->ClearSelection();
        pCanvas->Refresh();
        break;
    case ActDeleteSelected:
        // the line being typed or a blank line cannot go: the key then deletes a character
        if (!m_pFrame->DeleteSelectedLine())
            event.Skip();
        break;
    case ActWrap:
        m_pFrame->WrapBeforeCursor(wxEmptyString);
        break;
    case ActWrapMultiply:
        m_pFrame->WrapBeforeCursor("*");
        break;
    case ActWrapDivide:
        m_pFrame->WrapBeforeCursor("/");
        break;
    case ActEvaluate:
        m_pFrame->EvaluateLine();
        break;
    case ActDecimal:
        m_pFrame->SetNumberMode(ModeDecimal);
        break;
    case ActHexadecimal:
        m_pFrame->SetNumberMode(ModeHexadecimal);
        break;
    case ActBinary:
        m_pFrame->SetNumberMode(ModeBinary);
        break;
    case ActTextSmaller:
        m_pFrame->StepTextSize(-g_iTextSizeStep);
        break;
    case ActTextLarger:
        m_pFrame->StepTextSize(g_iTextSizeStep);
        break;
    case ActUndo:
        m_pFrame->Undo();
        break;
    case ActRedo:
        m_pFrame->Redo();
        break;
    }
}

void CExprTextCtrl::OnCopy(wxClipboardTextEvent& event)
{
    CFormulaCanvas* pCanvas = m_pFrame->GetCanvas();
    // With a selection the event is not skipped, so the box's own text is not copied even when the
    // selection yields nothing.
    if (!pCanvas->HasSelection()) {
        event.Skip();
        return;
    }
    // A selected blank line can give null. The test comes before Open, so this return leaves no
    // clipboard open and the old content in place.
    const CExpr* pSelected = pCanvas->GetSelected();
    if (!pSelected || !wxTheClipboard->Open())
        return;
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString(pSelected->ToString().c_str(), wxConvLibc)));
    // the text stays available after the program ends
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
}
