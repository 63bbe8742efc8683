#pragma once

#include <wx/app.h>

class CFrame;

// The application object: reads the settings and opens the one main window.
class CApplication : public wxApp
{
public:
    CApplication() : m_pFrame(nullptr) {}

    bool OnInit() override;
    int OnExit() override;

private:
    CFrame* m_pFrame;  // owned by the toolkit
};
