// Renders a few typeset lines with the real wxWidgets drawing surface into a PNG,
// stacked the way the canvas stacks them, so that the formulas can be looked at.
//
//   render-png OUT.png [--size N] [--width W] [--mode M] [--group] [LINE...]
//
// Without LINE arguments a fixed sample is drawn (fractions, powers, radicals,
// grouped numbers, a cut line, a selected and an invalid result). Each LINE is
// entered as the input box would enter it, its note and a heading too. --mode
// takes decimal, hexadecimal, binary or mixed; --group turns View > Group
// Digits on. Run it under tools/with-display.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include "expr/BinaryExpr.h"
#include "expr/FunctionExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/DigitGroups.h"
#include "render/DrawWx.h"
#include "render/ExpressionEntry.h"
#include "style/ColourSet.h"
#include "style/Sizes.h"
#include "style/Styles.h"

namespace {

class CRenderApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

struct Line
{
    CExpressionEntry* pEntry;
    bool bExpressionSelected;
    bool bResultSelected;
    bool bInvalid;
};

CExpr* Num(long double ld) { return new CNumber(CValue(ld)); }
CExpr* Var(const char* pszName, long double ld) { return new CNumberVar(CValue(ld), pszName); }

// The expression beside its computed value.
Line Evaluated(CExpr* pExpr, bool bExprSel = false, bool bResultSel = false, bool bInvalid = false)
{
    return Line{new CExpressionEntry(pExpr, new CNumber(pExpr->Evaluate())), bExprSel, bResultSel, bInvalid};
}

std::vector<Line> SampleLines()
{
    std::vector<Line> v;
    // 1 + 2/3
    v.push_back(Evaluated(new CAddExpr(Num(1), new CDivExpr(Num(2), Num(3)))));
    // (x + 1)^2 with x = 2
    v.push_back(Evaluated(new CPowerExpr(new CAddExpr(Var("x", 2), Num(1)), Num(2))));
    // sqrt(2/3) - 1
    v.push_back(Evaluated(new CSubExpr(new CSqrtExpr(new CDivExpr(Num(2), Num(3))), Num(1))));
    // 1234567890 * 12345.678
    v.push_back(Evaluated(new CMulExpr(Num(1234567890), Num(12345.678L))));
    // 2^(3^2) beside (2^3)^2 and -2^2 beside -(2^2)
    v.push_back(Evaluated(new CSubExpr(new CPowerExpr(Num(2), new CPowerExpr(Num(3), Num(2))),
                                       new CPowerExpr(new CPowerExpr(Num(2), Num(3)), Num(2)))));
    v.push_back(Evaluated(new CAddExpr(new CPowerExpr(new CNegateExpr(Num(2)), Num(2)),
                                       new CNegateExpr(new CPowerExpr(Num(2), Num(2))))));
    // y = sin(pi/6) // 1 % 7 and x and 3
    v.push_back(Evaluated(new CAssignExpr(
        new CAndExpr(new CModExpr(new CDivFloorExpr(new CSinExpr(new CDivExpr(Var("pi", 3.14159265358979323846L), Num(6))),
                                                    Num(1)),
                                  Num(7)),
                     Num(3)),
        "y")));
    // f(x) = x^2 + 1/x, shown with its body
    v.push_back(Line{new CExpressionEntry(
                         new CFunctionDefinitionExpr(new CAddExpr(new CPowerExpr(new CVar("x"), Num(2)),
                                                                  new CDivExpr(Num(1), new CVar("x"))),
                                                     "f", "x"),
                         new CAddExpr(new CPowerExpr(new CVar("x"), Num(2)), new CDivExpr(Num(1), new CVar("x")))),
                     false, false, false});
    // Too long for the line: cut at the left behind "...".
    CExpr* pLong = Num(1);
    for (int i = 2; i <= 14; ++i)
        pLong = new CAddExpr(pLong, new CDivExpr(Num(1), Num(i)));
    v.push_back(Evaluated(pLong));
    // A selected result, a selected expression, an invalid result.
    v.push_back(Evaluated(new CMulExpr(Num(12345), new CLnExpr(Num(10))), false, true));
    v.push_back(Evaluated(new CDivExpr(new CAddExpr(Num(1), new CSqrtExpr(Num(5))), Num(2)), true, false));
    v.push_back(Evaluated(new CSubExpr(Num(100), new CDivExpr(Num(1), Num(0))), false, false, true));
    return v;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CRenderApp);

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: render-png OUT.png [--size N] [--width W] [--mode M] [--group] [LINE...]\n");
        return 2;
    }
    const char* pszOut = argv[1];
    int iFontSize = g_iDefaultFontSize;
    int iWidth = 640;
    int iMode = ModeDecimal;
    bool bGroup = false;
    std::vector<std::string> vTyped;
    for (int i = 2; i < argc; ++i) {
        const char* const apszModes[] = {"decimal", "hexadecimal", "binary", "mixed"};
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            iFontSize = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--group") == 0)
            bGroup = true;
        else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
            ++i;
            for (int iName = 0; iName < 4; ++iName) {
                if (std::strcmp(argv[i], apszModes[iName]) == 0)
                    iMode = iName;
            }
        }
        else if (std::strcmp(argv[i], "--width") == 0 && i + 1 < argc)
            iWidth = std::atoi(argv[++i]);
        else
            vTyped.push_back(argv[i]);
    }

    int iArgc = 1;
    char* apszArgv[] = {argv[0], nullptr};
    wxApp::SetInstance(new CRenderApp);
    if (!wxEntryStart(iArgc, apszArgv)) {
        fprintf(stderr, "render-png: cannot start wxWidgets (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxPNGHandler);
    SetDisplayMode(iMode);
    SetGroupAllDigits(bGroup);

    std::vector<Line> vLines;
    CSymbolTable symbols;
    if (vTyped.empty()) {
        vLines = SampleLines();
    } else {
        for (const std::string& sLine : vTyped) {
            EnteredLine entered = EnterLine(symbols, CommasToPoints(sLine));
            if (entered.m_iStatus == EntryAccepted || entered.m_iStatus == EntryHeading)
                vLines.push_back(Line{new CExpressionEntry(entered.m_pExpression.release(), entered.m_pResult.release(),
                                                           entered.m_sNote),
                                      false, false, false});
            else
                fprintf(stderr, "render-png: not entered: %s\n", sLine.c_str());
        }
    }

    // The canvas's default colours, and its margins: the picture keeps the left
    // margin above and below the lines too.
    const ColourSet<wxColour> colours = ToColours(g_DefaultColours);
    const float fLineWidth = LineWidth(float(iWidth));
    const float fEdge = g_fLeftMargin;
    // Lay out once on a scratch context to learn the height, as the canvas does.
    float fHeight = 2 * fEdge;
    {
        wxBitmap scratch(1, 1, 24);
        wxMemoryDC dc(scratch);
        CDrawWx draw(&dc, colours.data());
        draw.SetFontSize(iFontSize);
        for (Line& line : vLines) {
            line.pEntry->Layout(&draw, fLineWidth);
            fHeight += line.pEntry->GetSize().y + g_fLineGap;
        }
    }

    wxBitmap bitmap(iWidth, int(fHeight) + 1, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colours[ColourDefaultBack]));
        dc.Clear();
        CDrawWx draw(&dc, colours.data());
        draw.UseDefaultColours();
        draw.SetFontSize(iFontSize);
        float fBottom = fEdge;
        for (Line& line : vLines) {
            line.pEntry->Layout(&draw, fLineWidth);
            fBottom += line.pEntry->GetSize().y + g_fLineGap;
            line.pEntry->SetExpressionSelected(line.bExpressionSelected);
            line.pEntry->SetResultSelected(line.bResultSelected);
            line.pEntry->SetInvalid(line.bInvalid);
            line.pEntry->Draw(&draw, Vector2d(g_fLeftMargin, fBottom));
        }
        dc.SelectObject(wxNullBitmap);
    }
    bool bSaved = bitmap.ConvertToImage().SaveFile(pszOut, wxBITMAP_TYPE_PNG);
    for (Line& line : vLines)
        delete line.pEntry;
    wxEntryCleanup();
    if (!bSaved) {
        fprintf(stderr, "render-png: cannot write %s\n", pszOut);
        return 1;
    }
    return 0;
}
