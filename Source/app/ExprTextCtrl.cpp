#include "app/ExprTextCtrl.h"

#include "app/Frame.h"

BEGIN_EVENT_TABLE(CExprTextCtrl, wxTextCtrl)
    EVT_CHAR(CExprTextCtrl::OnChar)
END_EVENT_TABLE()

CExprTextCtrl::CExprTextCtrl(wxWindow* pParent, wxWindowID id, CFrame* pFrame)
    : wxTextCtrl(pParent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB),
      m_pFrame(pFrame)
{
}

void CExprTextCtrl::OnChar(wxKeyEvent& event)
{
    const int iKey = event.GetKeyCode();
    if ((iKey == WXK_RETURN || iKey == WXK_NUMPAD_ENTER) && !event.ShiftDown()) {
        m_pFrame->EvaluateLine();
        return;
    }
    event.Skip();
}
