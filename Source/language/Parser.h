#pragma once

#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "expr/TreeLimits.h"
#include "language/Lexer.h"

class CExpr;
class CSymbolTable;

// Why Parse returned null.
enum ParseFailure
{
    ParseNoFailure,   // the line parsed
    ParseSyntax,      // the line is not a statement of the language
    ParseTooDeep,     // its tree, or its simplified tree, would nest past g_iMaxTreeDepth
    ParseTooLarge     // it would pass g_iMaxTreeNodes, or cost too much to simplify
};

class CParser
{
public:
    explicit CParser(CSymbolTable* pSymbols) : m_iPos(0), m_pSymbols(pSymbols), m_iNesting(0) {}
    virtual ~CParser() {}

    // Returns a new tree owned by the caller, or null when the line does not parse.
    CExpr* Parse(const char* pszLine);
    // Why the last Parse returned null, or ParseNoFailure when it did not.
    ParseFailure GetFailure() const { return m_iFailure; }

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
    // The shapes of a typed line fit in storage inside the parser (see CLexer).
    std::byte m_aStorage[1024];
    std::pmr::monotonic_buffer_resource m_Memory{m_aStorage, sizeof m_aStorage};
    // The shapes of the trees built and not yet joined, the last one on top.
    // A rule that stops at a limit leaves the shape that passed it on top.
    std::pmr::vector<TreeShape> m_Shapes{&m_Memory};
    ParseFailure m_iFailure = ParseNoFailure;
};
