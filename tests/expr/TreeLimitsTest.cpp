/*
 * Compares the sizes predicted by MeasureSimplify and MeasureSubstitute with trees that are really
 * built. Stored definitions supply calls, nested calls and constant functions, and each sample
 * tree is measured first, then simplified and substituted, and its nodes and levels are counted
 * with the helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/TreeDescribe.h"
#include "expr/TreeLimits.h"

namespace
{

// The parser refuses lines on the shape that the measure foretells, so the
// measure must foretell exactly what Simplify and Substitute build.
TEST(TreeLimits, MeasureForetellsWhatSimplifyBuilds)
{
    CSymbolTable symbols;
    // The order counts, since each line may use names stored before it: f needs a, and g needs f.
    for (const char* pszLine : {"a = 3", "f(x) = x*x + a", "g(t) = f(f(t)) - sin(t)", "u(x) = 2"})
        ASSERT_TRUE(StoreLine(symbols, pszLine)) << pszLine;
    std::vector<CExpr*> trees;
    for (const char* pszLine : {"1 + 2 * 3", "h(x) = x + 1 + 2", "h(x) = f(x) * g(x + 1)",
                                "h(x) = g(g(x)) / f(3)", "h(x) = u(x) + u(u(x)) + -f(-x)",
                                "z = f(g(2)) and u(1)"})
        trees.push_back(ParseLine(symbols, pszLine));
    // the parser copies definitions simplified; a copy that is not meets calls inside its body
    CExpr* pRaw = ParseLine(symbols, "w(x) = g(x) * f(2) + u(x)");
    trees.push_back(new CCallExpr(new CVar("x"), static_cast<CFunctionDefinitionExpr*>(pRaw)));
    // The call takes a Clone because the first call already holds pRaw. The arguments are complete
    // before push_back runs, so trees.back() is still that first call.
    trees.push_back(new CAddExpr(trees.back()->Clone(), new CCallExpr(new CNumber(CValue(1.0L)),
                                                                      static_cast<CFunctionDefinitionExpr*>(pRaw->Clone()))));

    // A variable and not a number, so substituting it leaves the places where x stood open.
    CVar replacement("q");
    for (CExpr* pTree : trees) {
        ASSERT_NE(pTree, nullptr);
        SCOPED_TRACE(Describe(pTree));
        const TreeShape shape = MeasureSimplify(pTree);
        // The plain counts describe the tree as it stands, the reduced ones what Simplify leaves:
        // 1 + 2 * 3 has 5 nodes on 3 levels and reduces to 1 node on 1 level.
        EXPECT_EQ(shape.m_llNodes, CountNodes(pTree));
        EXPECT_EQ(shape.m_iDepth, TreeDepth(pTree));
        CExpr* pSimple = pTree->Simplify();
        EXPECT_EQ(shape.m_bNumber, pSimple->IsNumber());
        EXPECT_EQ(shape.m_llReducedNodes, CountNodes(pSimple));
        EXPECT_EQ(shape.m_iReducedDepth, TreeDepth(pSimple));

        const TreeShape substituted = MeasureSubstitute(pTree, "x", &replacement);
        CExpr* pSubstituted = pTree->Substitute("x", &replacement);
        EXPECT_EQ(substituted.m_bNumber, pSubstituted->IsNumber());
        EXPECT_EQ(substituted.m_llReducedNodes, CountNodes(pSubstituted));
        EXPECT_EQ(substituted.m_iReducedDepth, TreeDepth(pSubstituted));
        delete pSubstituted;
        delete pSimple;
        delete pTree;
    }
}

} // namespace
