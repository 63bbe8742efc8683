// Picking lines of the list with the mouse and paging through a long list,
// through the events the toolkit sends to the main window's canvas and input box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "FrameFixture.h"

namespace {

class CanvasMouse : public CFrameFixture
{
protected:
    // Draws the canvas as a repaint does, which lays out the lines that clicks find.
    void Paint()
    {
        // A window manager may still be placing and sizing the window.
        Settle();
        Settle();
        const wxSize size = m_pCanvas->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        m_pCanvas->Render(dc, size);
    }

    void Mouse(wxEventType type, wxPoint pt, bool bLeftDown)
    {
        wxMouseEvent event(type);
        event.m_x = pt.x;
        event.m_y = pt.y;
        event.m_leftDown = bLeftDown;
        event.SetEventObject(m_pCanvas);
        m_pCanvas->GetEventHandler()->ProcessEvent(event);
    }
    void Click(wxPoint pt)
    {
        Mouse(wxEVT_LEFT_DOWN, pt, true);
        Mouse(wxEVT_LEFT_UP, pt, false);
    }
    // As GTK reports it: the second press comes as the double click.
    void DoubleClick(wxPoint pt)
    {
        Click(pt);
        Mouse(wxEVT_LEFT_DCLICK, pt, true);
        Mouse(wxEVT_LEFT_UP, pt, false);
    }

    // A point of line iNumber as the last paint placed it, in client pixels:
    // 'E' the middle of its expression, '=' two pixels into " = ", 'R' the
    // middle of its result.
    wxPoint PointOn(int iNumber, char cPart) const
    {
        const CFormulaList& list = m_pCanvas->GetList();
        float fBottom = list.GetContentHeight() - list.GetScroll();
        for (int i = 1; i < iNumber; ++i)
            fBottom -= (list.GetLine(i) ? list.GetLine(i)->GetSize().y : list.GetBlankLineHeight()) + 10;
        const CExpressionEntry* pEntry = list.GetLine(iNumber);
        const float fWidth = pEntry->GetSize().x;
        const float fResult = pEntry->GetResult()->GetSize().x;
        float fX = 5 + pEntry->GetExpression()->GetSize().x / 2;
        if (cPart == '=')
            fX = 5 + fWidth - fResult - 2;
        else if (cPart == 'R')
            fX = 5 + fWidth - fResult / 2;
        return wxPoint(int(fX), int(fBottom - pEntry->GetSize().y / 2));
    }
};

}  // namespace

// A click selects the part under it and leaves the keys with the input box;
// over no line it clears the selection.
TEST_F(CanvasMouse, ClickSelectsTheExpressionOrTheResult)
{
    Open();
    Enter("1+2");
    Enter("4*5");
    Type("7");
    m_pInput->SetInsertionPointEnd();
    Paint();
    struct Row { int iLine; char cPart; const char* pszSelection; };
    const Row rows[] = {
        {2, 'E', "2:4*5/expression"},
        {3, 'R', "3:3/result"},
        {2, '=', "2:20/result"},
        {1, 'E', "1:7/expression"},    // the line being typed
        {0, 0, "none"},                // the blank area above the lines
        {3, 'E', "3:1+2/expression"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszSelection);
        Click(row.iLine ? PointOn(row.iLine, row.cPart) : wxPoint(20, 3));
        EXPECT_EQ(Selection(), row.pszSelection);
        EXPECT_EQ(Box(), "7");
        EXPECT_EQ(wxWindow::FindFocus(), m_pInput);
    }
    // the keys go on from the clicked part
    PressKey(WXK_RIGHT);
    EXPECT_EQ(Selection(), "3:3/result");
    PressKey(WXK_RETURN);
    EXPECT_EQ(Box(), "73");
}

// A double click puts the part at the cursor as Enter does; over no line it
// neither inserts nor enters the typed line.
TEST_F(CanvasMouse, DoubleClickInsertsThePartAtTheCursor)
{
    Open();
    Enter("1+2");
    Enter("4*5");
    Type("10*");
    m_pInput->SetInsertionPointEnd();
    Paint();
    DoubleClick(PointOn(3, 'R'));
    EXPECT_EQ(Box(), "10*3");
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 4);
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(Lines(), "1+2 = 3; 4*5 = 20; 10*3 = 30");

    Paint();
    m_pInput->SetInsertionPoint(0);
    DoubleClick(PointOn(2, 'E'));
    EXPECT_EQ(Box(), "4*510*3");
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 3);

    Paint();
    DoubleClick(wxPoint(20, 3));
    EXPECT_EQ(Box(), "4*510*3");
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(Lines(), "1+2 = 3; 4*5 = 20; 4*510*3 = 6120");
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);
}

