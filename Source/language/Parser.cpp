#include "language/Parser.h"

#include <memory>

#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/BuiltinFunctions.h"
#include "language/SymbolTable.h"

// Every rule returns a new tree, or null after destroying whatever it built.
// Beside the trees, m_Shapes holds what is known of their extent and of the
// extent of their simplified forms, so that a line whose tree or simplified
// tree would pass the limits of TreeLimits.h fails while it is read, before
// anything large or deep is built. The shapes live there rather than in the
// rules' frames, which keeps the recursion's frames small. For the same reason
// a rule hands what it parsed straight to a helper that takes it over (Join,
// Apply, MakeCall, Closed) rather than holding it in a unique_ptr of its own:
// that would triple the frames of the sanitizer build.

namespace
{

CExpr* MakeBinary(int iKind, CExpr* pLeft, CExpr* pRight)
{
    switch (iKind) {
    case TokOr: return new COrExpr(pLeft, pRight);
    case TokXor: return new CXorExpr(pLeft, pRight);
    case TokAnd: return new CAndExpr(pLeft, pRight);
    case TokPlus: return new CAddExpr(pLeft, pRight);
    case TokMinus: return new CSubExpr(pLeft, pRight);
    case TokStar: return new CMulExpr(pLeft, pRight);
    case TokSlash: return new CDivExpr(pLeft, pRight);
    case TokDoubleSlash: return new CDivFloorExpr(pLeft, pRight);
    case TokPercent: return new CModExpr(pLeft, pRight);
    default: return new CPowerExpr(pLeft, pRight);
    }
}

CExpr* MakeNegation(CExpr* pArg) { return new CNegateExpr(pArg); }

// Puts ShapeOfLeaf(bNumber) on top, written where it is kept: a shape made
// aside and copied in stalled the processor on every leaf, as its fields,
// just written one by one, were read back at once.
void PushLeaf(std::pmr::vector<TreeShape>& shapes, bool bNumber)
{
    TreeShape& shape = shapes.emplace_back();
    shape.m_bNumber = bNumber;
}

// One step of a binary level: pRight joins the tree so far. Takes over both trees.
CExpr* Join(int iKind, CExpr* pLeft, CExpr* pRight, std::pmr::vector<TreeShape>& shapes)
{
    std::unique_ptr<CExpr> pOwnedLeft(pLeft);
    std::unique_ptr<CExpr> pOwnedRight(pRight);
    if (!pOwnedRight)
        return nullptr;
    TreeShape right = shapes.back();
    shapes.pop_back();
    shapes.back() = ShapeOfOperation(shapes.back(), right);
    if (!shapes.back().Fits())
        return nullptr;
    return MakeBinary(iKind, pOwnedLeft.release(), pOwnedRight.release());
}

// Negation or a built-in function around pArg, as pfnMake builds it. Takes over pArg.
CExpr* Apply(CExpr* (*pfnMake)(CExpr*), CExpr* pArg, std::pmr::vector<TreeShape>& shapes)
{
    std::unique_ptr<CExpr> pOwnedArg(pArg);
    if (!pOwnedArg)
        return nullptr;
    shapes.back() = ShapeOfOperation(shapes.back());
    if (!shapes.back().Fits())
        return nullptr;
    return pfnMake(pOwnedArg.release());
}

// A call gets its own copy of the stored definition, simplified. Copying is
// bounded: what is stored came through Parse, which measured its Simplify.
// Takes over pArg.
CExpr* MakeCall(CExpr* pArg, const CFunctionDefinitionExpr* pStored, std::pmr::vector<TreeShape>& shapes)
{
    std::unique_ptr<CExpr> pOwnedArg(pArg);
    std::unique_ptr<CFunctionDefinitionExpr> pCopy(pStored->CopySimplified());
    shapes.back() = ShapeOfCall(shapes.back(), pCopy.get());
    if (!shapes.back().Fits())
        return nullptr;
    return new CCallExpr(pOwnedArg.release(), pCopy.release());
}

// The lexer converted the literal already.
CExpr* MakeNumber(const CLexer& lexer, int iToken, std::pmr::vector<TreeShape>& shapes)
{
    const Literal literal = lexer.GetLiteral(iToken);
    PushLeaf(shapes, true);
    return new CNumber(CValue(literal.m_dValue, literal.m_iNotation));
}

const CFunctionDefinitionExpr* FunctionAt(const CSymbolTable& symbols, const CLexer& lexer, int iToken)
{
    return symbols.FindFunction(lexer.GetTokenText(iToken));
}

// A name that is no function: the parameter, then a constant, then a variable.
CExpr* ResolveName(const CSymbolTable& symbols, const CLexer& lexer, int iToken, const std::string& sParam,
                   std::pmr::vector<TreeShape>& shapes)
{
    std::string sName = lexer.GetTokenText(iToken);
    if (sName == sParam) {
        PushLeaf(shapes, false);
        return new CVar(sName);
    }
    const CExpr* pStored = symbols.FindConstant(sName);
    if (!pStored)
        pStored = symbols.FindVariable(sName);
    if (!pStored)
        return nullptr;
    PushLeaf(shapes, true);
    return pStored->Clone();
}

// A shape that does not fit: is it too deep, or only too large?
ParseFailure FailureOf(const TreeShape& shape)
{
    const bool bDeep = shape.m_iDepth > g_iMaxTreeDepth || shape.m_iReducedDepth > g_iMaxTreeDepth ||
                       shape.m_iStack > g_iMaxTreeDepth;
    return bDeep ? ParseTooDeep : ParseTooLarge;
}

} // namespace

