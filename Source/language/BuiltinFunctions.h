#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "expr/FunctionExpr.h"

// The menu that offers a built-in function, if any.
enum BuiltinMenu
{
    MenuNone, MenuMath, MenuNumber
};

// One built-in function: how it is typed, the node it builds and its menu item.
// The lexer hands a function's token over with its row, and the parser builds
// the node with the row, so a function needs no token kind of its own.
struct BuiltinFunction
{
    const char* m_pszName;              // as typed and shown, also the menu item's text
    CExpr* (*m_pfnMake)(CExpr* pArg);   // a new node of its class around pArg, which it takes over
    int m_iMenu;                        // BuiltinMenu
    const char* m_pszHelp;              // the help text of its menu item
    int m_iMenuId = 0;                  // the command id of its menu item, from the row's place; 0 without one
};

// The Math and Number items take command ids from g_iFirstFunctionItemId on,
// in the order of the rows: each row holds one id, a row without an item too
// (giving it one later moves no other id), and the operator items that close
// the Math menu hold the ids just before the first Number row's. An item's id
// follows from its row's place, and a new row cannot take another item's id.
constexpr int g_iFirstFunctionItemId = 6017;
constexpr int g_iMathOperatorItems = 3;

template <class TNode>
CExpr* MakeBuiltinNode(CExpr* pArg)
{
    return new TNode(pArg);
}

// The row of the node class TNode, which carries the function's name.
template <class TNode>
constexpr BuiltinFunction BuiltinRow(int iMenu, const char* pszHelp)
{
    return {TNode::c_pszName, &MakeBuiltinNode<TNode>, iMenu, pszHelp};
}

// Gives every row that has a menu item its command id.
template <std::size_t N>
constexpr std::array<BuiltinFunction, N> NumberFunctionItems(std::array<BuiltinFunction, N> rows)
{
    int iGap = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].m_iMenu == MenuNumber)
            iGap = g_iMathOperatorItems;
        if (rows[i].m_iMenu != MenuNone)
            rows[i].m_iMenuId = g_iFirstFunctionItemId + static_cast<int>(i) + iGap;
    }
    return rows;
}

// Every built-in function, in the order of the menus: the Math menu's first,
// then the Number menu's. A new function takes a row here, its node class
// (expr/FunctionExpr.h) and its value operation (language/Value.h).
inline constexpr std::array g_BuiltinFunctions = NumberFunctionItems(std::array{
    BuiltinRow<CSqrtExpr>(MenuMath, "Squareroot"),
    BuiltinRow<CSinExpr>(MenuMath, "Sine"),
    BuiltinRow<CCosExpr>(MenuMath, "Cosine"),
    BuiltinRow<CTanExpr>(MenuMath, "Tangent"),
    BuiltinRow<CSindExpr>(MenuMath, "Sine"),
    BuiltinRow<CCosdExpr>(MenuMath, "Cosine"),
    BuiltinRow<CTandExpr>(MenuMath, "Tangent"),
    BuiltinRow<CAsinExpr>(MenuMath, "Arcsine"),
    BuiltinRow<CAcosExpr>(MenuMath, "Arccosine"),
    BuiltinRow<CAtanExpr>(MenuNone, ""),
    BuiltinRow<CLogExpr>(MenuMath, "Logarithm base 10"),
    BuiltinRow<CLog2Expr>(MenuMath, "Logarithm base 2"),
    BuiltinRow<CLog16Expr>(MenuMath, "Logarithm base 16"),
    BuiltinRow<CLnExpr>(MenuMath, "Natural Logarithm"),
    BuiltinRow<CCeilExpr>(MenuNumber, "Ceil"),
    BuiltinRow<CFloorExpr>(MenuNumber, "Floor"),
    BuiltinRow<CRoundExpr>(MenuNumber, "Round"),
});

constexpr int g_iBuiltinFunctionCount = static_cast<int>(g_BuiltinFunctions.size());

// The index of the first row of the Number menu, or the count when there is none.
constexpr int FirstNumberMenuRow()
{
    for (int i = 0; i < g_iBuiltinFunctionCount; ++i)
        if (g_BuiltinFunctions[i].m_iMenu == MenuNumber)
            return i;
    return g_iBuiltinFunctionCount;
}

// The id of the Math menu's first operator item, and the last id of the Math and Number items.
constexpr int g_iMathOperatorItemId = g_iFirstFunctionItemId + FirstNumberMenuRow();
constexpr int g_iLastFunctionItemId = g_iFirstFunctionItemId + g_iBuiltinFunctionCount + g_iMathOperatorItems - 1;

// Every built-in function, in the order of the menus.
constexpr const std::array<BuiltinFunction, g_BuiltinFunctions.size()>& BuiltinFunctions()
{
    return g_BuiltinFunctions;
}
// The function typed as sName, or null when it is no built-in function.
const BuiltinFunction* FindBuiltinFunction(const std::string& sName);
// The function whose menu item has the command id iMenuId, or null.
const BuiltinFunction* FindBuiltinMenuItem(int iMenuId);
