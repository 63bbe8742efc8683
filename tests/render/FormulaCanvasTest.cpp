/*
 * Runs the formula canvas inside a real frame and checks it by its rendered pixels, scroll offset
 * and selection. Two tests render the same state twice, once through the canvas's shortcuts and
 * once with everything drawn afresh, and demand byte-equal images; the other two read the scroll
 * and the selection after mouse events and deletions. The fixture evaluates lines against one
 * symbol table, hands the resulting trees to the canvas and draws it into a bitmap. State builds
 * up within a test: each step starts from the scroll, selection and modes left by the steps before
 * it.
 */
#include "render/FormulaCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "ProcessState.h"
#include "expr/Expr.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/DrawWx.h"
#include "render/ExpressionEntry.h"
#include "style/Styles.h"

namespace {

// A canvas filling a plain frame, with lines of every kind entered into it.
class FormulaCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxSize(420, 320));
        m_pCanvas = new CFormulaCanvas(m_pFrame);
        m_pFrame->Show(true);
        // The size event makes the frame stretch its single child over the client area, so that
        // GetClientSize gives the real view size from the first Render on.
        m_pFrame->SendSizeEvent();
    }
    // The frame destroys its child canvas, so the canvas must not be deleted as well. This runs
    // before the members are destroyed, so the symbols and the process state outlive the window.
    void TearDown() override { delete m_pFrame; }

    void Enter(const char* pszLine)
    {
        EnteredLine line = EnterLine(m_Symbols, pszLine);
        // A failed ASSERT leaves just this helper; the calling test goes on without the line.
        ASSERT_EQ(line.m_iStatus, EntryAccepted) << pszLine;
        // release() passes both trees to the entry, which owns and deletes them.
        m_pCanvas->SetCurrentEntry(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release()));
        m_pCanvas->PushBlankLine();
    }

    void EnterTypicalLines(int iRounds)
    {
        // One round is seven lines, so 30 rounds give 210. The order matters: x is assigned before
        // sqrt(2)*x uses it.
        for (int i = 0; i < iRounds; ++i) {
            Enter("1/(2+3) + 1/4");
            Enter("2^10");
            Enter("x = 2+3");
            Enter("sqrt(2)*x");
            Enter("f(t) = t^2/(t+1)");
            Enter("123456789012345*987654321");
            Enter("(1+2)*(3-4)/sqrt(5^2+2^(1/2))");
        }
    }

    // The canvas drawn off screen at its client size.
    wxImage Render()
    {
        const wxSize size = m_pCanvas->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The inner scope destroys the DC and so deselects the bitmap before its pixels are
            // read.
            wxMemoryDC dc(bitmap);
            m_pCanvas->Render(dc, size);
        }
        return bitmap.ConvertToImage();
    }

    // ProcessEvent runs the handlers before it returns, so a caller can check the scroll at once.
    void SendMouse(wxEventType type, int iY, bool bLeftDown, int iRotation = 0)
    {
        wxMouseEvent event(type);
        event.m_y = iY;
        event.m_leftDown = bLeftDown;
        event.m_wheelRotation = iRotation;
        // With a delta of 120, a rotation of 120 is one notch up and -120 one notch down.
        event.m_wheelDelta = type == wxEVT_MOUSEWHEEL ? 120 : 0;
        event.SetEventObject(m_pCanvas);
        m_pCanvas->GetEventHandler()->ProcessEvent(event);
    }

    CProcessState m_ProcessState;   // the display mode and the grouping of digits
    CSymbolTable m_Symbols;
    wxFrame* m_pFrame = nullptr;
    CFormulaCanvas* m_pCanvas = nullptr;
};

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, so memcmp runs over buffers of equal length. A wxImage holds
    // three bytes per pixel.
    return a.GetSize() == b.GetSize() && std::memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
}

}  // namespace

