// Writing a list of 10,000 lines in each form a list leaves the window in:
// the text file, a LaTeX document, MathML line by line and a web page. The
// target is under one second for each. And one line nested as deep as the
// parser allows, which must not cost much more than its size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/Documents.h"
#include "formats/LatexWriter.h"
#include "formats/MathmlWriter.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"

namespace
{
enum Form { FormText, FormLatexDocument, FormLatexLines, FormMathmlLines, FormHtmlPage };

// Lines of every kind: fractions, powers, radicals, functions, a definition
// and its calls, assignments and large numbers, entered in turn.
class CTypicalList
{
public:
    explicit CTypicalList(int iCount)
    {
        static const char* const s_Lines[] = {
            "(1 + 2/3)^2 * sqrt(12345.678) - sin(pi/6)", "f(t) = t^2/(t+1) - log2(t)", "f(3.5) + f(0x10)",
            "x = 2^3^2 / (7 % 4)",                        "-(x - 1)^2 + ln(x) * cosd(60)", "1/3 + 1e20 * 0b1011",
        };
        for (int i = 0; i < iCount; ++i) {
            EnteredLine line = EnterLine(m_Symbols, s_Lines[i % 6]);
            if (line.m_iStatus == EntryAccepted)
                m_vEntered.push_back(std::move(line));
        }
        for (const EnteredLine& line : m_vEntered)
            m_vLines.push_back({line.m_pExpression.get(), line.m_pResult.get()});
    }

    const std::vector<TypesetLine>& Lines() const { return m_vLines; }

private:
    CSymbolTable m_Symbols;
    std::vector<EnteredLine> m_vEntered;
    std::vector<TypesetLine> m_vLines;
};

std::string Write(int iForm, const std::vector<TypesetLine>& vLines)
{
    std::string sOut;
    switch (iForm) {
    case FormLatexDocument:
        return LatexDocument(vLines);
    case FormHtmlPage:
        return HtmlPage(vLines);
    default:
        break;
    }
    for (const TypesetLine& line : vLines) {
        if (iForm == FormText)
            sOut += ExportLine(*line.m_pExpression, *line.m_pResult);
        else if (iForm == FormLatexLines)
            sOut += LatexLine(*line.m_pExpression, *line.m_pResult) + "\n";
        else
            sOut += MathmlLine(*line.m_pExpression, *line.m_pResult) + "\n";
    }
    return sOut;
}

void BM_WriteList(benchmark::State& state)
{
    static const char* const s_Names[] = {"text", "latex document", "latex lines", "mathml lines", "html page"};
    const int iForm = static_cast<int>(state.range(0));
    SetDisplayMode(ModeMixed);   // hexadecimal, binary and decimal numbers alike
    static const CTypicalList s_List(10000);
    if (s_List.Lines().size() != 10000)
        state.SkipWithError("a benchmark line is not accepted");
    std::size_t iBytes = 0;
    for (auto _ : state) {
        std::string sOut = Write(iForm, s_List.Lines());
        iBytes = sOut.size();
        benchmark::DoNotOptimize(sOut);
    }
    state.SetLabel(s_Names[iForm]);
    state.counters["bytes"] = static_cast<double>(iBytes);
    state.SetItemsProcessed(state.iterations() * s_List.Lines().size());
    SetDisplayMode(ModeDecimal);
}
BENCHMARK(BM_WriteList)->ArgName("form")->DenseRange(FormText, FormHtmlPage)->Unit(benchmark::kMillisecond);

// 1+(1+(1+...)) with 1,990 brackets: every level holds the markup of all the
// levels below it.
void BM_WriteDeepLine(benchmark::State& state)
{
    const int iForm = static_cast<int>(state.range(0));
    std::string sLine;
    for (int i = 0; i < 1990; ++i)
        sLine += "1+(";
    sLine += "1" + std::string(1990, ')');
    CSymbolTable symbols;
    EnteredLine line = EnterLine(symbols, sLine);
    if (line.m_iStatus != EntryAccepted) {
        state.SkipWithError("the deep line is not accepted");
        return;
    }
    const std::vector<TypesetLine> vLines = {{line.m_pExpression.get(), line.m_pResult.get()}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(iForm, vLines));
}
BENCHMARK(BM_WriteDeepLine)->ArgName("form")->DenseRange(FormText, FormHtmlPage)->Unit(benchmark::kMillisecond);
} // namespace