CExpr* CParser::Parse(const char* pszLine)
{
    m_iFailure = ParseSyntax;
    if (!m_Lexer.Tokenize(pszLine))
        return nullptr;
    m_sParamName.clear();
    m_iPos = 0;
    m_iNesting = 0;
    m_Shapes.clear();
    m_Shapes.reserve(16);  // a typed line: no growing step by step
    std::unique_ptr<CExpr> pTree(ParseStatement());
    if (!pTree) {
        // a rule that stopped at a limit left the shape that passed it on top
        if (!m_Shapes.empty() && !m_Shapes.back().Fits())
            m_iFailure = FailureOf(m_Shapes.back());
        return nullptr;
    }
    if (Peek() != TokEnd)
        return nullptr;
    m_iFailure = ParseNoFailure;
    return pTree.release();
}

int CParser::Peek() const { return PeekAt(0); }

int CParser::PeekAt(int iDistance) const
{
    int iIndex = m_iPos + iDistance;
    return iIndex < m_Lexer.GetTokenCount() ? m_Lexer.GetToken(iIndex).m_iKind : TokEnd;
}

// Statement := identifier "=" Or
//            | identifier "(" identifier ")" "=" Or
//            | Or
CExpr* CParser::ParseStatement()
{
    if (Peek() == TokIdentifier && PeekAt(1) == TokAssign) {
        std::string sName = m_Lexer.GetTokenText(m_iPos);
        m_iPos += 2;
        std::unique_ptr<CExpr> pExpr(ParseOr());
        if (!pExpr)
            return nullptr;
        m_Shapes.back() = ShapeOfWrapper(m_Shapes.back());
        if (!m_Shapes.back().Fits())
            return nullptr;
        return new CAssignExpr(pExpr.release(), sName);
    }
    if (Peek() == TokIdentifier && PeekAt(1) == TokLParen && PeekAt(2) == TokIdentifier &&
        PeekAt(3) == TokRParen && PeekAt(4) == TokAssign) {
        std::string sName = m_Lexer.GetTokenText(m_iPos);
        std::string sParam = m_Lexer.GetTokenText(m_iPos + 2);
        if (sName == sParam)
            return nullptr;
        m_iPos += 5;
        m_sParamName = sParam;
        std::unique_ptr<CExpr> pBody(ParseOr());
        if (!pBody)
            return nullptr;
        m_Shapes.back() = ShapeOfWrapper(m_Shapes.back());
        // what Enter stores is the simplified body under a definition node
        TreeShape stored = m_Shapes.back();
        stored.m_llReducedNodes += 1;
        stored.m_iReducedDepth += 1;
        if (!stored.Fits()) {
            m_Shapes.back() = stored;
            return nullptr;
        }
        return new CFunctionDefinitionExpr(pBody.release(), sName, sParam);
    }
    return ParseOr();
}

