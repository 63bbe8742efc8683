#include "language/BuiltinFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "expr/Number.h"
#include "language/Lexer.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

namespace
{

// The node's class, by its mangled name so that a failure shows it.
std::string ClassOf(const CExpr& expr)
{
    return typeid(expr).name();
}

// Each row is all the language needs of its function: the name lexes to the
// row, a call parses into the row's node class, and its text form reads back
// as the same call; a row with a menu item is found again by the item's id.
TEST(BuiltinFunctions, EveryRowIsTypedParsedPrintedAndChosenByItsRow)
{
    CSymbolTable symbols;
    symbols.SetVariable("x", new CNumberVar(CValue(0.5L), "x"));
    for (const BuiltinFunction& row : BuiltinFunctions()) {
        SCOPED_TRACE(row.m_pszName);
        CLexer lexer;
        ASSERT_TRUE(lexer.Tokenize(row.m_pszName));
        ASSERT_EQ(lexer.GetTokenCount(), 1);
        EXPECT_EQ(lexer.GetToken(0).m_iKind, TokFunction);
        EXPECT_EQ(lexer.GetFunction(0), &row);

        const std::string sCall = std::string(row.m_pszName) + "(1/4-x)";
        CParser parser(&symbols);
        std::unique_ptr<CExpr> pTree(parser.Parse(sCall.c_str()));
        ASSERT_NE(pTree, nullptr);
        std::unique_ptr<CExpr> pMade(row.m_pfnMake(new CNumber(CValue(0.25L))));
        EXPECT_EQ(ClassOf(*pTree), ClassOf(*pMade));
        EXPECT_EQ(pTree->ToString(), sCall);
        std::unique_ptr<CExpr> pAgain(parser.Parse(pTree->ToString().c_str()));
        ASSERT_NE(pAgain, nullptr);
        EXPECT_EQ(ClassOf(*pAgain), ClassOf(*pMade));
        EXPECT_EQ(pAgain->ToString(), sCall);

        if (row.m_iMenu == MenuNone) {
            EXPECT_EQ(row.m_iMenuId, 0);
        } else {
            EXPECT_EQ(FindBuiltinMenuItem(row.m_iMenuId), &row);
        }
    }
}

// The items keep the ids the window has always given them: atan has no item
// but keeps its place, and the Math menu's or, xor and and sit between.
TEST(BuiltinFunctions, MenuIdsOfTheItems)
{
    const struct
    {
        int iId;
        const char* pszName;  // null: no function's item
    } rows[] = {
        {6016, nullptr},  {6017, "sqrt"},  {6018, "sin"},  {6019, "cos"},   {6020, "tan"},
        {6021, "sind"},   {6022, "cosd"},  {6023, "tand"}, {6024, "asin"},  {6025, "acos"},
        {6026, nullptr},  {6027, "log"},   {6028, "log2"}, {6029, "log16"}, {6030, "ln"},
        {6031, nullptr},  {6032, nullptr}, {6033, nullptr}, {6034, "ceil"}, {6035, "floor"},
        {6036, "round"},  {6037, nullptr}, {0, nullptr},   {-1, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iId);
        const BuiltinFunction* pFunction = FindBuiltinMenuItem(row.iId);
        EXPECT_STREQ(pFunction ? pFunction->m_pszName : nullptr, row.pszName);
        if (pFunction) {
            EXPECT_EQ(pFunction->m_iMenuId, row.iId);
        }
    }
    EXPECT_EQ(g_iMathOperatorItemId, 6031);
    EXPECT_EQ(g_iLastFunctionItemId, 6036);
}

// New rows get ids of their own: a fourth Number item takes the id after the
// third, and a Math row added before the Number rows moves them on rather than
// taking an operator item's id.
TEST(BuiltinFunctions, NewRowsTakeNoIdOfAnotherItem)
{
    const int iFirst = g_iFirstFunctionItemId;
    const auto rows = NumberFunctionItems(std::array{
        BuiltinRow<CSqrtExpr>(MenuMath, ""),
        BuiltinRow<CAtanExpr>(MenuNone, ""),
        BuiltinRow<CSinExpr>(MenuMath, ""),   // added after the last Math row
        BuiltinRow<CCeilExpr>(MenuNumber, ""),
        BuiltinRow<CFloorExpr>(MenuNumber, ""),
        BuiltinRow<CRoundExpr>(MenuNumber, ""),
        BuiltinRow<CLnExpr>(MenuNumber, ""),  // a fourth Number row
    });
    const int aiExpected[] = {iFirst, 0, iFirst + 2, iFirst + 3 + g_iMathOperatorItems,
                              iFirst + 4 + g_iMathOperatorItems, iFirst + 5 + g_iMathOperatorItems,
                              iFirst + 6 + g_iMathOperatorItems};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].m_iMenuId, aiExpected[i]);
    }
}

} // namespace
