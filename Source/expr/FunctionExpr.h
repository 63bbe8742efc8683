/*
 * Keeps a function's argument and name in a base node that supplies traversal and precedence,
 * while a macro stamps out one subclass per built-in, each declaring its own evaluation,
 * simplification, substitution and cloning. A walk enters through Accept, lands in the visitor's
 * handler for the base type and goes on through the public argument pointer. Layout and drawing
 * come from the base too, except where a subclass declares its own.
 */
#pragma once

#include "expr/Expr.h"

// A named function of one argument: the built-in functions and calls of user functions.
class CFunctionExpr : public CExpr
{
public:
    CFunctionExpr(CExpr* pArg, const std::string& sName) : m_pArg(pArg), m_sName(sName) {}
    ~CFunctionExpr() override;

    // The macro declares no Accept, so sin, sqrt and the rest all reach Visit(const
    // CFunctionExpr&). CReduction counts one node above the argument there: sin(2) has 2 nodes and
    // depth 2, and reduces to one number.
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;

    // Must not be null when the tree is measured: Reduce calls Accept on it without a test.
    CExpr* m_pArg;
    std::string m_sName;
};

// A built-in function class; c_pszName is its name as typed and shown, a
// constant so that the table of built-in functions can be one at compile time.
#define QUORVEL_FUNCTION_CLASS(Class, pszName)                                               \
    class Class : public CFunctionExpr                                                       \
    {                                                                                        \
    public:                                                                                  \
        static constexpr const char* c_pszName = pszName;                                    \
        explicit Class(CExpr* pArg);                                                         \
        CValue Evaluate() const override;                                                    \
        CValue EvaluateWith(const std::string& sName, CValue value) const override;          \
        CExpr* Simplify() const override;                                                    \
        CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override; \
        CExpr* Clone() const override;                                                       \
        QUORVEL_FUNCTION_EXTRA                                                               \
    };

#define QUORVEL_FUNCTION_EXTRA
// QUORVEL_FUNCTION_EXTRA is expanded at each use of the class macro, not at its definition, so it
// adds nothing here and can be redefined for a later class.
QUORVEL_FUNCTION_CLASS(CSinExpr, "sin")
QUORVEL_FUNCTION_CLASS(CCosExpr, "cos")
QUORVEL_FUNCTION_CLASS(CTanExpr, "tan")
QUORVEL_FUNCTION_CLASS(CSindExpr, "sind")
QUORVEL_FUNCTION_CLASS(CCosdExpr, "cosd")
QUORVEL_FUNCTION_CLASS(CTandExpr, "tand")
QUORVEL_FUNCTION_CLASS(CAsinExpr, "asin")
QUORVEL_FUNCTION_CLASS(CAcosExpr, "acos")
QUORVEL_FUNCTION_CLASS(CAtanExpr, "atan")
QUORVEL_FUNCTION_CLASS(CLnExpr, "ln")
QUORVEL_FUNCTION_CLASS(CLogExpr, "log")
QUORVEL_FUNCTION_CLASS(CLog2Expr, "log2")
QUORVEL_FUNCTION_CLASS(CLog16Expr, "log16")
QUORVEL_FUNCTION_CLASS(CCeilExpr, "ceil")
QUORVEL_FUNCTION_CLASS(CFloorExpr, "floor")
QUORVEL_FUNCTION_CLASS(CRoundExpr, "round")
#undef QUORVEL_FUNCTION_EXTRA

// The square root draws a radical sign instead of its name.
#define QUORVEL_FUNCTION_EXTRA                                  \
    void Layout(CDraw* pDraw) override;                         \
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
QUORVEL_FUNCTION_CLASS(CSqrtExpr, "sqrt")
#undef QUORVEL_FUNCTION_EXTRA
#undef QUORVEL_FUNCTION_CLASS
