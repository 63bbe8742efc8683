/*
 * Carries changes of the lines through the list, the journal, the undo history and the kept-lines
 * file, and keeps the four in step. A deletion moves a line's record from the list into m_Deleted,
 * and undoing it moves the record back; the history reaches both through the private overrides.
 * List numbers are worked out from the journal's shown lines, so the order of journal and list
 * steps matters. A file failure waits in m_sFailure until Outcome hands it to the caller.
 */
#include "session/Session.h"

#include <filesystem>
#include <utility>

#include "language/LineEvaluation.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"

namespace {

// The list's record of a line: its trees and its note, or a heading.
std::unique_ptr<CExpressionEntry> EntryOf(LineTrees& trees)
{
    return std::make_unique<CExpressionEntry>(trees.m_pExpression.release(), trees.m_pResult.release(),
                                              std::move(trees.m_sNote));
}

}  // namespace

CSession::CSession(CSymbolTable& symbols, CFormulaList& list, CInputBox& box, const std::string& sFolder)
    : m_Symbols(symbols),
      m_List(list),
      m_Box(box),
      m_sFilePath((std::filesystem::path(sFolder) / g_pszKeptLinesFile).string()),
      m_History(*this)
{
}

// Defined here, where CExpressionEntry is a complete type: destroying m_Deleted deletes the
// records it holds.
CSession::~CSession() = default;

void CSession::Replay()
{
    m_File.Open(m_sFilePath.c_str(), m_Journal);
    // Each shown line goes in as the newest, laid out only when it comes into view.
    for (int i = 1; i <= m_Journal.GetCount(); ++i) {
        EnteredLine line = EnterLine(m_Symbols, m_Journal.GetText(i));
        if (line.m_iStatus != EntryAccepted && line.m_iStatus != EntryHeading)
            m_Journal.Refuse(i);
        else if (m_Journal.IsShown(i))
            m_List.InsertLine(2, EntryOf(line), false);
    }
}

void CSession::TextChanged(const std::wstring& sBox, const std::string& sLine)
{
    // This also runs while an undo or redo sets the box: the history then records no step, but the
    // preview below still has to follow the text.
    m_History.TextChanged(sBox);
    LineTrees preview = PreviewLine(m_Symbols, sLine);
    if (preview.m_pExpression || preview.m_bHeading) {
        m_List.SetCurrentInvalid(false);
        m_List.SetCurrentEntry(EntryOf(preview).release());
    } else if (!sBox.empty()) {
        // the last good preview stays, its result drawn as invalid
        m_List.SetCurrentInvalid(true);
    } else {
        m_List.SetCurrentEntry(nullptr);
    }
}

SessionOutcome CSession::Enter(const std::string& sLine)
{
    EnteredLine line = EnterLine(m_Symbols, sLine);
    if (line.m_iStatus != EntryAccepted && line.m_iStatus != EntryHeading)
        return Outcome(false);
    m_List.SetCurrentEntry(EntryOf(line).release());
    m_List.PushBlankLine();
    // Clears the history's copy of the text before the caller empties the box, so that the box's
    // report of an empty text makes no undo step.
    m_History.LineEntered();
    m_Journal.Enter(sLine);
    Keep(CLineJournal::EnteredRecord(sLine));
    return Outcome(true);
}

SessionOutcome CSession::DeleteSelected()
{
    const int iLine = LineAt(m_List.GetSelectedLine());
    if (!iLine || !TakeLine(iLine)) {
        m_List.ClearSelection();
        return Outcome(false);
    }
    m_History.LineDeleted(iLine);
    return Outcome(true);
}

SessionOutcome CSession::Undo()
{
    return Outcome(m_History.Undo());
}

SessionOutcome CSession::Redo()
{
    return Outcome(m_History.Redo());
}

SessionOutcome CSession::SetKeeping(bool bKeep)
{
    std::string sError;
    if (bKeep && !m_File.IsOpen()) {
        // the whole run so far, so that the next start has every line and value
        sError = m_File.Create(m_sFilePath.c_str(), m_Journal.Snapshot());
        if (!sError.empty())
            m_sFailure = "Cannot keep the lines in \"" + std::string(g_pszKeptLinesFile) + "\": " + sError;
    } else if (!bKeep && m_File.IsOpen()) {
        sError = m_File.Remove();
        if (!sError.empty())
            m_sFailure = "Cannot delete \"" + std::string(g_pszKeptLinesFile) + "\": " + sError;
    }
    return Outcome(sError.empty());
}

int CSession::ListNumberOf(int iLine) const
{
    // The list holds the shown lines below one another, then the current line (number 1).
    const int iFromOldest = iLine >= 1 && iLine <= m_Journal.GetCount() ? m_Journal.ShownIndexOf(iLine) : 0;
    // With three lines shown, the oldest gets 3 + 2 - 1 = 4 and the newest 3 + 2 - 3 = 2.
    return iFromOldest ? m_Journal.GetShownCount() + 2 - iFromOldest : 0;
}

int CSession::LineAt(int iNumber) const
{
    return iNumber >= 2 ? m_Journal.ShownAt(m_Journal.GetShownCount() + 2 - iNumber) : 0;
}

void CSession::SetText(const std::wstring& sText, long iCursor)
{
    m_Box.SetBoxText(sText, iCursor);
}

void CSession::RestoreLine(int iLine)
{
    const auto it = m_Deleted.find(iLine);
    if (it == m_Deleted.end())
        return;
    m_Journal.Restore(iLine);
    m_List.InsertLine(ListNumberOf(iLine), std::move(it->second), true);
    m_Deleted.erase(it);
    Keep(CLineJournal::RestoredRecord(iLine));
}

bool CSession::DeleteLine(int iLine)
{
    // A redo must not call LineDeleted, which would clear the steps still to be redone.
    return TakeLine(iLine);
}

void CSession::ForgetDeletion(int iLine)
{
    m_Deleted.erase(iLine);
}

bool CSession::TakeLine(int iLine)
{
    // The list number is read while the journal still shows the line; after Delete it would be 0.
    std::unique_ptr<CExpressionEntry> pEntry = m_List.TakeLine(ListNumberOf(iLine));
    if (!pEntry)
        return false;
    m_Journal.Delete(iLine);
    m_Deleted[iLine] = std::move(pEntry);
    Keep(CLineJournal::DeletedRecord(iLine));
    return true;
}

void CSession::Keep(const std::string& sRecords)
{
    if (!m_File.IsOpen())
        return;
    const std::string sError = m_File.Append(sRecords);
    if (sError.empty())
        return;
    // Told once: keeping stops here, and the file keeps what it took so far.
    m_File.Close();
    m_sFailure = "Cannot keep the lines in \"" + std::string(g_pszKeptLinesFile) + "\": " + sError +
                 ".\nKeeping is off; the file holds the lines entered before.";
}

SessionOutcome CSession::Outcome(bool bDone)
{
    SessionOutcome outcome;
    outcome.m_bDone = bDone;
    // The swap leaves m_sFailure empty, so a failure is told once. It can come with m_bDone true,
    // as when a line was entered but could not be appended.
    outcome.m_sFailure.swap(m_sFailure);
    return outcome;
}