// Drawing only the lines in view, with kept line heights, gives the very
// pixels of laying out and drawing every line afresh.
TEST_F(FormulaCanvas, ShortcutsKeepEveryPixel)
{
    EnterTypicalLines(30);
    // The current line is blank, so the first call picks the result of the newest entered line and
    // the second that of the line above it.
    m_pCanvas->SelectOlder();
    m_pCanvas->SelectOlder();
    m_pCanvas->SelectExpressionPart();
    // at the selection, scrolled by the wheel, at the top, in another mode and size
    for (int iStep = 0; iStep < 5; ++iStep) {
        SCOPED_TRACE(iStep);
        if (iStep == 1)
            for (int i = 0; i < 25; ++i)
                SendMouse(wxEVT_MOUSEWHEEL, 0, false, 120);
        if (iStep == 2)
            for (int i = 0; i < 1000; ++i)
                SendMouse(wxEVT_MOUSEWHEEL, 0, false, 120);
        if (iStep == 3)
            SetDisplayMode(ModeHexadecimal);
        if (iStep == 4) {
            m_pCanvas->SetFontSize(28);
            m_pCanvas->ClearSelection();
        }
        // Both images show the same state and differ just in this flag.
        m_pCanvas->SetDrawEverything(true);
        const wxImage everything = Render();
        m_pCanvas->SetDrawEverything(false);
        const wxImage shortcut = Render();
        EXPECT_TRUE(SamePixels(everything, shortcut));
    }
}

// A repaint that draws again only the rows that changed, over the one the
// canvas kept, gives the very pixels of drawing everything afresh.
TEST_F(FormulaCanvas, RepaintsOfTheChangedRowsKeepEveryPixel)
{
    // Replaces the current line without pushing it, so the next preview takes its place. The
    // ASSERT needs a lambda returning void.
    auto preview = [this](const char* pszLine) {
        LineTrees trees = PreviewLine(m_Symbols, pszLine);
        ASSERT_TRUE(trees.m_pExpression) << pszLine;
        m_pCanvas->SetCurrentEntry(new CExpressionEntry(trees.m_pExpression.release(), trees.m_pResult.release()));
        // Clears the flag set by the row that draws the preview invalid, so later previews are
        // plain.
        m_pCanvas->SetCurrentInvalid(false);
    };
    struct Row
    {
        const char* pszChange;
        std::function<void()> change;
    };
    // The order of the rows matters, as each changes what the last one left: the deletion, for
    // one, needs the selection made in the rows above it.
    const Row rows[] = {
        {"a preview", [&] { preview("1/(2+3)+2^10*sqrt(x)"); }},
        {"the same drawn invalid", [&] { m_pCanvas->SetCurrentInvalid(true); }},
        {"a taller preview", [&] { preview("1/(2+3)+2^10*sqrt(x)/(1+1/x)"); }},
        {"a shorter one", [&] { preview("2"); }},
        {"one wider than the view", [&] { preview("123456789*987654321*123456789*987654321*x/3"); }},
        {"the preview selected", [&] { m_pCanvas->SelectOlder(); }},
        {"an older line's result", [&] { m_pCanvas->SelectOlder(); }},
        {"its expression", [&] { m_pCanvas->SelectExpressionPart(); }},
        {"it deleted", [&] { m_pCanvas->DeleteSelected(); }},
        {"the wheel turned", [&] { SendMouse(wxEVT_MOUSEWHEEL, 0, false, 120); }},
        {"no selection", [&] { m_pCanvas->ClearSelection(); }},
        {"a blank current line", [&] { m_pCanvas->SetCurrentEntry(nullptr); }},
        {"a line entered", [&] {
             preview("x^2");
             m_pCanvas->PushBlankLine();
         }},
        {"other colours", [&] { m_pCanvas->SetColours(ToColours(g_Styles[StyleYellowBlue])); }},
        {"hexadecimal numbers", [&] { SetDisplayMode(ModeHexadecimal); }},
        {"every digit grouped", [&] { SetGroupAllDigits(true); }},
        {"a noted line entered", [&] {
             // Each call builds its own pair of trees and gives up one of them; the other is freed
             // with the temporary.
             m_pCanvas->SetCurrentEntry(new CExpressionEntry(PreviewLine(m_Symbols, "2^20").m_pExpression.release(),
                                                             PreviewLine(m_Symbols, "2^20").m_pResult.release(),
                                                             "a note"));
             m_pCanvas->PushBlankLine();
         }},
        {"a heading entered", [&] {
             m_pCanvas->SetCurrentEntry(new CExpressionEntry(nullptr, nullptr, "Heating"));
             m_pCanvas->PushBlankLine();
         }},
        // The rows drawn again are those the lines draw in: tall and deep
        // lines next to each other, each part of every kind of line changed.
        {"a tall fraction entered", [&] {
             preview("1/(1+1/(1+1/(1+1/x)))");
             m_pCanvas->PushBlankLine();
         }},
        {"a radical under it", [&] { preview("sqrt(sqrt(x^2+1)/2)"); }},
        {"exponents on exponents", [&] { preview("2^(3^(x^2))"); }},
        {"a noted preview", [&] {
             m_pCanvas->SetCurrentEntry(new CExpressionEntry(PreviewLine(m_Symbols, "1+2").m_pExpression.release(),
                                                             PreviewLine(m_Symbols, "1+2").m_pResult.release(),
                                                             "note"));
         }},
        {"a heading previewed", [&] { m_pCanvas->SetCurrentEntry(new CExpressionEntry(nullptr, nullptr, "Heading")); }},
        {"a deep one after it", [&] { preview("(1/(2/(3/x)))^2"); }},
        {"the fraction's result selected", [&] {
             // The current line holds a preview here, so the first call selects that and the
             // second reaches the fraction entered before it.
             m_pCanvas->SelectOlder();
             m_pCanvas->SelectOlder();
         }},
        {"the preview typed on", [&] { preview("(1/(2/(3/x)))^2+1"); }},
        {"the fraction's expression", [&] { m_pCanvas->SelectExpressionPart(); }},
        {"back to the preview", [&] { m_pCanvas->ClearSelection(); }},
        {"a short preview", [&] { preview("1"); }},
    };
    EnterTypicalLines(3);
    // Gives the canvas a picture to keep, over which the first row's change is repainted.
    Render();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszChange);
        row.change();
        // Drawn before the full one, so that it repaints over the picture from before the change.
        const wxImage kept = Render();
        m_pCanvas->SetDrawEverything(true);
        const wxImage everything = Render();
        m_pCanvas->SetDrawEverything(false);
        EXPECT_TRUE(SamePixels(kept, everything));
        // Draws once more with the flag off, so that the next row again starts from a repaint of
        // the unchanged state.
        Render();
    }
}