// Or := Xor { "or" Xor }
CExpr* CParser::ParseOr()
{
    CExpr* pTree = ParseXor();
    while (pTree && Peek() == TokOr) {
        Advance();
        CExpr* pRight = ParseXor();
        pTree = Join(TokOr, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// Xor := And { "xor" And }
CExpr* CParser::ParseXor()
{
    CExpr* pTree = ParseAnd();
    while (pTree && Peek() == TokXor) {
        Advance();
        CExpr* pRight = ParseAnd();
        pTree = Join(TokXor, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// And := Sum { "and" Sum }
CExpr* CParser::ParseAnd()
{
    CExpr* pTree = ParseSum();
    while (pTree && Peek() == TokAnd) {
        Advance();
        CExpr* pRight = ParseSum();
        pTree = Join(TokAnd, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// Sum := Product { ("+" | "-") Product }
CExpr* CParser::ParseSum()
{
    CExpr* pTree = ParseProduct();
    while (pTree && (Peek() == TokPlus || Peek() == TokMinus)) {
        int iKind = Peek();
        Advance();
        CExpr* pRight = ParseProduct();
        pTree = Join(iKind, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// Product := Power { ("/" | "*" | "%" | "//") Power }
CExpr* CParser::ParseProduct()
{
    CExpr* pTree = ParsePower();
    while (pTree && (Peek() == TokSlash || Peek() == TokStar || Peek() == TokPercent ||
                     Peek() == TokDoubleSlash)) {
        int iKind = Peek();
        Advance();
        CExpr* pRight = ParsePower();
        pTree = Join(iKind, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// Power := Unary { "^" Unary }          (groups from the left: 2^3^2 is 64)
CExpr* CParser::ParsePower()
{
    CExpr* pTree = ParseUnary();
    while (pTree && Peek() == TokCaret) {
        Advance();
        CExpr* pRight = ParseUnary();
        pTree = Join(TokCaret, pTree, pRight, m_Shapes);
    }
    return pTree;
}

// Unary := "-" Unary | Primary          (binds tighter than "^": -2^2 is 4)
CExpr* CParser::ParseUnary()
{
    // every nested "(" and "-" passes here: stop before the stack runs out
    if (m_iNesting >= g_iMaxTreeDepth) {
        TreeShape tooDeep;
        tooDeep.m_iDepth = g_iMaxTreeDepth + 1;
        m_Shapes.push_back(tooDeep);
        return nullptr;
    }
    ++m_iNesting;
    CExpr* pTree;
    if (Peek() == TokMinus) {
        Advance();
        pTree = Apply(MakeNegation, ParseUnary(), m_Shapes);
    } else {
        pTree = ParsePrimary();
    }
    --m_iNesting;
    return pTree;
}

// Primary := number | "(" Or ")" | function "(" Or ")" | identifier [ "(" Or ")" ]
CExpr* CParser::ParsePrimary()
{
    const int iKind = Peek();
    if (iKind == TokInteger || iKind == TokReal) {
        Advance();
        return MakeNumber(m_Lexer, m_iPos - 1, m_Shapes);
    }
    if (iKind == TokLParen) {
        Advance();
        return Closed(ParseOr());  // parentheses leave no node
    }
    if (iKind != TokFunction && iKind != TokIdentifier)
        return nullptr;
    // the lexer gives a built-in function's row; a name is first looked up as
    // a user function, and one that is none names a value
    const BuiltinFunction* pBuiltin = iKind == TokFunction ? m_Lexer.GetFunction(m_iPos) : nullptr;
    const CFunctionDefinitionExpr* pStored = nullptr;
    if (iKind == TokIdentifier)
        pStored = FunctionAt(*m_pSymbols, m_Lexer, m_iPos);
    Advance();
    if (iKind == TokIdentifier && !pStored)
        return ResolveName(*m_pSymbols, m_Lexer, m_iPos - 1, m_sParamName, m_Shapes);

    // built-in or user function: "(" Or ")"
    if (Peek() != TokLParen)
        return nullptr;
    Advance();
    CExpr* pArg = Closed(ParseOr());
    if (!pArg)
        return nullptr;
    return pStored ? MakeCall(pArg, pStored, m_Shapes) : Apply(pBuiltin->m_pfnMake, pArg, m_Shapes);
}

// pInner when the ")" that closes it follows, else null. Takes over pInner.
CExpr* CParser::Closed(CExpr* pInner)
{
    std::unique_ptr<CExpr> pOwnedInner(pInner);
    if (!pOwnedInner || Peek() != TokRParen)
        return nullptr;
    Advance();
    return pOwnedInner.release();
}
