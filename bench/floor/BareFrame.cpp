// The toolkit's floor for starting a window: a bare frame of Quorvel's size
// with a painted panel above a text box, nothing else. bench/startup-pixels.sh
// starts it beside quorvel; with QUORVEL_FIRST_PAINT_PROBE set to the time of
// the start in nanoseconds (date +%s%N), both print the milliseconds from then
// to their first painted pixels and quit.
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

class CPaintedPanel : public wxWindow
{
public:
    explicit CPaintedPanel(wxWindow* pParent) : wxWindow(pParent, wxID_ANY)
    {
        Bind(wxEVT_PAINT, &CPaintedPanel::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawText("1 + 2 = 3", 5, 5);
        if (const char* pszStart = getenv("QUORVEL_FIRST_PAINT_PROBE")) {
            const long long iStart = atoll(pszStart);
            CallAfter([iStart] {
                timespec now;
                clock_gettime(CLOCK_REALTIME, &now);
                printf("%.3f\n", (now.tv_sec * 1000000000LL + now.tv_nsec - iStart) / 1e6);
                fflush(stdout);
                wxTheApp->ExitMainLoop();
            });
        }
    }
};

class CBareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "Bare", wxPoint(50, 50), wxSize(350, 250));
        wxPanel* pPanel = new wxPanel(pFrame, wxID_ANY);
        wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
        pPanel->SetSizer(pSizer);
        pSizer->Add(new CPaintedPanel(pPanel), 1, wxEXPAND | wxALL, 2);
        wxTextCtrl* pText = new wxTextCtrl(pPanel, wxID_ANY);
        pSizer->Add(pText, 0, wxEXPAND | wxALL, 2);
        pText->SetFocus();
        pFrame->Show(true);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(CBareApp);
