/*
 * Holds the one table that links a built-in function's name, token kind, node constructor and menu
 * entry, and looks rows up by name, token or menu id. The table is built on the first call and
 * lives until the program ends, so the pointers that the lookups return stay valid. The three
 * finders share FindRow, which returns the first match or null.
 */
#include "language/BuiltinFunctions.h"

#include "expr/FunctionExpr.h"
#include "language/Lexer.h"

namespace
{
// The row of the node class TNode, which carries the function's name.
template <class TNode>
BuiltinFunction Row(int iToken, int iMenu, int iMenuId, const char* pszHelp)
{
    // A lambda without captures converts to the plain function pointer m_pfnMake; TNode is fixed
    // by the template, so each row builds its own class.
    return {TNode::c_pszName, iToken, [](CExpr* pArg) -> CExpr* { return new TNode(pArg); }, iMenu, iMenuId,
            pszHelp};
}

template <class Match>
const BuiltinFunction* FindRow(Match matches)
{
    for (const BuiltinFunction& function : BuiltinFunctions())
        if (matches(function))
            return &function;
    return nullptr;
}
} // namespace

const std::vector<BuiltinFunction>& BuiltinFunctions()
{
    // A new function takes a row here, its node class and its token kind.
    static const std::vector<BuiltinFunction> s_Functions = {
        Row<CSqrtExpr>(TokSqrt, MenuMath, 6017, "Squareroot"),
        Row<CSinExpr>(TokSin, MenuMath, 6018, "Sine"),
        Row<CCosExpr>(TokCos, MenuMath, 6019, "Cosine"),
        Row<CTanExpr>(TokTan, MenuMath, 6020, "Tangent"),
        Row<CSindExpr>(TokSind, MenuMath, 6021, "Sine"),
        Row<CCosdExpr>(TokCosd, MenuMath, 6022, "Cosine"),
        Row<CTandExpr>(TokTand, MenuMath, 6023, "Tangent"),
        Row<CAsinExpr>(TokAsin, MenuMath, 6024, "Arcsine"),
        Row<CAcosExpr>(TokAcos, MenuMath, 6025, "Arccosine"),
        Row<CAtanExpr>(TokAtan, MenuNone, 0, ""),
        Row<CLogExpr>(TokLog, MenuMath, 6027, "Logarithm base 10"),
        Row<CLog2Expr>(TokLog2, MenuMath, 6028, "Logarithm base 2"),
        Row<CLog16Expr>(TokLog16, MenuMath, 6029, "Logarithm base 16"),
        Row<CLnExpr>(TokLn, MenuMath, 6030, "Natural Logarithm"),
        Row<CCeilExpr>(TokCeil, MenuNumber, 6034, "Ceil"),
        Row<CFloorExpr>(TokFloor, MenuNumber, 6035, "Floor"),
        Row<CRoundExpr>(TokRound, MenuNumber, 6036, "Round"),
    };
    return s_Functions;
}

const BuiltinFunction* FindBuiltinFunction(const std::string& sName)
{
    // Compares contents and case, so sin is found and Sin is not.
    return FindRow([&](const BuiltinFunction& function) { return sName == function.m_pszName; });
}

const BuiltinFunction* FindBuiltinFunction(int iToken)
{
    return FindRow([=](const BuiltinFunction& function) { return function.m_iToken == iToken; });
}

const BuiltinFunction* FindBuiltinMenuItem(int iMenuId)
{
    return FindRow([=](const BuiltinFunction& function) {
        // The row without a menu entry holds id 0, so without the first test a search for 0 would
        // return atan.
        return function.m_iMenu != MenuNone && function.m_iMenuId == iMenuId;
    });
}
