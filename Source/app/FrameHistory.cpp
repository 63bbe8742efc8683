// The frame's side of the run's memory: undo and redo, deleting lines and
// keeping them between runs are the session's; the frame forwards the keys and
// the menu item and shows what comes of them.
#include "app/Frame.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "access/WindowSpeech.h"
#include "app/ExprTextCtrl.h"
#include "render/FormulaCanvas.h"

void CFrame::Undo()
{
    const bool bDone = Report(m_pSession->Undo());
    if (bDone)
        m_pCanvas->Refresh();
    m_pSpeech->CommandDone(CommandUndo, bDone);
}

void CFrame::Redo()
{
    const bool bDone = Report(m_pSession->Redo());
    if (bDone)
        m_pCanvas->Refresh();
    m_pSpeech->CommandDone(CommandRedo, bDone);
}

bool CFrame::DeleteSelectedLine()
{
    const bool bDeleted = Report(m_pSession->DeleteSelected());
    m_pCanvas->Refresh();
    m_pSpeech->CommandDone(CommandDelete, bDeleted);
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
