#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "ProcessState.h"
#include "Settings.h"
#include "app/ExprTextCtrl.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "render/FormulaCanvas.h"
#include "session/SessionText.h"

// A main window as OnInit builds it, from the given settings, with helpers
// that type and press keys as the user would. The display mode, the locale and
// the current folder are put back after each test.
class CFrameFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete m_pFrame;
        m_pFrame = nullptr;
    }

    // The window keeps its settings and lines in sFolder, "" for the current folder.
    void Open(const SettingsRecord& record = SettingsRecord(), const std::string& sFolder = std::string())
    {
        m_pFrame =
            new CFrame(wxT("Quorvel 1.6 - https://quorvel.example.org"), CFrameSettings(record), sFolder);
        m_pFrame->Show(true);
        m_pInput = m_pFrame->GetInput();
        m_pCanvas = m_pFrame->GetCanvas();
    }

    // Lets the display's pending events run: key presses, paints, the window manager's placing.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }

    // Lets the window manager, if any, map and place the window: returns once
    // the window shows and its rectangle has kept still for a while.
    wxRect WaitUntilPlaced()
    {
        wxRect rect;
        int iStill = 0;
        for (int i = 0; i < 300 && iStill < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
            const wxRect now = m_pFrame->GetRect();
            iStill = m_pFrame->IsShownOnScreen() && now == rect ? iStill + 1 : 0;
            rect = now;
        }
        EXPECT_GE(iStill, 20) << "the window did not settle";
        return rect;
    }

    // Typing a line: every change of the text runs the preview.
    void Type(const char* pszText) { m_pInput->SetValue(wxString::FromUTF8(pszText)); }
    void Enter(const char* pszText)
    {
        Type(pszText);
        PressKey(WXK_RETURN);
    }

    // A character event on the input box, as the toolkit sends it; pszMods
    // holds C for Control and S for Shift. Returns true when the handler
    // passed the key on to the control (skipped the event).
    bool PressKey(int iKey, const char* pszMods = "", unsigned iRawKey = 0)
    {
        const std::string sMods = pszMods;
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = iKey;
        event.m_rawCode = iRawKey;
        event.SetControlDown(sMods.find('C') != std::string::npos);
        event.SetShiftDown(sMods.find('S') != std::string::npos);
        event.SetEventObject(m_pInput);
        m_pInput->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    // A menu command as the menu bar or an accelerator sends it.
    void Choose(int iId)
    {
        wxCommandEvent event(wxEVT_MENU, iId);
        event.SetEventObject(m_pFrame);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
    }

    // The lines of the canvas from the oldest to the current one, "1+2 = 3; _".
    std::string Lines() const { return LinesOf(m_pCanvas->GetList()); }
    // The selected line's number and part, "2:1+2/expression", or "none".
    std::string Selection() const { return SelectionOf(m_pCanvas->GetList()); }

    std::string Box() const { return std::string(m_pInput->GetValue().utf8_str()); }

    // The canvas as it repaints now.
    wxImage CanvasPixels()
    {
        const wxSize size = m_pCanvas->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            m_pCanvas->Render(dc, size);
        }
        return bitmap.ConvertToImage();
    }

    // The output of sCommand, run while the window keeps answering the
    // display: the clipboard's data stays with its owner, this program, which
    // hands it over from its event loop.
    static std::string OutputOf(const std::string& sCommand)
    {
        std::string sOut;
        std::atomic<bool> bDone(false);
        std::thread reader([&] {
            if (FILE* pPipe = popen(sCommand.c_str(), "r")) {
                char acBuffer[4096];
                std::size_t iRead;
                while ((iRead = fread(acBuffer, 1, sizeof acBuffer, pPipe)) > 0)
                    sOut.append(acBuffer, iRead);
                pclose(pPipe);
            }
            bDone = true;
        });
        while (!bDone) {
            wxYield();
            wxMilliSleep(5);
        }
        reader.join();
        return sOut;
    }

    CProcessState m_ProcessState;   // put back after the window has gone
    CFrame* m_pFrame = nullptr;
    CExprTextCtrl* m_pInput = nullptr;
    CFormulaCanvas* m_pCanvas = nullptr;
};

// Answers every modal dialog in place of the user while it is alive, so that
// no dialog waits for a click: calls pAnswer with the dialog and returns its answer.
template <typename Answer>
class CDialogAnswers : public wxModalDialogHook
{
public:
    explicit CDialogAnswers(Answer answer) : m_Answer(answer) { Register(); }
    ~CDialogAnswers() override { Unregister(); }

    int Enter(wxDialog* pDialog) override
    {
        ++m_iShown;
        return m_Answer(pDialog);
    }

    int m_iShown = 0;

private:
    Answer m_Answer;
};
