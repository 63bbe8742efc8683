#pragma once

#include <string>

#include "language/Value.h"

class CDraw;

struct Vector2d
{
    Vector2d() : x(0.0f), y(0.0f) {}
    Vector2d(float fX, float fY) : x(fX), y(fY) {}
    float x;
    float y;
};

// The abstract expression node. Trees are strict: every node owns its
// children; Simplify, Substitute and Clone return new trees owned by the caller.
class CExpr
{
public:
    CExpr() : m_vSize(1.0f, 1.0f), m_vAxis(0.0f, 0.0f) {}
    virtual ~CExpr() {}

    virtual CValue Evaluate() const = 0;
    virtual CValue EvaluateWith(const std::string& sName, CValue value) const = 0;
    virtual CExpr* Simplify() const = 0;
    virtual CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const = 0;
    virtual bool IsNumber() const { return false; }
    virtual const CValue* GetValuePtr() const { return nullptr; }
    virtual std::string ToString() const = 0;
    virtual void Layout(CDraw* pDraw) = 0;
    virtual int Precedence() const = 0;
    // Text in parentheses when Precedence() is below iMinPrec.
    std::string ToStringParen(const std::string& sText, int iMinPrec) const;
    // Size of the node, widened by "()" when Precedence() is below iMinPrec.
    Vector2d LayoutParen(CDraw* pDraw, int iMinPrec);
    // Draws the node at vPos, in parentheses when Precedence() is below iMinPrec.
    void DrawParen(CDraw* pDraw, const Vector2d& vPos, int iMinPrec);
    Vector2d GetSize() const { return m_vSize; }
    Vector2d GetAxis() const { return m_vAxis; }
    virtual void Draw(CDraw* pDraw, const Vector2d& vPos) = 0;
    virtual CExpr* Clone() const = 0;

protected:
    Vector2d m_vSize;
    Vector2d m_vAxis;
};
