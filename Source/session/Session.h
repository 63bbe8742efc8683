#pragma once

#include <map>
#include <memory>
#include <string>

#include "session/KeptLinesFile.h"
#include "session/LineJournal.h"
#include "session/UndoHistory.h"

class CExpressionEntry;
class CFormulaList;
class CSymbolTable;

// The input box as the session sees it: undoing an edit sets its text.
class CInputBox
{
public:
    virtual ~CInputBox() = default;
    // Sets the box's text and puts the cursor at iCursor. The box reports the
    // new text back through CSession::TextChanged, as it does every change.
    virtual void SetBoxText(const std::wstring& sText, long iCursor) = 0;
};

// What a change of the session came to, for the window to show.
struct SessionOutcome
{
    bool m_bDone = false;      // the change was made
    std::string m_sFailure;    // "" or a sentence for the user: keeping the lines failed
};

// The memory of one run: the lines entered and their numbers (the journal),
// the kept-lines file, and the undo history. It carries out what the user
// does to the lines on the window's symbol table and list of lines, which it
// works on by reference; the list shows the journal's shown lines in number
// order, the newest at the bottom, so a line's place in the list follows from
// its number alone.
class CSession : private CUndoTarget
{
public:
    // The kept-lines file is looked for in sFolder, "" for the current folder.
    CSession(CSymbolTable& symbols, CFormulaList& list, CInputBox& box, const std::string& sFolder = std::string());
    ~CSession() override;
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    // Start-up, once, before any line is entered: reads the kept-lines file, if
    // there is one, and carries its lines out again in their order, deleted ones
    // too, so that every name gets the value it had; the shown ones go into the
    // list. Keeping is on when the file could be read whole and is kept by no
    // other window.
    void Replay();

    // The box's text is now sBox, which reads as the line sLine: a step of the
    // undo history, and the live preview in the list's current line. A line that
    // does not parse keeps the last good preview, marked invalid.
    void TextChanged(const std::wstring& sBox, const std::string& sLine);
    // Enter: carries the line out and fixes it as the newest line of the list;
    // not done when the engine does not accept it. The box is for the caller to empty.
    SessionOutcome Enter(const std::string& sLine);
    // Delete: takes the list's selected line away, undoably. Not done, and the
    // selection cleared, when no older line is selected.
    SessionOutcome DeleteSelected();
    // Ctrl+Z and Ctrl+Shift+Z; not done when there is nothing to undo or redo.
    SessionOutcome Undo();
    SessionOutcome Redo();

    // On writes every line of the run so far to the kept-lines file and appends
    // each change after; off deletes the file.
    SessionOutcome SetKeeping(bool bKeep);
    bool IsKeeping() const { return m_File.IsOpen(); }

    // A command that changes the box's text holds a CCommandStep on it.
    CUndoHistory& GetHistory() { return m_History; }
    const CLineJournal& GetJournal() const { return m_Journal; }
    // The list's number of line iLine (2 = the newest older line), or 0 when it is not shown.
    int ListNumberOf(int iLine) const;
    // The line at list number iNumber, or 0 for the current line, a number past the oldest, or none.
    int LineAt(int iNumber) const;

private:
    void SetText(const std::wstring& sText, long iCursor) override;
    void RestoreLine(int iLine) override;
    bool DeleteLine(int iLine) override;
    void ForgetDeletion(int iLine) override;

    // Takes line iLine off the list and the journal, and keeps its record.
    bool TakeLine(int iLine);
    // Appends records to the kept-lines file while keeping is on. A failure
    // turns keeping off and is told once.
    void Keep(const std::string& sRecords);
    SessionOutcome Outcome(bool bDone);

    CSymbolTable& m_Symbols;
    CFormulaList& m_List;
    CInputBox& m_Box;
    const std::string m_sFilePath;
    CLineJournal m_Journal;     // every line of the run, kept or not
    CKeptLinesFile m_File;      // open while keeping is on
    CUndoHistory m_History;
    // The records of deleted lines that an undo can bring back, by line number.
    std::map<int, std::unique_ptr<CExpressionEntry>> m_Deleted;
    std::string m_sFailure;     // what the change being made has to tell
};