// Moving more than 3 pixels with the button down is the drag that scrolls;
// it selects nothing. A click that trembles by a pixel or two still selects.
TEST_F(CanvasMouse, DragScrollsAndSelectsNothing)
{
    Open();
    for (int i = 1; i <= 30; ++i)
        Enter(std::to_string(i).c_str());
    Paint();
    const CFormulaList& list = m_pCanvas->GetList();
    const float fNewest = list.GetScroll();
    ASSERT_GT(fNewest, 100) << "the list must be taller than the view";

    const wxPoint pt = PointOn(2, 'E');
    Mouse(wxEVT_LEFT_DOWN, pt, true);
    Mouse(wxEVT_MOTION, pt + wxPoint(0, 30), true);
    Mouse(wxEVT_MOTION, pt + wxPoint(1, 60), true);
    Mouse(wxEVT_LEFT_UP, pt + wxPoint(1, 60), false);
    EXPECT_EQ(list.GetScroll(), fNewest - 60);
    EXPECT_EQ(Selection(), "none");

    // back and forth past the 3 pixels is still a drag
    Mouse(wxEVT_LEFT_DOWN, pt, true);
    Mouse(wxEVT_MOTION, pt + wxPoint(4, 0), true);
    Mouse(wxEVT_LEFT_UP, pt, false);
    EXPECT_EQ(Selection(), "none");

    Paint();
    const wxPoint line5 = PointOn(5, 'R');
    Mouse(wxEVT_LEFT_DOWN, line5, true);
    Mouse(wxEVT_MOTION, line5 + wxPoint(2, -2), true);
    Mouse(wxEVT_LEFT_UP, line5 + wxPoint(3, -3), false);
    EXPECT_EQ(Selection(), "5:27/result");
}

// PageUp and PageDown scroll a long list by the canvas's height, a selection
// with it by as many lines as the canvas holds; the box keeps its text and cursor.
TEST_F(CanvasMouse, PageKeysScrollALongList)
{
    Open();
    for (int i = 1; i <= 40; ++i)
        Enter(std::to_string(i).c_str());
    Type("17");
    m_pInput->SetInsertionPoint(1);
    Paint();
    const CFormulaList& list = m_pCanvas->GetList();
    const float fView = m_pCanvas->GetClientSize().y;
    const float fNewest = list.GetScroll();
    ASSERT_GT(fNewest, 2 * fView);
    // the lines are all as high as the current one
    const float fSlot = list.GetLine(1)->GetSize().y + 10;
    const int iPage = int(fView / fSlot);
    ASSERT_GE(iPage, 1);

    struct Row { int iKey; float fScroll; };
    const Row rows[] = {
        {WXK_PAGEUP, fNewest - fView},
        {WXK_NUMPAD_PAGEUP, fNewest - 2 * fView},
        {WXK_PAGEDOWN, fNewest - fView},
        {WXK_NUMPAD_PAGEDOWN, fNewest},
        {WXK_PAGEDOWN, fNewest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iKey);
        EXPECT_FALSE(PressKey(row.iKey));
        Paint();
        EXPECT_EQ(list.GetScroll(), row.fScroll);
        EXPECT_EQ(Selection(), "none");
        EXPECT_EQ(Box(), "17");
        EXPECT_EQ(m_pInput->GetInsertionPoint(), 1);
    }

    PressKey(WXK_UP);
    PressKey(WXK_UP);
    EXPECT_EQ(Selection(), "2:40/result");
    EXPECT_FALSE(PressKey(WXK_PAGEUP));
    EXPECT_EQ(Selection(), std::to_string(2 + iPage) + ":" + std::to_string(40 - iPage) + "/result");
    EXPECT_FALSE(PressKey(WXK_PAGEDOWN, "S"));
    EXPECT_EQ(Selection(), "2:40/result");
    EXPECT_EQ(Box(), "17");
    EXPECT_EQ(m_pInput->GetInsertionPoint(), 1);
}

// Real presses and moves of the mouse through the display server, only on a
// private display where they cannot land in another program: the canvas
// never takes the focus from the input box.
TEST_F(CanvasMouse, RealMouse)
{
    if (!getenv("QUORVEL_PRIVATE_DISPLAY"))
        GTEST_SKIP() << "real mouse events are sent only to a private display (tools/with-display)";
    Open();
    for (int i = 1; i <= 30; ++i)
        Enter(std::to_string(i).c_str());
    Type("5+");
    m_pFrame->Raise();
    m_pInput->SetFocus();
    m_pCanvas->Update();
    Settle();
    ASSERT_EQ(wxWindow::FindFocus(), m_pInput) << "the display gives no focus";
    m_pInput->SetInsertionPointEnd();   // taking the focus selected the whole text
    wxUIActionSimulator mouse;
    auto screen = [this](wxPoint pt) { return m_pCanvas->ClientToScreen(pt); };

    mouse.MouseMove(screen(PointOn(3, 'R')));
    mouse.MouseClick();
    Settle();
    EXPECT_EQ(Selection(), "3:29/result");
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);

    mouse.MouseMove(screen(PointOn(2, 'E')));
    mouse.MouseDblClick();
    Settle();
    EXPECT_EQ(Box(), "5+30");
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);

    const float fScroll = m_pCanvas->GetList().GetScroll();
    const wxPoint from = PointOn(4, 'E');   // away from the double click, so no third click
    mouse.MouseDragDrop(screen(from), screen(from + wxPoint(0, 50)));
    Settle();
    EXPECT_EQ(m_pCanvas->GetList().GetScroll(), fScroll - 50);
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(wxWindow::FindFocus(), m_pInput);

    mouse.Char(WXK_PAGEUP);
    Settle();
    EXPECT_EQ(m_pCanvas->GetList().GetScroll(), fScroll - 50 - m_pCanvas->GetClientSize().y);
    EXPECT_EQ(Box(), "5+30");
}
