#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CExpressionEntry;

// What an undo or a redo changes: the input box and the list of lines.
class CUndoTarget
{
public:
    virtual ~CUndoTarget() = default;
    // Sets the box's text and puts the cursor at iCursor.
    virtual void SetText(const std::wstring& sText, long iCursor) = 0;
    // Puts a deleted line back as the iFromOldest-th older line (1 = the oldest);
    // iTag is the number the deletion was recorded with.
    virtual void RestoreLine(int iFromOldest, int iTag, std::unique_ptr<CExpressionEntry> pEntry) = 0;
    // Deletes that line again and hands its record over.
    virtual std::unique_ptr<CExpressionEntry> DeleteLine(int iFromOldest, int iTag) = 0;
};

// The user's changes to the input box and deletions of lines, for Ctrl+Z and
// Ctrl+Shift+Z. The box reports every new text; the history tells a typed
// character or a deleted one from any other change by comparing the texts, and
// joins a run of typed characters into one step, and a run of Backspace or
// Delete into another. Lines are placed by their count from the oldest line,
// which entering new lines does not change.
class CUndoHistory
{
public:
    explicit CUndoHistory(size_t nMaxSteps = 1000);
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // The box's text is now sText; a change makes or extends a step and drops what could be redone.
    void TextChanged(const std::wstring& sText);
    // Between these, every change of the text is one step of its own: a menu
    // insertion or a wrap that sets the whole text at once.
    void BeginCommand();
    void EndCommand();
    // A line of the list was deleted; the history keeps its record.
    void LineDeleted(int iFromOldest, int iTag, std::unique_ptr<CExpressionEntry> pEntry);
    // Enter took the text out of the box, which is now empty: the text steps go,
    // deletions of lines stay undoable (their places do not move).
    void LineEntered();

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    // Reverts the newest step on target; false when there is none.
    bool Undo(CUndoTarget& target);
    // Carries out again the step undone last; false when there is none.
    bool Redo(CUndoTarget& target);

private:
    enum Run { RunNone, RunTyping, RunDeleting };
    struct Step
    {
        bool bLine = false;
        // a text step: the box before and after it
        std::wstring sBefore;
        long iBeforeCursor = 0;
        std::wstring sAfter;
        long iAfterCursor = 0;
        // a line step: where the line was, its tag, and its record while it is out of the list
        int iFromOldest = 0;
        int iTag = 0;
        std::unique_ptr<CExpressionEntry> pEntry;
    };

    void Push(Step step);
    void Apply(CUndoTarget& target, const std::wstring& sText, long iCursor);

    size_t m_nMaxSteps;
    std::deque<Step> m_Undo;
    std::vector<Step> m_Redo;
    std::wstring m_sText;      // the box's text as last reported
    Run m_iRun = RunNone;      // the run the newest step can still take in
    long m_iRunCursor = 0;     // where the run's next character goes or goes from
    int m_iCommandDepth = 0;
    bool m_bCommandStepOpen = false;
    bool m_bApplying = false;  // the text changes reported now are the history's own
};

// Makes one undo step of every text change while it lives.
class CCommandStep
{
public:
    explicit CCommandStep(CUndoHistory& history) : m_History(history) { m_History.BeginCommand(); }
    ~CCommandStep() { m_History.EndCommand(); }
    CCommandStep(const CCommandStep&) = delete;
    CCommandStep& operator=(const CCommandStep&) = delete;

private:
    CUndoHistory& m_History;
};
