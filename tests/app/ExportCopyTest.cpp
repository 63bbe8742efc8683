// Ctrl+Shift+C and File > Export by file name, through the real window: the
// clipboard read back by another program, the pictures compared by their pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "FrameFixture.h"
#include "TempFolder.h"
#include "formats/ListExport.h"
#include "render/DrawWx.h"

namespace {

bool Installed(const char* pszCommand)
{
    return std::system((std::string("command -v ") + pszCommand + " >/dev/null 2>&1").c_str()) == 0;
}

class ExportCopy : public CFrameFixture, protected CTempFolder
{
protected:
    void SetUp() override { CreateFolder("quorvel-export"); }

    static std::string Clipboard(const std::string& sTarget)
    {
        return OutputOf("timeout 10 xclip -o -selection clipboard -t " + sTarget + " 2>&1");
    }

    // The canvas's own drawing of the exported lines: its surface, one bitmap, no bands.
    wxImage DrawnByTheCanvas()
    {
        CListPicture picture(ExportedEntries(m_pCanvas->GetList()));
        wxBitmap scratch(1, 1, 24);
        Vector2d vSize;
        {
            wxMemoryDC dc(scratch);
            CDrawWx draw(&dc, m_pCanvas->GetColours().data());
            vSize = picture.Layout(&draw, m_pCanvas->GetFontSize());
        }
        wxBitmap bitmap(int(vSize.x), int(vSize.y), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(m_pCanvas->GetColours()[ColourDefaultBack]));
            dc.Clear();
            CDrawWx draw(&dc, m_pCanvas->GetColours().data());
            picture.Draw(&draw, 0.0f, vSize.y);
        }
        return bitmap.ConvertToImage();
    }

    void EnterSample(int iCopies)
    {
        for (int i = 0; i < iCopies; ++i) {
            Enter("x = 2^3^2/(1+sqrt(16))");
            Enter("(-2)^2 - 1/(1+1/x)");
            Enter("f(t) = t^2 + 0x1F*t");
            Enter("sin(pi/6)*ln(10)");
        }
        Type("123456789*f(3)");
    }
};

// The share of pixels of a that differ from every pixel of b within iReach
// of the same place, in some component by more than a quarter of its range:
// with a reach of 1, edges smoothed a little otherwise do not count, a stroke
// or a glyph out of place does.
double DifferentShare(const wxImage& a, const wxImage& b, int iReach = 0)
{
    if (a.GetSize() != b.GetSize())
        return 1.0;
    const int iWidth = a.GetWidth(), iHeight = a.GetHeight();
    const unsigned char* pA = a.GetData();
    const unsigned char* pB = b.GetData();
    auto near = [&](long iA, long iB) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(pA[3 * iA + c]) - int(pB[3 * iB + c])) > 64)
                return false;
        }
        return true;
    };
    long iDifferent = 0;
    for (int y = 0; y < iHeight; ++y) {
        for (int x = 0; x < iWidth; ++x) {
            bool bMatched = false;
            for (int dy = -iReach; dy <= iReach && !bMatched; ++dy) {
                for (int dx = -iReach; dx <= iReach && !bMatched; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    bMatched = bx >= 0 && by >= 0 && bx < iWidth && by < iHeight &&
                               near(long(y) * iWidth + x, long(by) * iWidth + bx);
                }
            }
            iDifferent += !bMatched;
        }
    }
    return double(iDifferent) / (double(iWidth) * iHeight);
}

}  // namespace

// The picked line, or with none the typed one, goes on the clipboard as
// LaTeX text and as MathML in HTML, offered together.
TEST_F(ExportCopy, CtrlShiftCOffersLatexAndMathml)
{
    if (!Installed("xclip"))
        GTEST_SKIP() << "xclip is not installed (make deps)";
    Open();
    Enter("x = 3");
    Enter("sqrt(x^2+1)/2");
    Type("2^3^2");
    struct Row { int iUps; const char* pszLatexPart; };
    const Row rows[] = {
        {0, "\\left(2^{3}\\right)^{2}"},
        {2, "\\frac{\\sqrt{"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iUps);
        for (int i = 0; i < row.iUps; ++i)
            PressKey(WXK_UP);
        const CExpressionEntry* pLine = LineToCopy(m_pCanvas->GetList());
        ASSERT_NE(pLine, nullptr);
        EXPECT_FALSE(PressKey(3, "CS", 'C'));   // Control with C comes as its control code
        Settle();

        const std::string sTargets = Clipboard("TARGETS");
        EXPECT_NE(sTargets.find("UTF8_STRING"), std::string::npos) << sTargets;
        EXPECT_NE(sTargets.find("text/html"), std::string::npos) << sTargets;
        const std::string sLatex = Clipboard("UTF8_STRING");
        EXPECT_EQ(sLatex, CopiedLatex(*pLine));
        EXPECT_NE(sLatex.find(row.pszLatexPart), std::string::npos) << sLatex;
        const std::string sHtml = Clipboard("text/html");
        EXPECT_EQ(sHtml, CopiedHtml(*pLine));
        EXPECT_NE(sHtml.find("<math"), std::string::npos) << sHtml;
        // the copy changes nothing in the window
        EXPECT_EQ(Box(), "2^3^2");
        EXPECT_EQ(m_pCanvas->HasSelection(), row.iUps > 0);
        PressKey(WXK_ESCAPE);
    }
}

