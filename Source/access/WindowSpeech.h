#pragma once

#include <memory>
#include <string>

#include <wx/event.h>
#include <wx/timer.h>

#include "speech/ListVoice.h"

class CCanvasAccessible;
class CFormulaCanvas;
class wxTextCtrl;
typedef struct _AtkObject AtkObject;

// What the main window tells a screen reader: the input box's name and the
// live result as its description, the canvas as a list, and announcements of
// what the commands did. The frame reports its commands and every change of
// the box's text; the canvas reports every change of the list by asking to
// be repainted. What is said is CListVoice's to decide.
class CWindowSpeech : public wxEvtHandler
{
public:
    CWindowSpeech(CFormulaCanvas* pCanvas, wxTextCtrl* pInput);
    ~CWindowSpeech() override;

    // The box's text changed: the live result is told once typing pauses.
    void TextChanged();
    // A command ran on the list (bDone: it made its change); what it did is said at once.
    void CommandDone(ListCommand command, bool bDone);
    // How long typing must pause before the line being typed is told.
    void SetPause(int iMilliseconds) { m_iPauseMs = iMilliseconds; }

    // Speaks through the reader: the toolkit's announcement where the
    // installed ATK has one, else a change of the input box's description,
    // which older readers speak for the focused widget.
    void Announce(const std::string& sWords);
    const std::string& GetLastAnnouncement() const { return m_sLastAnnouncement; }
    CCanvasAccessible* GetCanvasAccessible() const { return m_pCanvasAccessible.get(); }

private:
    void ListChanged();
    void Tell();
    void OnPause(wxTimerEvent& event);
    void Describe(const std::string& sDescription);
    bool IsBoxEmpty() const;

    CFormulaCanvas* m_pCanvas;
    wxTextCtrl* m_pInput;
    AtkObject* m_pInputAccessible;
    std::unique_ptr<CCanvasAccessible> m_pCanvasAccessible;
    wxTimer m_Pause;
    int m_iPauseMs = 600;
    ListCommand m_Command = CommandNone;
    bool m_bDone = false;
    bool m_bTellPending = false;
    std::string m_sLastAnnouncement;
};
