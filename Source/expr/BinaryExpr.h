#pragma once

#include "expr/Expr.h"

// Two owned operands.
class CBinaryExpr : public CExpr
{
public:
    CBinaryExpr(CExpr* pLeft, CExpr* pRight) : m_pLeft(pLeft), m_pRight(pRight) {}
    ~CBinaryExpr() override;

    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }

    CExpr* m_pLeft;
    CExpr* m_pRight;
};

// Drawn as left operand, operator sign, right operand.
class CHorizontalBinaryExpr : public CBinaryExpr
{
public:
    using CBinaryExpr::CBinaryExpr;

    void Layout(CDraw* pDraw) override;
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    // Size of the operator sign as drawn between the operands.
    virtual Vector2d LayoutOperator(CDraw* pDraw) = 0;
    // Draws the operator sign with the top-left of its box at vPos.
    virtual void DrawOperator(CDraw* pDraw, const Vector2d& vPos) = 0;
};

// The members every concrete binary operator class implements itself.
#define QUORVEL_BINARY_MEMBERS(Class)                                                        \
public:                                                                                      \
    Class(CExpr* pLeft, CExpr* pRight) : Base(pLeft, pRight) {}                              \
    CValue Evaluate() const override;                                                        \
    CValue EvaluateWith(const std::string& sName, CValue value) const override;              \
    CExpr* Simplify() const override;                                                        \
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;   \
    void AppendText(std::string& sText) const override;                                      \
    int Precedence() const override;                                                         \
    CExpr* Clone() const override;

#define QUORVEL_HORIZONTAL_CLASS(Class)                                \
    class Class : public CHorizontalBinaryExpr                         \
    {                                                                  \
        using Base = CHorizontalBinaryExpr;                            \
        QUORVEL_BINARY_MEMBERS(Class)                                  \
        Vector2d LayoutOperator(CDraw* pDraw) override;                \
        void DrawOperator(CDraw* pDraw, const Vector2d& vPos) override;\
    };

QUORVEL_HORIZONTAL_CLASS(CAddExpr)
QUORVEL_HORIZONTAL_CLASS(CSubExpr)
QUORVEL_HORIZONTAL_CLASS(CMulExpr)
QUORVEL_HORIZONTAL_CLASS(CDivFloorExpr)
QUORVEL_HORIZONTAL_CLASS(CModExpr)
QUORVEL_HORIZONTAL_CLASS(CAndExpr)
QUORVEL_HORIZONTAL_CLASS(COrExpr)
QUORVEL_HORIZONTAL_CLASS(CXorExpr)

// Drawn as a fraction.
class CDivExpr : public CBinaryExpr
{
    using Base = CBinaryExpr;
    QUORVEL_BINARY_MEMBERS(CDivExpr)
    void Layout(CDraw* pDraw) override;
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
};

// Drawn with a smaller raised exponent.
class CPowerExpr : public CBinaryExpr
{
    using Base = CBinaryExpr;
    QUORVEL_BINARY_MEMBERS(CPowerExpr)
    void Layout(CDraw* pDraw) override;
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    // The precedence below which the base is bracketed, in the text and the drawing alike.
    int BaseMinimum() const;
};

#undef QUORVEL_HORIZONTAL_CLASS
#undef QUORVEL_BINARY_MEMBERS
