#pragma once

#include <wx/textctrl.h>

class CFrame;
class wxClipboardTextEvent;

// The one-line input box and the keyboard front end of the program: besides
// editing, its keys walk, choose and delete the lines of the list, switch the
// display mode and text size, and wrap the text before the cursor.
class CExprTextCtrl : public wxTextCtrl
{
public:
    CExprTextCtrl(wxWindow* pParent, wxWindowID id, CFrame* pFrame);

    void OnChar(wxKeyEvent& event);
    // With a line of the list selected, copies its selected part instead of the box's text.
    void OnCopy(wxClipboardTextEvent& event);

private:
    CFrame* m_pFrame;  // not owned; every key command goes through it

    DECLARE_EVENT_TABLE()
};
