#pragma once

// Test helpers over expression trees: a structural text that names every node
// class (independent of the text form the program shows), node counts, and the
// steps of Enter for storing assignments and definitions.

#include <algorithm>
#include <cstdio>
#include <string>

#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"

// "(+ x 1)", "(* y=5 2)", "16@hex", "(call f (neg x))", "(def f x body)"; "<null>" for no tree.
inline std::string Describe(const CExpr* pExpr)
{
    if (!pExpr)
        return "<null>";
    char szValue[64];
    if (const CNumber* pNumber = dynamic_cast<const CNumber*>(pExpr)) {
        std::snprintf(szValue, sizeof szValue, "%.10Lg", pNumber->GetValue().GetValue());
        static const char* const apszNotation[] = {"", "@hex", "@bin"};
        return std::string(szValue) + apszNotation[pNumber->GetValue().GetNotation()];
    }
    if (const CNumberVar* pNamed = dynamic_cast<const CNumberVar*>(pExpr)) {
        std::snprintf(szValue, sizeof szValue, "%.10Lg", pNamed->m_Value.GetValue());
        return pNamed->m_sName + "=" + szValue;
    }
    if (const CVar* pVar = dynamic_cast<const CVar*>(pExpr))
        return pVar->m_sName;
    if (const CNegateExpr* pNegate = dynamic_cast<const CNegateExpr*>(pExpr))
        return "(neg " + Describe(pNegate->m_pArg) + ")";
    if (const CCallExpr* pCall = dynamic_cast<const CCallExpr*>(pExpr))
        return "(call " + pCall->m_sName + " " + Describe(pCall->m_pArg) + ")";
    if (const CFunctionExpr* pFunction = dynamic_cast<const CFunctionExpr*>(pExpr))
        return "(" + pFunction->m_sName + " " + Describe(pFunction->m_pArg) + ")";
    if (const CAssignExpr* pAssign = dynamic_cast<const CAssignExpr*>(pExpr))
        return "(= " + pAssign->m_sName + " " + Describe(pAssign->m_pExpr) + ")";
    if (const CFunctionDefinitionExpr* pDef = dynamic_cast<const CFunctionDefinitionExpr*>(pExpr))
        return "(def " + pDef->m_sName + " " + pDef->m_sParam + " " + Describe(pDef->m_pBody) + ")";
    const CBinaryExpr* pBinary = dynamic_cast<const CBinaryExpr*>(pExpr);
    const char* pszOp = "?";
    if (dynamic_cast<const CAddExpr*>(pExpr)) pszOp = "+";
    else if (dynamic_cast<const CSubExpr*>(pExpr)) pszOp = "-";
    else if (dynamic_cast<const CMulExpr*>(pExpr)) pszOp = "*";
    else if (dynamic_cast<const CDivExpr*>(pExpr)) pszOp = "/";
    else if (dynamic_cast<const CDivFloorExpr*>(pExpr)) pszOp = "//";
    else if (dynamic_cast<const CModExpr*>(pExpr)) pszOp = "%";
    else if (dynamic_cast<const CPowerExpr*>(pExpr)) pszOp = "^";
    else if (dynamic_cast<const CAndExpr*>(pExpr)) pszOp = "and";
    else if (dynamic_cast<const COrExpr*>(pExpr)) pszOp = "or";
    else if (dynamic_cast<const CXorExpr*>(pExpr)) pszOp = "xor";
    return std::string("(") + pszOp + " " + Describe(pBinary->m_pLeft) + " " + Describe(pBinary->m_pRight) + ")";
}

// Nodes of a tree, the definition copies inside calls included.
inline long long CountNodes(const CExpr* pExpr)
{
    long long llNodes = 1;
    for (const CExpr* pChild : ChildrenOf(pExpr))
        llNodes += CountNodes(pChild);
    return llNodes;
}

// Levels of a tree, counted through the definition copies inside calls.
inline int TreeDepth(const CExpr* pExpr)
{
    int iBelow = 0;
    for (const CExpr* pChild : ChildrenOf(pExpr))
        iBelow = std::max(iBelow, TreeDepth(pChild));
    return 1 + iBelow;
}

// The tree of a line, or null; the caller owns it.
inline CExpr* ParseLine(CSymbolTable& symbols, const std::string& sLine)
{
    CParser parser(&symbols);
    return parser.Parse(sLine.c_str());
}

// What Enter does with a line: an assignment stores its value as a named number,
// a definition stores its simplified copy. False when the line does not parse
// or names a constant; then nothing is stored.
inline bool StoreLine(CSymbolTable& symbols, const std::string& sLine)
{
    return EnterLine(symbols, sLine).m_iStatus == EntryAccepted;
}

// The value of a line that parses; NaN when it does not.
inline long double ValueOf(CSymbolTable& symbols, const std::string& sLine)
{
    CExpr* pTree = ParseLine(symbols, sLine);
    if (!pTree)
        return __builtin_nanl("");
    long double ldValue = pTree->Evaluate().GetValue();
    delete pTree;
    return ldValue;
}
