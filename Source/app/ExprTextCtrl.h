#pragma once

#include <wx/textctrl.h>

class CFrame;

// The one-line input box. Enter without Shift carries out the line through
// the frame; every other key edits the text as usual.
class CExprTextCtrl : public wxTextCtrl
{
public:
    CExprTextCtrl(wxWindow* pParent, wxWindowID id, CFrame* pFrame);

    void OnChar(wxKeyEvent& event);

private:
    CFrame* m_pFrame;  // not owned; every key command goes through it

    DECLARE_EVENT_TABLE()
};
