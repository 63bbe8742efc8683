#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// What an undo or a redo changes: the input box and the lines of the list,
// which are known by their journal numbers.
class CUndoTarget
{
public:
    virtual ~CUndoTarget() = default;
    // Sets the box's text and puts the cursor at iCursor.
    virtual void SetText(const std::wstring& sText, long iCursor) = 0;
    // Puts the deleted line iLine back in its place.
    virtual void RestoreLine(int iLine) = 0;
    // Deletes line iLine again; false when it is not there to delete.
    virtual bool DeleteLine(int iLine) = 0;
    // The deletion of line iLine has left the history: it can no longer be undone.
    virtual void ForgetDeletion(int iLine) = 0;
};

// The user's changes to the input box and deletions of lines, for Ctrl+Z and
// Ctrl+Shift+Z. The box reports every new text; the history tells a typed
// character or a deleted one from any other change by comparing the texts, and
// joins a run of typed characters into one step, and a run of Backspace or
// Delete into another. A deleted line is remembered by its number alone.
class CUndoHistory
{
public:
    // Undo and redo act on target, which must outlive the history.
    explicit CUndoHistory(CUndoTarget& target, size_t nMaxSteps = 1000);
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // The box's text is now sText; a change makes or extends a step and drops what could be redone.
    void TextChanged(const std::wstring& sText);
    // Between these, every change of the text is one step of its own: a menu
    // insertion or a wrap that sets the whole text at once.
    void BeginCommand();
    void EndCommand();
    // Line iLine was deleted from the list.
    void LineDeleted(int iLine);
    // Enter took the text out of the box, which is now empty: the text steps go,
    // deletions of lines stay undoable.
    void LineEntered();

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    // Reverts the newest step; false when there is none.
    bool Undo();
    // Carries out again the step undone last; false when there is none.
    bool Redo();

private:
    enum Run { RunNone, RunTyping, RunDeleting };
    struct Step
    {
        int iLine = 0;   // a deleted line's number; 0 for a text step
        // a text step: the box before and after it
        std::wstring sBefore;
        long iBeforeCursor = 0;
        std::wstring sAfter;
        long iAfterCursor = 0;
    };

    void Push(Step step);
    void Apply(const std::wstring& sText, long iCursor);

    CUndoTarget& m_Target;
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
