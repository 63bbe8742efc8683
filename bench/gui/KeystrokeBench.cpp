// One keystroke's work in the main window: the live preview of the new text
// and a repaint of the canvas into an off-screen bitmap, with 10 to 10,000
// lines in the list. Needs a display (tools/with-display).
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
