// The canvas keeps text measurements between repaints; they must go when the
// toolkit measures text differently.
#include "render/FormulaCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include "language/LineEvaluation.h"
#include "language/SymbolTable.h"
#include "render/ExpressionEntry.h"

namespace {

// Puts a canvas with four evaluated lines in a real frame, so that toolkit changes reach it as
// they would in use, and restores the saved settings afterwards.
class CanvasMeasurements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(420, 320));
        m_pCanvas = new CFormulaCanvas(m_pFrame);
        m_pFrame->Show(true);
        // Makes the frame fit its only child to the client area, which gives Render its picture
        // size.
        m_pFrame->SendSizeEvent();
        for (const char* pszLine : {"1/(2+3) + 1/4", "x = 2+3", "sqrt(2)*x", "123456789012345*987654321"}) {
            EnteredLine line = EnterLine(m_Symbols, pszLine);
            // The entry owns both trees, so release() gives them up here to avoid a double delete.
            m_pCanvas->SetCurrentEntry(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release()));
            m_pCanvas->PushBlankLine();
        }
#ifdef __WXGTK3__
        // These settings are shared by the whole process, so the values are kept for TearDown. The
        // font name comes back as an allocated copy, which g_free releases there.
        g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &m_iDpi, "gtk-font-name", &m_pszFont, nullptr);
#endif
    }

    void TearDown() override
    {
#ifdef __WXGTK3__
        g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", m_iDpi, "gtk-font-name", m_pszFont, nullptr);
        g_free(m_pszFont);
#endif
        // Deletes the canvas too, as a child window of the frame.
        delete m_pFrame;
    }

    // The canvas drawn off screen at its client size.
    wxImage Render()
    {
        const wxSize size = m_pCanvas->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The inner scope ends the DC's hold on the bitmap before it is converted to an image.
            wxMemoryDC dc(bitmap);
            m_pCanvas->Render(dc, size);
        }
        return bitmap.ConvertToImage();
    }

    // Drawing with the kept measurements gives the pixels of measuring
    // everything afresh (which lays every line out again, so it comes second).
    void ExpectSamePixels()
    {
        const wxImage kept = Render();
        m_pCanvas->SetDrawEverything(true);
        const wxImage everything = Render();
        m_pCanvas->SetDrawEverything(false);
        // A fatal check, because memcmp below would read past the smaller buffer if the sizes
        // differed.
        ASSERT_EQ(everything.GetSize(), kept.GetSize());
        // wxImage stores three bytes per pixel, red, green and blue.
        EXPECT_EQ(std::memcmp(everything.GetData(), kept.GetData(), everything.GetWidth() * everything.GetHeight() * 3),
                  0);
    }

    CSymbolTable m_Symbols;
    wxFrame* m_pFrame = nullptr;
    CFormulaCanvas* m_pCanvas = nullptr;
    int m_iDpi = 0;
    char* m_pszFont = nullptr;
};

}  // namespace

// Each change the toolkit reports drops the kept measurements; the next
// repaint measures again and matches a canvas that measures everything.
TEST_F(CanvasMeasurements, DroppedWhenTheToolkitChangesHowTextMeasures)
{
    struct Row { const char* pszChange; void (*pChange)(CFormulaCanvas*); };
    // The lambdas capture nothing, so they convert to plain function pointers. GTK takes the
    // resolution in 1024ths of a dot per inch: 144 dpi is passed as 147456.
    const Row rows[] = {
#ifdef __WXGTK3__
        {"resolution 144 dpi", [](CFormulaCanvas*) { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 144 * 1024, nullptr); }},
        {"resolution 72 dpi", [](CFormulaCanvas*) { g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 72 * 1024, nullptr); }},
        {"system font", [](CFormulaCanvas*) { g_object_set(gtk_settings_get_default(), "gtk-font-name", "DejaVu Serif 13", nullptr); }},
        {"hinting", [](CFormulaCanvas*) { g_object_set(gtk_settings_get_default(), "gtk-xft-hintstyle", "hintfull", nullptr); }},
#endif
        {"system colours", [](CFormulaCanvas* pCanvas) {
             wxSysColourChangedEvent event;
             event.SetEventObject(pCanvas);
             // ProcessEvent runs the handlers before it returns, so the count can be checked
             // straight after.
             pCanvas->GetEventHandler()->ProcessEvent(event);
         }},
#if wxCHECK_VERSION(3, 1, 3)
        {"display scale", [](CFormulaCanvas* pCanvas) {
             // Only announces a change from 96 to 192 dpi; the display itself keeps its scale.
             wxDPIChangedEvent event(wxSize(96, 96), wxSize(192, 192));
             event.SetEventObject(pCanvas);
             pCanvas->GetEventHandler()->ProcessEvent(event);
         }},
#endif
    };
    // Drawing here fills the measurements for the first row; the call at the end of each row
    // refills them for the next.
    ExpectSamePixels();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszChange);
        // Without something measured beforehand, the zero expected after the change would prove
        // nothing.
        ASSERT_GT(m_pCanvas->GetMeasuredTextCount(), 0u);
        row.pChange(m_pCanvas);
        // Has to come before the next drawing, which measures the texts again.
        EXPECT_EQ(m_pCanvas->GetMeasuredTextCount(), 0u);
        ExpectSamePixels();
    }
}