TEST_F(FormulaCanvas, WheelAndDragScrollTheView)
{
    EnterTypicalLines(3);
    Render();
    const CFormulaList& list = m_pCanvas->GetList();
    const float fNewest = list.GetScroll();
    // Leaves room above the view for the notch and the 60 pixel drag below.
    ASSERT_GT(fNewest, 100);
    const float fStep = list.GetBlankLineHeight() + 10;

    SendMouse(wxEVT_MOUSEWHEEL, 0, false, 120);
    EXPECT_EQ(list.GetScroll(), fNewest - fStep);
    SendMouse(wxEVT_MOUSEWHEEL, 0, false, -120);
    EXPECT_EQ(list.GetScroll(), fNewest);

    SendMouse(wxEVT_LEFT_DOWN, 100, true);
    SendMouse(wxEVT_MOTION, 160, true);
    // The content follows the pointer: moving down from 100 to 160 lowers the scroll by 60.
    EXPECT_EQ(list.GetScroll(), fNewest - 60);
    SendMouse(wxEVT_LEFT_UP, 160, false);
    // With the button up, motion must no longer scroll.
    SendMouse(wxEVT_MOTION, 300, false);
    EXPECT_EQ(list.GetScroll(), fNewest - 60);

    // a new size brings the newest line back into view
    m_pFrame->SetSize(430, 330);
    m_pFrame->SendSizeEvent();
    Render();
    // The bottom of the content meets the bottom of the view, at the new client height.
    EXPECT_EQ(list.GetScroll(), list.GetContentHeight() - m_pCanvas->GetClientSize().y);
}

TEST_F(FormulaCanvas, DeleteSelectedRemovesOlderLinesOnly)
{
    Enter("1+1");
    Enter("2+2");
    m_pCanvas->SelectOlder();
    m_pCanvas->SelectOlder();
    EXPECT_TRUE(m_pCanvas->DeleteSelected());
    // The count includes the blank current line: three lines less 1+1 leaves 2+2 and the blank
    // one. The selection moves on to the newer neighbour, whose result is 4.
    EXPECT_EQ(m_pCanvas->GetList().GetLineCount(), 2);
    EXPECT_EQ(m_pCanvas->GetSelected()->ToString(), "4");
    m_pCanvas->SelectNewer();
    // Going newer than the last entered line ends the selection, so there is nothing to delete and
    // the call returns false.
    EXPECT_FALSE(m_pCanvas->DeleteSelected());
    EXPECT_FALSE(m_pCanvas->HasSelection());
}
