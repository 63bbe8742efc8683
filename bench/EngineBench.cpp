// What the live preview does on every keystroke, and Enter once per line:
// parse, simplify and evaluate. Target: below 5 us for a typical line.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "expr/Expr.h"
#include "language/LineEvaluation.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

namespace
{

// Lines of 20 to 60 characters, with built-in functions, user calls and variables.
const char* const g_apszLines[] = {
    "sin(pi/6) + cos(a)^2 - sqrt(b*2)",
    "f(3) + g(a) * 2 - log(100)",
    "y = 2*pi*r^2 + f(a+1) // 3",
    "h(x) = f(x) * g(x+1) - x/2",
    "0xff and 0b1010 or 3 xor floor(b)",
    "(a + b) * (a - b) / (r^2 + 1)",
    "round(ln(e^3) * 1000) / 1000 + f(2)",
    "-g(2)^2 + asin(0.5) * 180 / pi",
    "k(t) = sqrt(t^2 + a^2) + sind(t) * r",
    "log2(1024) + log16(256) - ceil(b / 3) % 4",
};

// The run the lines are typed into.
void Define(CSymbolTable& symbols)
{
    const char* const apszSetup[] = {"a = 3", "b = 7.5", "r = 0.25", "f(x) = x^2 + 1",
                                     "g(t) = sqrt(t) * 2 + f(t)"};
    for (const char* pszLine : apszSetup)
        EnterLine(symbols, pszLine);
}

void ParseSimplifyEvaluate(CSymbolTable& symbols, const char* pszLine)
{
    CParser parser(&symbols);
    CExpr* pTree = parser.Parse(pszLine);
    if (!pTree)
        throw std::runtime_error(std::string("does not parse: ") + pszLine);
    CExpr* pSimple = pTree->Simplify();
    benchmark::DoNotOptimize(pTree->Evaluate());
    delete pSimple;
    delete pTree;
}

void BM_TypicalLine(benchmark::State& state)
{
    CSymbolTable symbols;
    Define(symbols);
    const char* pszLine = g_apszLines[state.range(0)];
    for (auto _ : state)
        ParseSimplifyEvaluate(symbols, pszLine);
    state.SetLabel(pszLine);
}
BENCHMARK(BM_TypicalLine)->DenseRange(0, sizeof g_apszLines / sizeof *g_apszLines - 1);

// All the lines in turn: the mean per line.
void BM_AllLines(benchmark::State& state)
{
    CSymbolTable symbols;
    Define(symbols);
    for (auto _ : state)
        for (const char* pszLine : g_apszLines)
            ParseSimplifyEvaluate(symbols, pszLine);
    state.SetItemsProcessed(state.iterations() * (sizeof g_apszLines / sizeof *g_apszLines));
}
BENCHMARK(BM_AllLines);

// Cost against line length: the time per character should stay flat.
void BM_LineLength(benchmark::State& state)
{
    CSymbolTable symbols;
    Define(symbols);
    std::string sLine = "1";
    while (sLine.size() < static_cast<size_t>(state.range(0)))
        sLine += " + a*2 - f(3)";
    for (auto _ : state)
        ParseSimplifyEvaluate(symbols, sLine.c_str());
    state.SetComplexityN(static_cast<int64_t>(sLine.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sLine.size()));
}
// Up to a few hundred terms: the longest stays within the tree limits.
BENCHMARK(BM_LineLength)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

} // namespace

namespace
{

// A pasted literal of 1 MiB of digits, hexadecimal (16) or binary (2): the
// cost of one keystroke's preview while it is in the line.
void BM_LongLiteral(benchmark::State& state)
{
    CSymbolTable symbols;
    const bool bHex = state.range(0) == 16;
    const std::string sLine = (bHex ? "0x" : "0b") + std::string(std::size_t(1) << 20, bHex ? 'f' : '1');
    for (auto _ : state) {
        const LineTrees trees = PreviewLine(symbols, sLine);
        if (!trees.m_pResult)
            throw std::runtime_error("the literal does not parse");
        benchmark::DoNotOptimize(trees.m_pResult->Evaluate());
    }
    state.SetLabel(bHex ? "hexadecimal" : "binary");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sLine.size()));
}
BENCHMARK(BM_LongLiteral)->Arg(16)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
