#pragma once

#include <string>
#include <vector>

#include "expr/TreeLimits.h"
#include "language/Lexer.h"

class CExpr;
class CSymbolTable;

class CParser
{
public:
    explicit CParser(CSymbolTable* pSymbols) : m_iPos(0), m_pSymbols(pSymbols), m_iNesting(0) {}
    virtual ~CParser() {}

    // Returns a new tree owned by the caller, or null when the line does not parse.
    CExpr* Parse(const char* pszLine);

private:
    int Peek() const;
    int PeekAt(int iDistance) const;
    void Advance() { ++m_iPos; }

    CExpr* ParseStatement();
    CExpr* ParseOr();
    CExpr* ParseXor();
    CExpr* ParseAnd();
    CExpr* ParseSum();
    CExpr* ParseProduct();
    CExpr* ParsePower();
    CExpr* ParseUnary();
    CExpr* ParsePrimary();
    CExpr* Closed(CExpr* pInner);

    int m_iPos;
    CLexer m_Lexer;
    CSymbolTable* m_pSymbols;
    std::string m_sParamName;
    // Levels of the descent entered and not yet left.
    int m_iNesting;
    // The shapes of the trees built and not yet joined, the last one on top.
    std::vector<TreeShape> m_Shapes;
};
