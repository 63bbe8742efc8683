// The frame's side of the run's memory: undo and redo, deleting lines and
// keeping them between runs are the session's; the frame forwards the keys and
// the menu item and shows what comes of them.
#include "app/Frame.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/ExprTextCtrl.h"
#include "render/FormulaCanvas.h"

void CFrame::Undo()
{
    if (Report(m_pSession->Undo()))
        m_pCanvas->Refresh();
}

void CFrame::Redo()
{
    if (Report(m_pSession->Redo()))
        m_pCanvas->Refresh();
}

bool CFrame::DeleteSelectedLine()
{
    const bool bDeleted = Report(m_pSession->DeleteSelected());
    m_pCanvas->Refresh();
    return bDeleted;
}

void CFrame::SetKeepLines(bool bKeep)
{
    // the toolkit has toggled the item already; Report sets it from the file
    Report(m_pSession->SetKeeping(bKeep));
}

void CFrame::OnKeepLines(wxCommandEvent&)
{
    SetKeepLines(!m_pSession->IsKeeping());
}

void CFrame::SetBoxText(const std::wstring& sText, long iCursor)
{
    // the text event runs the preview on the restored text
    m_pInput->SetValue(wxString(sText));
    m_pInput->SetInsertionPoint(iCursor);
}

bool CFrame::Report(const SessionOutcome& outcome)
{
    m_pKeepLinesItem->Check(m_pSession->IsKeeping());
    if (!outcome.m_sFailure.empty())
        wxMessageBox(wxString(outcome.m_sFailure.c_str(), wxConvLibc), "Quorvel", wxOK | wxICON_ERROR, this);
    return outcome.m_bDone;
}
