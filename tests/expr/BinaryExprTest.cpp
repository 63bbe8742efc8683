/*
 * Checks the two-operand nodes of the expression tree against the plain value operations they
 * stand for. A table pairs a factory for each node class with its operation and precedence, and
 * one test takes each row through evaluation, folding, substitution and cloning. Two further tests
 * cover rounding in "//" and substitution where a variable occurs twice. Trees are built on the
 * heap and deleted through their roots, and sources are often deleted before the results are read,
 * so that a shared node would show up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "expr/BinaryExpr.h"
#include "expr/Number.h"
#include "expr/TreeDescribe.h"
#include "language/NameExpr.h"

namespace
{

CExpr* Num(long double ld, int iNotation = Decimal) { return new CNumber(CValue(ld, iNotation)); }

struct OperatorRow
{
    const char* pszName;
    std::function<CExpr*(CExpr*, CExpr*)> make;
    CValue (*op)(const CValue&, const CValue&);
    int iPrecedence;
};

// The table needs one function per operator, so the two steps of "//" are joined here: -7 and 2
// give -3.5 from Div and -4 from Floor.
CValue FloorDiv(const CValue& a, const CValue& b) { return Floor(Div(a, b)); }

// The name doubles as the text Describe prints for the node, so the expected trees below are built
// from it. Precedence rises from 1 for "or" to 6 for "^", with "+" and "-" sharing 4.
const OperatorRow g_Operators[] = {
    {"or", [](CExpr* a, CExpr* b) { return new COrExpr(a, b); }, Or, 1},
    {"xor", [](CExpr* a, CExpr* b) { return new CXorExpr(a, b); }, Xor, 2},
    {"and", [](CExpr* a, CExpr* b) { return new CAndExpr(a, b); }, And, 3},
    {"+", [](CExpr* a, CExpr* b) { return new CAddExpr(a, b); }, Add, 4},
    {"-", [](CExpr* a, CExpr* b) { return new CSubExpr(a, b); }, Sub, 4},
    {"*", [](CExpr* a, CExpr* b) { return new CMulExpr(a, b); }, Mul, 5},
    {"/", [](CExpr* a, CExpr* b) { return new CDivExpr(a, b); }, Div, 5},
    {"//", [](CExpr* a, CExpr* b) { return new CDivFloorExpr(a, b); }, FloorDiv, 5},
    {"%", [](CExpr* a, CExpr* b) { return new CModExpr(a, b); }, Mod, 5},
    {"^", [](CExpr* a, CExpr* b) { return new CPowerExpr(a, b); }, Pow, 6},
};

// Each class computes its own operation, under a binding too, and folds,
// clones and substitutes into a node of its own class.
TEST(BinaryExpr, EachClassKeepsItsOperationAndClass)
{
    // The pair has to give an ordinary number in every row, because EXPECT_EQ fails on NaN even
    // against NaN.
    const CValue a(7.5L), b(-2.0L);
    for (const OperatorRow& row : g_Operators) {
        SCOPED_TRACE(row.pszName);
        const long double ldExpected = row.op(a, b).GetValue();
        // The hexadecimal left operand makes the notation check below mean something: the result
        // has to come out Decimal although an operand is not.
        CExpr* pConstant = row.make(Num(7.5L, Hexadecimal), Num(-2.0L));
        EXPECT_EQ(pConstant->Evaluate().GetValue(), ldExpected);
        EXPECT_EQ(pConstant->Evaluate().GetNotation(), Decimal);
        EXPECT_EQ(pConstant->Precedence(), row.iPrecedence);

        // x op (2*3): the constant side folds, the node keeps its class
        CExpr* pOpen = row.make(new CVar("x"), new CMulExpr(Num(2), Num(3)));
        CExpr* pSimple = pOpen->Simplify();
        EXPECT_EQ(Describe(pSimple), std::string("(") + row.pszName + " x 6)");
        EXPECT_EQ(pOpen->EvaluateWith("x", a).GetValue(), row.op(a, CValue(6.0L)).GetValue());

        // Lives on the stack, so Substitute has to copy it; a tree that adopted this node would
        // try to delete it.
        CNumber replacement(CValue(7.5L));
        // The order matters to the checks below: entries 0 and 1 have become single numbers,
        // entries 2 and 3 keep their operator node. Entry 1 folds because 7.5 for x leaves no open
        // operand; for "+" it is 7.5 + 6 = 13.5.
        CExpr* results[] = {pConstant->Simplify(), pOpen->Substitute("x", &replacement),
                            pConstant->Clone(), pOpen->Clone()};
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(dynamic_cast<CNumber*>(results[i]), nullptr);
            EXPECT_EQ(results[i]->Evaluate().GetNotation(), Decimal);
        }
        EXPECT_EQ(results[0]->Evaluate().GetValue(), ldExpected);
        EXPECT_EQ(results[1]->Evaluate().GetValue(), row.op(a, CValue(6.0L)).GetValue());
        EXPECT_EQ(typeid(*results[2]), typeid(*pConstant));
        EXPECT_EQ(typeid(*results[3]), typeid(*pOpen));
        delete pConstant;
        delete pOpen;
        // Read after the originals are gone, so the clones must own their operands. The text below
        // still shows (* 2 3), since Clone copies without folding.
        EXPECT_EQ(results[2]->Evaluate().GetValue(), ldExpected);
        EXPECT_EQ(Describe(results[3]), std::string("(") + row.pszName + " x (* 2 3))");
        delete pSimple;
        for (CExpr* p : results)
            delete p;
    }
}

// "//" is the only operator built from two value operations.
TEST(BinaryExpr, FloorDivisionRoundsTheQuotientDown)
{
    const struct
    {
        // The signs tell rounding down from cutting off: -7 / 2 is -3.5, which gives -4 and not
        // -3. The exact quotient 6 / 3 stays 2, and 1 / 0 stays infinite.
        long double a, b, ldExpected;
    } rows[] = {{7, 2, 3}, {-7, 2, -4}, {7, -2, -4}, {6, 3, 2}, {1, 0, INFINITY}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " // " << row.b);
        CDivFloorExpr node(Num(row.a), Num(row.b));
        EXPECT_EQ(node.Evaluate().GetValue(), row.ldExpected);
    }
}

// Every occurrence gets a copy of its own; other names are copied unchanged.
TEST(BinaryExpr, SubstitutePutsACopyAtEveryOccurrence)
{
    // x*x + 2*3 with y+1 for x
    CExpr* pTree = new CAddExpr(new CMulExpr(new CVar("x"), new CVar("x")),
                                new CAddExpr(new CVar("z"), new CMulExpr(Num(2), Num(3))));
    // Holds a variable itself, so the product it lands in stays open while 2*3 in the same pass
    // folds to 6.
    CExpr* pReplacement = new CAddExpr(new CVar("y"), Num(1));
    CExpr* pResult = pTree->Substitute("x", pReplacement);
    delete pReplacement;
    delete pTree;
    EXPECT_EQ(Describe(pResult), "(+ (* (+ y 1) (+ y 1)) (+ z 6))");
    // The casts rest on the shape described above: a sum whose left operand is the product.
    const CMulExpr* pProduct = static_cast<const CMulExpr*>(static_cast<CBinaryExpr*>(pResult)->m_pLeft);
    // Both sides read (+ y 1), but they must be two nodes, or deleting the result would free one
    // of them twice.
    EXPECT_NE(pProduct->m_pLeft, pProduct->m_pRight);
    // With y = 2 the product is 3 * 3 = 9; z has no binding and counts as 0.
    EXPECT_EQ(pResult->EvaluateWith("y", CValue(2.0L)).GetValue(), 9 + 0 + 6);
    delete pResult;
}

} // namespace
