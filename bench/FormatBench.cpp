// Cost of turning numbers and trees into text: every export line and every
// copy of a shown line goes through these.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "expr/Expr.h"
#include "language/NumberFormat.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

namespace
{
// Each benchmark here builds its values or trees first, then times only the formatting calls in
// the state loop. The display mode is set by a free function and not passed to the calls being
// timed, so it outlives a benchmark: each one takes its mode from its argument and puts decimal
// back at the end, or the next would inherit it.
const std::vector<CValue>& TypicalValues()
{
    static const std::vector<CValue> s_Values = {
        CValue(255), CValue(-3.75L), CValue(0.1L), CValue(1.0L / 3), CValue(1e20L),
        CValue(1234567890123.0L), CValue(1.5e-7L), CValue(100.25L), CValue(16, Hexadecimal), CValue(5, Binary),
    };
    return s_Values;
}

void BM_FormatValue(benchmark::State& state)
{
    SetDisplayMode(static_cast<int>(state.range(0)));
    const std::vector<CValue>& values = TypicalValues();
    for (auto _ : state)
        for (const CValue& value : values)
            benchmark::DoNotOptimize(FormatValue(value));
    // Counts single values: ten per pass, so the reported rate is per value and not per list.
    state.SetItemsProcessed(state.iterations() * values.size());
    SetDisplayMode(ModeDecimal);
}
BENCHMARK(BM_FormatValue)->ArgName("mode")->DenseRange(ModeDecimal, ModeMixed);

// Integer digits have no limit: the widest numbers a double can give.
void BM_FormatHugeValue(benchmark::State& state)
{
    SetDisplayMode(static_cast<int>(state.range(0)));
    // 1e300 lies between 2^996 and 2^997, so its integer part takes 997 binary or 250 hexadecimal
    // digits.
    const CValue value(1e300L);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatValue(value));
    SetDisplayMode(ModeDecimal);
}
BENCHMARK(BM_FormatHugeValue)->ArgName("mode")->Arg(ModeHexadecimal)->Arg(ModeBinary);

void BM_ToString(benchmark::State& state)
{
    static const char* const s_Lines[] = {
        "1+2*3", "x = 2*pi", "f(t) = t^2 + 3*t - 1", "-(2+3)*sqrt(16)/0x10",
        "a*(b%c) - a//(b//c)", "sin(x+1)^2 + cos(x+1)^2", "6 and 3 or 8 xor 0b1010",
        "f(a*(b-c))^-1 + 1.5e-7",
    };
    CSymbolTable symbols;
    for (const char* pszName : {"a", "b", "c", "x"})
        symbols.SetVariable(pszName, new CNumberVar(CValue(3), pszName));
    CParser parser(&symbols);
    // The cast is unchecked, so this text must stay a function definition.
    symbols.DefineFunction(static_cast<CFunctionDefinitionExpr*>(parser.Parse("f(t) = t + 1")));
    std::vector<std::unique_ptr<CExpr>> trees;
    for (const char* pszLine : s_Lines)
        trees.emplace_back(parser.Parse(pszLine));
    // After SkipWithError the state loop below runs no pass, so a null tree is never dereferenced.
    for (const auto& pTree : trees)
        if (!pTree)
            state.SkipWithError("a benchmark line does not parse");

    SetDisplayMode(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const auto& pTree : trees)
            benchmark::DoNotOptimize(pTree->ToString());
    state.SetItemsProcessed(state.iterations() * trees.size());
    SetDisplayMode(ModeDecimal);
}
BENCHMARK(BM_ToString)->ArgName("mode")->Arg(ModeDecimal)->Arg(ModeHexadecimal);
}
