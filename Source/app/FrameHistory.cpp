// The frame's memory of the user's work: undo and redo of the input box and of
// deleted lines, and the lines kept between runs.
#include "app/Frame.h"

#include <memory>
#include <utility>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/ExprTextCtrl.h"
#include "language/LineEvaluation.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaCanvas.h"

// Undo and redo reach the box and the list through here, and the kept-lines
// file hears of every line that comes back or goes again.
class CFrameUndoTarget : public CUndoTarget
{
public:
    explicit CFrameUndoTarget(CFrame& frame) : m_Frame(frame) {}

    void SetText(const std::wstring& sText, long iCursor) override
    {
        // the text event runs the preview on the restored text
        m_Frame.m_pInput->SetValue(wxString(sText));
        m_Frame.m_pInput->SetInsertionPoint(iCursor);
    }

    void RestoreLine(int iFromOldest, int iTag, std::unique_ptr<CExpressionEntry> pEntry) override
    {
        // Once back it is line count + 1 - iFromOldest + 1: the oldest of count lines is line count.
        const int iNumber = m_Frame.m_pCanvas->GetList().GetLineCount() + 2 - iFromOldest;
        m_Frame.m_pCanvas->InsertLine(iNumber, std::move(pEntry), true);
        if (iTag) {
            m_Frame.m_KeptLines.Restore(iTag);
            m_Frame.Keep(CKeptLines::RestoredRecord(iTag));
        }
    }

    std::unique_ptr<CExpressionEntry> DeleteLine(int iFromOldest, int iTag) override
    {
        const int iNumber = m_Frame.m_pCanvas->GetList().GetLineCount() + 1 - iFromOldest;
        std::unique_ptr<CExpressionEntry> pEntry = m_Frame.m_pCanvas->TakeLine(iNumber);
        if (pEntry && iTag) {
            m_Frame.m_KeptLines.Delete(iTag);
            m_Frame.Keep(CKeptLines::DeletedRecord(iTag));
        }
        return pEntry;
    }

private:
    CFrame& m_Frame;
};

void CFrame::Undo()
{
    CFrameUndoTarget target(*this);
    if (m_History.Undo(target))
        m_pCanvas->Refresh();
}

void CFrame::Redo()
{
    CFrameUndoTarget target(*this);
    if (m_History.Redo(target))
        m_pCanvas->Refresh();
}

bool CFrame::DeleteSelectedLine()
{
    const int iCount = m_pCanvas->GetList().GetLineCount();
    const int iNumber = m_pCanvas->GetList().GetSelectedLine();
    std::unique_ptr<CExpressionEntry> pEntry = m_pCanvas->TakeLine(iNumber);
    if (!pEntry)
        return m_pCanvas->DeleteSelected();  // clears the selection and repaints
    // Counted from the oldest, the place survives the lines entered after it.
    const int iFromOldest = iCount + 1 - iNumber;
    // Every line of the list came through Enter or the replay, so the journal
    // shows the same lines; should it not, the deletion is not kept.
    const int iTag = m_KeptLines.GetShownCount() == iCount - 1 ? m_KeptLines.ShownAt(iFromOldest) : 0;
    if (iTag) {
        m_KeptLines.Delete(iTag);
        Keep(CKeptLines::DeletedRecord(iTag));
    }
    m_History.LineDeleted(iFromOldest, iTag, std::move(pEntry));
    m_pCanvas->Refresh();
    return true;
}

void CFrame::NoteEnteredLine(const std::string& sLine)
{
    m_History.LineEntered();
    m_KeptLines.Enter(sLine);
    Keep(CKeptLines::EnteredRecord(sLine));
}

void CFrame::RestoreKeptLines()
{
    m_KeptFile.Open(g_pszKeptLinesFile, m_KeptLines);
    // Every line goes through the engine again in its order, deleted ones too,
    // so that each name gets the value it had; only the shown ones are listed.
    // They are laid out only when they come into view.
    for (int i = 1; i <= m_KeptLines.GetCount(); ++i) {
        EnteredLine line = EnterLine(m_SymbolTable, m_KeptLines.GetText(i));
        if (line.m_iStatus != EntryAccepted)
            m_KeptLines.Refuse(i);
        else if (m_KeptLines.IsShown(i))
            m_pCanvas->InsertLine(
                2, std::make_unique<CExpressionEntry>(line.m_pExpression.release(), line.m_pResult.release()), false);
    }
    m_pKeepLinesItem->Check(m_KeptFile.IsOpen());
}

void CFrame::SetKeepLines(bool bKeep)
{
    std::string sError;
    if (bKeep && !m_KeptFile.IsOpen()) {
        // the whole run so far, so that the next start has every line and value
        sError = m_KeptFile.Create(g_pszKeptLinesFile, m_KeptLines.Snapshot());
        if (!sError.empty())
            sError = "Cannot keep the lines in \"" + std::string(g_pszKeptLinesFile) + "\": " + sError;
    } else if (!bKeep && m_KeptFile.IsOpen()) {
        sError = m_KeptFile.Remove();
        if (!sError.empty())
            sError = "Cannot delete \"" + std::string(g_pszKeptLinesFile) + "\": " + sError;
    }
    // the toolkit has toggled the item already; the file decides
    m_pKeepLinesItem->Check(m_KeptFile.IsOpen());
    if (!sError.empty())
        wxMessageBox(wxString(sError.c_str(), wxConvLibc), "Quorvel", wxOK | wxICON_ERROR, this);
}

void CFrame::Keep(const std::string& sRecords)
{
    if (!m_KeptFile.IsOpen())
        return;
    const std::string sError = m_KeptFile.Append(sRecords);
    if (sError.empty())
        return;
    // Told once: keeping stops here, and the file keeps what it took so far.
    m_KeptFile.Close();
    m_pKeepLinesItem->Check(false);
    const std::string sMessage = "Cannot keep the lines in \"" + std::string(g_pszKeptLinesFile) + "\": " + sError +
                                 ".\nKeeping is off; the file holds the lines entered before.";
    wxMessageBox(wxString(sMessage.c_str(), wxConvLibc), "Quorvel", wxOK | wxICON_ERROR, this);
}

void CFrame::OnKeepLines(wxCommandEvent&)
{
    SetKeepLines(!m_KeptFile.IsOpen());
}
