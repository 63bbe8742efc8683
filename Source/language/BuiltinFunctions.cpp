/*
 * Looks up rows of the built-in function table by exact, case-sensitive name or by menu command
 * id; the pointers returned point into the table itself.
 */
#include "language/BuiltinFunctions.h"

const BuiltinFunction* FindBuiltinFunction(const std::string& sName)
{
    for (const BuiltinFunction& function : g_BuiltinFunctions)
        if (sName == function.m_pszName)
            return &function;
    return nullptr;
}

const BuiltinFunction* FindBuiltinMenuItem(int iMenuId)
{
    // undo the numbering: the ids from g_iMathOperatorItemId on skip the operator items
    int iRow = iMenuId - g_iFirstFunctionItemId;
    // With 14 rows before Number, 6031 to 6033 are operators and 6034 becomes row 14.
    if (iMenuId >= g_iMathOperatorItemId + g_iMathOperatorItems)
        iRow -= g_iMathOperatorItems;
    else if (iMenuId >= g_iMathOperatorItemId)
        return nullptr;
    if (iRow < 0 || iRow >= g_iBuiltinFunctionCount || g_BuiltinFunctions[iRow].m_iMenu == MenuNone)
        return nullptr;
    return &g_BuiltinFunctions[iRow];
}
