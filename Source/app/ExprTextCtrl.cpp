#include "app/ExprTextCtrl.h"

#include <wx/clipbrd.h>

#include "app/Frame.h"
#include "app/InputKeys.h"
#include "expr/Expr.h"
#include "formats/ListExport.h"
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

struct SpecialKeyRow
{
    int iWxKey;
    InputKey key;
};
// The toolkit's codes of the special keys in the key table. Tab, Return,
// Escape and Delete come as their character codes, as the table has them.
const SpecialKeyRow g_SpecialKeys[] = {
    {WXK_UP, KeyUp},
    {WXK_DOWN, KeyDown},
    {WXK_LEFT, KeyLeft},
    {WXK_RIGHT, KeyRight},
    {WXK_PAGEUP, KeyPageUp},
    {WXK_NUMPAD_PAGEUP, KeyPageUp},
    {WXK_PAGEDOWN, KeyPageDown},
    {WXK_NUMPAD_PAGEDOWN, KeyPageDown},
    {WXK_NUMPAD_ENTER, KeyNumpadEnter},
    {WXK_F5, KeyF5},
    {WXK_F6, KeyF6},
    {WXK_F7, KeyF7},
    {WXK_MULTIPLY, KeyNumpadMultiply},
    {WXK_NUMPAD_MULTIPLY, KeyNumpadMultiply},
    {WXK_DIVIDE, KeyNumpadDivide},
    {WXK_NUMPAD_DIVIDE, KeyNumpadDivide},
};

int ToInputKey(const wxKeyEvent& event)
{
    const int iKey = event.GetKeyCode();
    for (const SpecialKeyRow& special : g_SpecialKeys) {
        if (special.iWxKey == iKey)
            return special.key;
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

// Ctrl+Shift+C: the picked or the typed line goes on the clipboard as LaTeX
// text and, in the same offer, as MathML in HTML; the receiver takes the form it reads.
void CopyTypeset(const CFormulaList& list)
{
    const CExpressionEntry* pEntry = LineToCopy(list);
    if (!pEntry || !wxTheClipboard->Open())
        return;
    const std::string sHtml = CopiedHtml(*pEntry);
    wxCustomDataObject* pHtml = new wxCustomDataObject(wxDataFormat("text/html"));
    pHtml->SetData(sHtml.size(), sHtml.data());
    wxDataObjectComposite* pBoth = new wxDataObjectComposite;
    pBoth->Add(new wxTextDataObject(wxString::FromUTF8(CopiedLatex(*pEntry).c_str())), true);
    pBoth->Add(pHtml);
    wxTheClipboard->SetData(pBoth);
    // the formula stays available after the program ends
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
}

// Carries out what the key table decided. Returns whether the key then goes
// on to the box, which edits its text as usual.
bool CarryOut(InputAction action, CFrame* pFrame)
{
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    switch (action) {
    case ActPassOn:
        return true;
    case ActIgnore:
        return false;
    case ActDeleteSelected:
        // the line being typed or a blank line cannot go: the key then deletes a character
        return !pFrame->DeleteSelectedLine();
    case ActWrap:
        pFrame->WrapBeforeCursor(wxEmptyString);
        return false;
    case ActWrapMultiply:
        pFrame->WrapBeforeCursor("*");
        return false;
    case ActWrapDivide:
        pFrame->WrapBeforeCursor("/");
        return false;
    case ActEvaluate:
        pFrame->EvaluateLine();
        return false;
    case ActDecimal:
        pFrame->SetNumberMode(ModeDecimal);
        return false;
    case ActHexadecimal:
        pFrame->SetNumberMode(ModeHexadecimal);
        return false;
    case ActBinary:
        pFrame->SetNumberMode(ModeBinary);
        return false;
    case ActTextSmaller:
        pFrame->StepTextSize(-g_iTextSizeStep);
        return false;
    case ActTextLarger:
        pFrame->StepTextSize(g_iTextSizeStep);
        return false;
    case ActUndo:
        pFrame->Undo();
        return false;
    case ActRedo:
        pFrame->Redo();
        return false;
    case ActCopyTypeset:
        CopyTypeset(pCanvas->GetList());
        return false;
    // the rest change the list's selection or scroll, and redraw it below
    case ActPassOnDeselect:
    case ActDeselect:
        pCanvas->ClearSelection();
        break;
    case ActSelectOlder:
        pCanvas->SelectOlder();
        break;
    case ActSelectNewer:
        pCanvas->SelectNewer();
        break;
    case ActSelectExpression:
        pCanvas->SelectExpressionPart();
        break;
    case ActSelectResult:
        pCanvas->SelectResultPart();
        break;
    case ActPageUp:
        pCanvas->Page(-1);
        break;
    case ActPageDown:
        pCanvas->Page(1);
        break;
    }
    pCanvas->Refresh();
    return action == ActPassOnDeselect;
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
    const InputAction action = DecideInputKey(ToInputKey(event), event.ControlDown(), event.ShiftDown(),
                                              m_pFrame->GetCanvas()->HasSelection());
    if (CarryOut(action, m_pFrame))
        event.Skip();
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
