#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "expr/NodePool.h"
#include "language/Value.h"

class CDraw;
class CExprVisitor;
class CNumber;

// How tightly each kind of node binds, loosest first. An operand whose
// Precedence() is below the minimum that its parent asks for is bracketed.
enum PrecedenceLevel
{
    PrecStatement = 0,  // assignment and definition
    PrecOr,
    PrecXor,
    PrecAnd,
    PrecSum,      // + -
    PrecProduct,  // * / // %
    PrecPower,
    PrecNegate,
    PrecAtom,     // numbers, names and function calls
    PrecAboveAll  // a minimum that no node reaches: brackets whatever it is asked of
};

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
    CExpr() : m_vSize(1.0f, 1.0f), m_fAxis(0.0f) {}
    virtual ~CExpr() {}

    // Nodes come from the node pool (expr/NodePool.h); the virtual destructor
    // hands operator delete the size of the node's own class.
    static void* operator new(std::size_t iBytes) { return AllocateNode(iBytes); }
    static void operator delete(void* p, std::size_t iBytes) { FreeNode(p, iBytes); }

    virtual CValue Evaluate() const = 0;
    virtual CValue EvaluateWith(const std::string& sName, CValue value) const = 0;
    virtual CExpr* Simplify() const = 0;
    virtual CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const = 0;
    // Calls the visitor's Visit for the node's kind: every walk that must tell
    // the kinds apart goes through here, so a new kind cannot slip past one.
    virtual void Accept(CExprVisitor& visitor) const = 0;
    virtual bool IsNumber() const { return false; }
    // The node itself when it is a number leaf (not a named number), else null.
    virtual const CNumber* AsNumberLeaf() const { return nullptr; }
    // The one-line text form, in the syntax the parser reads back.
    virtual std::string ToString() const;
    // Appends the text form to sText: the nodes of a tree write into one
    // string, rather than each into a string of its own that is then copied.
    virtual void AppendText(std::string& sText) const = 0;
    virtual void Layout(CDraw* pDraw) = 0;
    virtual int Precedence() const = 0;
    // Text in parentheses when Precedence() is below iMinPrec.
    std::string ToStringParen(const std::string& sText, int iMinPrec) const;
    // Size of the node, widened by "()" when Precedence() is below iMinPrec.
    Vector2d LayoutParen(CDraw* pDraw, int iMinPrec);
    // Draws the node at vPos, in parentheses when Precedence() is below iMinPrec.
    void DrawParen(CDraw* pDraw, const Vector2d& vPos, int iMinPrec);
    Vector2d GetSize() const { return m_vSize; }
    // How far below the node's top its axis runs: operands beside each other line up on it.
    float GetAxis() const { return m_fAxis; }
    virtual void Draw(CDraw* pDraw, const Vector2d& vPos) = 0;
    virtual CExpr* Clone() const = 0;

protected:
    // As last laid out. The axis is a height alone, which leaves room behind
    // it for a small member of the node's own class (a number's value).
    Vector2d m_vSize;
    float m_fAxis;
};

class CNumber;
class CNumberVar;
class CVar;
class CBinaryExpr;
class CNegateExpr;
class CFunctionExpr;
class CCallExpr;
class CAssignExpr;
class CFunctionDefinitionExpr;

// One Visit for each kind of node; the node picks its own through Accept.
class CExprVisitor
{
public:
    virtual ~CExprVisitor() {}

    virtual void Visit(const CNumber& number) = 0;
    virtual void Visit(const CNumberVar& named) = 0;
    virtual void Visit(const CVar& parameter) = 0;
    virtual void Visit(const CBinaryExpr& binary) = 0;  // every operator with two operands
    virtual void Visit(const CNegateExpr& negation) = 0;
    virtual void Visit(const CFunctionExpr& function) = 0;  // the built-in functions
    virtual void Visit(const CCallExpr& call) = 0;
    virtual void Visit(const CAssignExpr& assignment) = 0;
    virtual void Visit(const CFunctionDefinitionExpr& definition) = 0;
};

// The subtrees that pExpr owns, in order: the operands, what an assignment or
// definition holds, a call's argument and then its copy of the definition.
std::vector<const CExpr*> ChildrenOf(const CExpr* pExpr);
