// One keystroke's work in the main window: the live preview of the new text
// and a repaint of the canvas into an off-screen bitmap, with 10 to 10,000
// lines in the list; with the text box's own work (BM_Keystroke, BM_TypedKey)
// and without it (BM_PreviewAndRepaint), and the box's alone (BM_TextBoxOnly).
// Needs a display (tools/with-display).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "app/ExprTextCtrl.h"
#include "app/Frame.h"
#include "app/FrameSettings.h"
#include "app/Locale.h"
#include "expr/Expr.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaCanvas.h"
#include "session/Session.h"
#include "WxBenchMain.h"

namespace {

const char* const g_Lines[] = {
    "1/(2+3) + 1/4", "2^10", "x = 2+3", "sqrt(2)*x", "f(t) = t^2/(t+1)",
    "123456789012345*987654321", "(1+2)*(3-4)/sqrt(5^2+2^(1/2))",
};

// The default window with iCount lines entered.
CFrame* OpenWithLines(int iCount)
{
    CFrame* pFrame = new CFrame(wxT("Quorvel"), CFrameSettings());
    pFrame->Show(true);
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    for (int i = 0; i < iCount; ++i) {
        EnteredLine line = EnterLine(pFrame->GetSymbolTable(), g_Lines[i % 7]);
        pCanvas->SetCurrentEntry(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release()));
        pCanvas->PushBlankLine();
    }
    return pFrame;
}

void Repaint(CFormulaCanvas* pCanvas, wxBitmap& bitmap)
{
    wxMemoryDC dc(bitmap);
    pCanvas->Render(dc, bitmap.GetSize());
}

void BM_Keystroke(benchmark::State& state)
{
    CFrame* pFrame = OpenWithLines(static_cast<int>(state.range(0)));
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    const wxSize size = pCanvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    Repaint(pCanvas, bitmap);  // the first repaint measures every line once
    const wxString texts[] = {"1/(2+3)+2^10*sqrt(x)", "1/(2+3)+2^10*sqrt(x)+"};
    int i = 0;
    for (auto _ : state) {
        pFrame->GetInput()->SetValue(texts[i++ & 1]);
        Repaint(pCanvas, bitmap);
    }
    delete pFrame;
}
BENCHMARK(BM_Keystroke)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same keystroke typed: one character added at the end, then taken away
// again, as the toolkit edits the box for a key (BM_Keystroke replaces the whole text).
void BM_TypedKey(benchmark::State& state)
{
    CFrame* pFrame = OpenWithLines(static_cast<int>(state.range(0)));
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    const wxSize size = pCanvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    pFrame->GetInput()->SetValue("1/(2+3)+2^10*sqrt(x)");
    Repaint(pCanvas, bitmap);
    int i = 0;
    for (auto _ : state) {
        if (i++ & 1)
            pFrame->GetInput()->Remove(20, 21);
        else
            pFrame->GetInput()->AppendText("+");
        Repaint(pCanvas, bitmap);
    }
    delete pFrame;
}
BENCHMARK(BM_TypedKey)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The box that takes the session's undo steps, and does nothing with them.
class CNoBox : public CInputBox
{
public:
    void SetBoxText(const std::wstring&, long) override {}
};

// What the program does for a keystroke, the toolkit's editing of the box
// left out: the window's text handler passes the box's text to the session,
// which previews it, and the canvas repaints.
void BM_PreviewAndRepaint(benchmark::State& state)
{
    CFrame* pFrame = OpenWithLines(static_cast<int>(state.range(0)));
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    CNoBox box;
    CSession session(pFrame->GetSymbolTable(), pCanvas->GetList(), box, "/nonexistent");
    const wxSize size = pCanvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    Repaint(pCanvas, bitmap);
    const std::wstring texts[] = {L"1/(2+3)+2^10*sqrt(x)", L"1/(2+3)+2^10*sqrt(x)+"};
    const std::string lines[] = {"1/(2+3)+2^10*sqrt(x)", "1/(2+3)+2^10*sqrt(x)+"};
    int i = 0;
    for (auto _ : state) {
        session.TextChanged(texts[i & 1], lines[i & 1]);
        ++i;
        Repaint(pCanvas, bitmap);
    }
    delete pFrame;
}
BENCHMARK(BM_PreviewAndRepaint)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The toolkit's share of BM_Keystroke: the box's text replaced, no event sent.
void BM_TextBoxOnly(benchmark::State& state)
{
    CFrame* pFrame = OpenWithLines(10);
    const wxString texts[] = {"1/(2+3)+2^10*sqrt(x)", "1/(2+3)+2^10*sqrt(x)+"};
    int i = 0;
    for (auto _ : state)
        pFrame->GetInput()->ChangeValue(texts[i++ & 1]);
    delete pFrame;
}
BENCHMARK(BM_TextBoxOnly)->Unit(benchmark::kMillisecond);

// The one-off cost after a change of text size or display mode: every line is measured again.
void BM_RepaintAfterModeChange(benchmark::State& state)
{
    CFrame* pFrame = OpenWithLines(static_cast<int>(state.range(0)));
    CFormulaCanvas* pCanvas = pFrame->GetCanvas();
    const wxSize size = pCanvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    int iMode = 0;
    for (auto _ : state) {
        iMode = iMode == 0 ? 3 : 0;
        SetDisplayMode(iMode);
        Repaint(pCanvas, bitmap);
    }
    SetDisplayMode(ModeDecimal);
    delete pFrame;
}
BENCHMARK(BM_RepaintAfterModeChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

QUORVEL_WX_BENCHMARK_MAIN()
