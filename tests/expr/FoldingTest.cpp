#include <gtest/gtest.h>

#include "expr/TreeDescribe.h"

namespace
{

struct FoldRow
{
    const char* pszLine;
    const char* pszSimple;
};

// Folding replaces every sub-tree whose operands are all numbers, named numbers
// included, by one number; it reorders nothing and applies no identities. The
// constant-operand rows sit in a definition body, where the parameter is no number.
TEST(Folding, ReplacesConstantSubtreesOnly)
{
    CSymbolTable symbols;
    ASSERT_TRUE(StoreLine(symbols, "y = 2"));
    const FoldRow rows[] = {
        {"2*pi", "6.283185307"},
        {"pi", "pi=3.141592654"},
        {"y", "y=2"},
        {"-(2+3)", "-5"},
        {"0x10", "16@hex"},
        {"0x10 + 1", "17"},
        {"-0x10", "-16"},
        {"sin(pi)", "1.224646799e-16"},
        {"f(x) = x + 1 + 2", "(+ (+ x 1) 2)"},
        {"f(x) = x * (2*3)", "(* x 6)"},
        {"f(x) = 1 * x + 0", "(+ (* 1 x) 0)"},
        {"f(x) = sin(x) ^ y", "(^ (sin x) y=2)"},
        {"f(x) = -x - -y", "(- (neg x) -2)"},
        {"f(x) = x", "x"},
        {"f(x) = pi", "pi=3.141592654"},
    };
    for (const FoldRow& row : rows) {
        SCOPED_TRACE(row.pszLine);
        CExpr* pTree = ParseLine(symbols, row.pszLine);
        ASSERT_NE(pTree, nullptr);
        CExpr* pSimple = pTree->Simplify();
        EXPECT_EQ(Describe(pSimple), row.pszSimple);
        delete pSimple;
        delete pTree;
    }
}

} // namespace
