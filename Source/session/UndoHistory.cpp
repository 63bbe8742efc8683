#include "session/UndoHistory.h"

#include <algorithm>
#include <utility>

CUndoHistory::CUndoHistory(CUndoTarget& target, size_t nMaxSteps) : m_Target(target), m_nMaxSteps(nMaxSteps) {}

void CUndoHistory::TextChanged(const std::wstring& sText)
{
    if (m_bApplying || sText == m_sText) {
        m_sText = sText;
        return;
    }
    // What changed: the texts agree up to iAt and again over their last iSame characters.
    const std::wstring& sOld = m_sText;
    const size_t nShorter = std::min(sOld.size(), sText.size());
    size_t iAt = 0;
    while (iAt < nShorter && sOld[iAt] == sText[iAt])
        ++iAt;
    size_t iSame = 0;
    while (iSame < nShorter - iAt && sOld[sOld.size() - 1 - iSame] == sText[sText.size() - 1 - iSame])
        ++iSame;
    const long iRemoved = static_cast<long>(sOld.size() - iAt - iSame);
    const long iInserted = static_cast<long>(sText.size() - iAt - iSame);
    const long iPos = static_cast<long>(iAt);

    m_Redo.clear();
    Step* pLast = m_Undo.empty() || m_Undo.back().iLine ? nullptr : &m_Undo.back();
    const bool bTyped = iRemoved == 0 && iInserted == 1;
    const bool bDeleted = iRemoved == 1 && iInserted == 0;
    if (m_iCommandDepth > 0 && m_bCommandStepOpen && pLast) {
        // a command that sets the text more than once is still one step
        pLast->sAfter = sText;
        pLast->iAfterCursor = iPos + iInserted;
    } else if (m_iCommandDepth == 0 && pLast && bTyped && m_iRun == RunTyping && iPos == m_iRunCursor) {
        pLast->sAfter = sText;
        pLast->iAfterCursor = m_iRunCursor = iPos + 1;
    } else if (m_iCommandDepth == 0 && pLast && bDeleted && m_iRun == RunDeleting &&
               (iPos + 1 == m_iRunCursor || iPos == m_iRunCursor)) {
        // Backspace takes the character before the run's cursor, Delete the one
        // after it, the cursor staying where the run began
        if (iPos == m_iRunCursor)
            pLast->iBeforeCursor = iPos;
        pLast->sAfter = sText;
        pLast->iAfterCursor = m_iRunCursor = iPos;
    } else {
        Step step;
        step.sBefore = sOld;
        step.iBeforeCursor = iPos + iRemoved;
        step.sAfter = sText;
        step.iAfterCursor = iPos + iInserted;
        Push(std::move(step));
        m_bCommandStepOpen = m_iCommandDepth > 0;
        m_iRun = m_iCommandDepth > 0 ? RunNone : bTyped ? RunTyping : bDeleted ? RunDeleting : RunNone;
        m_iRunCursor = iPos + iInserted;
    }
    m_sText = sText;
}

void CUndoHistory::BeginCommand()
{
    if (m_iCommandDepth++ == 0)
        m_bCommandStepOpen = false;
}

void CUndoHistory::EndCommand()
{
    if (m_iCommandDepth > 0 && --m_iCommandDepth == 0) {
        m_bCommandStepOpen = false;
        m_iRun = RunNone;  // typing after a command is a step of its own
    }
}

void CUndoHistory::LineDeleted(int iLine)
{
    Step step;
    step.iLine = iLine;
    m_Redo.clear();
    Push(std::move(step));
    m_iRun = RunNone;
}

void CUndoHistory::LineEntered()
{
    m_Undo.erase(std::remove_if(m_Undo.begin(), m_Undo.end(), [](const Step& step) { return !step.iLine; }),
                 m_Undo.end());
    m_Redo.clear();
    m_sText.clear();
    m_iRun = RunNone;
}

bool CUndoHistory::Undo()
{
    if (m_Undo.empty())
        return false;
    Step step = std::move(m_Undo.back());
    m_Undo.pop_back();
    if (step.iLine)
        m_Target.RestoreLine(step.iLine);
    else
        Apply(step.sBefore, step.iBeforeCursor);
    m_Redo.push_back(std::move(step));
    m_iRun = RunNone;
    return true;
}

bool CUndoHistory::Redo()
{
    if (m_Redo.empty())
        return false;
    Step step = std::move(m_Redo.back());
    m_Redo.pop_back();
    m_iRun = RunNone;
    if (step.iLine) {
        if (!m_Target.DeleteLine(step.iLine))
            return true;  // the line is not there to delete: the step has nothing left to undo
    } else {
        Apply(step.sAfter, step.iAfterCursor);
    }
    m_Undo.push_back(std::move(step));
    return true;
}

void CUndoHistory::Push(Step step)
{
    m_Undo.push_back(std::move(step));
    if (m_Undo.size() <= m_nMaxSteps)
        return;
    const int iForgotten = m_Undo.front().iLine;
    m_Undo.pop_front();
    if (iForgotten)
        m_Target.ForgetDeletion(iForgotten);
}

void CUndoHistory::Apply(const std::wstring& sText, long iCursor)
{
    // setting the text reports it back through TextChanged, which must not record it
    m_bApplying = true;
    m_Target.SetText(sText, iCursor);
    m_bApplying = false;
    m_sText = sText;
}