// Each name gets its format; the documents are what the writers make of the
// lines; a picture leaves the canvas drawing as it did.
TEST_F(ExportCopy, TheNameChoosesTheFormat)
{
    Open();
    m_pFrame->SetClientSize(420, 300);
    EnterSample(1);
    Settle();
    const wxImage before = CanvasPixels();
    const CFormulaList& list = m_pCanvas->GetList();
    struct Row { const char* pszName; std::string sWanted; const char* pszStart; };
    const Row rows[] = {
        {"list.txt", list.ExportText(), ""},
        {"list", list.ExportText(), ""},
        {"list.tex", ExportDocument(list, ExportLatex), "\\documentclass"},
        {"LIST.HTML", ExportDocument(list, ExportHtml), "<!DOCTYPE html>"},
        {"list.svg", "", "<?xml"},
        {"list.png", "", "\x89PNG\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        m_pFrame->ExportTo(wxString::FromUTF8(Path(row.pszName).c_str()));
        const std::string sFile = ReadFile(Path(row.pszName));
        if (!row.sWanted.empty()) {
            EXPECT_EQ(sFile, row.sWanted);
        }
        EXPECT_EQ(sFile.compare(0, std::strlen(row.pszStart), row.pszStart), 0) << sFile.substr(0, 80);
        EXPECT_EQ(DifferentShare(CanvasPixels(), before), 0.0);
    }
}

// A picture goes through the same safe replacing as the text: a link stays a
// link, a failure is told with its reason and leaves the old file whole.
TEST_F(ExportCopy, PicturesAreWrittenSafely)
{
    std::filesystem::create_directory(Path("dot"));
    WriteFile(Path("dot/list.png"), "older");
    std::filesystem::create_symlink("dot/list.png", Path("list.png"));
    std::string sMessage;
    auto answer = [&](wxDialog* pDialog) {
        if (wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(pDialog))
            sMessage = std::string(pBox->GetMessage().utf8_str());
        return wxID_OK;
    };
    CDialogAnswers<decltype(answer)> dialogs(answer);
    Open();
    Enter("1/3");

    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.png").c_str()));
    EXPECT_EQ(sMessage, "");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("list.png")));
    EXPECT_EQ(ReadFile(Path("dot/list.png")).compare(0, 4, "\x89PNG"), 0);

    for (const char* pszName : {"missing/list.svg", "missing/list.png"}) {
        SCOPED_TRACE(pszName);
        sMessage.clear();
        m_pFrame->ExportTo(wxString::FromUTF8(Path(pszName).c_str()));
        EXPECT_EQ(sMessage, "Cannot export the list to \"" + Path(pszName) + "\": " + strerror(ENOENT));
    }
}

// The SVG file drawn by librsvg and the PNG file show what the canvas's
// surface draws of the same lines, the PNG across its bands too.
TEST_F(ExportCopy, PicturesShowWhatTheCanvasDraws)
{
    wxImage::AddHandler(new wxPNGHandler);
    Open();
    EnterSample(25);   // taller than a band of the PNG
    const wxImage canvas = DrawnByTheCanvas();
    ASSERT_GT(canvas.GetHeight(), 2048);

    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.png").c_str()));
    wxImage png;
    ASSERT_TRUE(png.LoadFile(wxString::FromUTF8(Path("list.png").c_str()), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(DifferentShare(png, canvas), 0.0);

    if (!Installed("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed (make deps)";
    m_pFrame->ExportTo(wxString::FromUTF8(Path("list.svg").c_str()));
    const std::string sCommand = "rsvg-convert -b white -o " + Path("svg.png") + " " + Path("list.svg") + " 2>&1";
    ASSERT_EQ(OutputOf(sCommand + "; echo $?"), "0\n");
    wxImage svg;
    ASSERT_TRUE(svg.LoadFile(wxString::FromUTF8(Path("svg.png").c_str()), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(svg.GetSize(), canvas.GetSize());
    const double fShare = DifferentShare(svg, canvas, 1);
    RecordProperty("svg_different_share", std::to_string(fShare));
    EXPECT_LT(fShare, 0.005);
}
