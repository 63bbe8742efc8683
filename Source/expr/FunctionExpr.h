/*
 * Declares the node for a named function of one argument and the classes of the built-in
 * functions. The base class holds the operand and the name and supplies what does not depend on
 * the function: text, layout, drawing, precedence and the visitor call. Each built-in class adds
 * evaluation, reduction and cloning, as these need its own operation and type. The class macro has
 * an extra slot, which gives only the square root a drawing of its own.
 */
#pragma once

#include "expr/Expr.h"

// A named function of one argument: the built-in functions and calls of user functions.
class CFunctionExpr : public CExpr
{
public:
    // Takes over pArg, which must come from new and belong to no other tree, as the destructor
    // deletes it.
    CFunctionExpr(CExpr* pArg, const std::string& sName) : m_pArg(pArg), m_sName(sName) {}
    ~CFunctionExpr() override;

    // The built-in classes do not override this, so a visitor meets them as CFunctionExpr and can
    // tell them apart by m_sName.
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    std::string ToString() const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;

    CExpr* m_pArg;
    std::string m_sName;
};

// A built-in function class; c_pszName is its name as typed and shown.
#define QUORVEL_FUNCTION_CLASS(Class)                                                        \
    class Class : public CFunctionExpr                                                       \
    {                                                                                        \
    public:                                                                                  \
        static const char* const c_pszName;                                                  \
        explicit Class(CExpr* pArg);                                                         \
        CValue Evaluate() const override;                                                    \
        CValue EvaluateWith(const std::string& sName, CValue value) const override;          \
        CExpr* Simplify() const override;                                                    \
        CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override; \
        CExpr* Clone() const override;                                                       \
        QUORVEL_FUNCTION_EXTRA                                                               \
    };

#define QUORVEL_FUNCTION_EXTRA
// The extra slot is read when the class macro is used, not when it is defined, so it must be empty
// here and refilled before CSqrtExpr.
QUORVEL_FUNCTION_CLASS(CSinExpr)
QUORVEL_FUNCTION_CLASS(CCosExpr)
QUORVEL_FUNCTION_CLASS(CTanExpr)
QUORVEL_FUNCTION_CLASS(CSindExpr)
QUORVEL_FUNCTION_CLASS(CCosdExpr)
QUORVEL_FUNCTION_CLASS(CTandExpr)
QUORVEL_FUNCTION_CLASS(CAsinExpr)
QUORVEL_FUNCTION_CLASS(CAcosExpr)
QUORVEL_FUNCTION_CLASS(CAtanExpr)
QUORVEL_FUNCTION_CLASS(CLnExpr)
QUORVEL_FUNCTION_CLASS(CLogExpr)
QUORVEL_FUNCTION_CLASS(CLog2Expr)
QUORVEL_FUNCTION_CLASS(CLog16Expr)
QUORVEL_FUNCTION_CLASS(CCeilExpr)
QUORVEL_FUNCTION_CLASS(CFloorExpr)
QUORVEL_FUNCTION_CLASS(CRoundExpr)
#undef QUORVEL_FUNCTION_EXTRA

// The square root draws a radical sign instead of its name.
#define QUORVEL_FUNCTION_EXTRA                                  \
    void Layout(CDraw* pDraw) override;                         \
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
QUORVEL_FUNCTION_CLASS(CSqrtExpr)
#undef QUORVEL_FUNCTION_EXTRA
#undef QUORVEL_FUNCTION_CLASS
