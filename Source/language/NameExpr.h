/*
 * Tree nodes for names, assignments, definitions and calls of user functions. A call evaluates its
 * argument first, then passes that value with the parameter's name down the definition's body
 * through EvaluateWith, until a CVar of that name answers with it. Only one binding travels at a
 * time, and none is stored in a node. Simplify, Substitute and Clone leave the node as it is and
 * return a tree that the caller must delete.
 */
#pragma once

#include "expr/FunctionExpr.h"

// The parameter inside a function body.
class CVar : public CExpr
{
public:
    explicit CVar(const std::string& sName) : m_sName(sName) {}

    CValue Evaluate() const override;
    // Gives the value when the names match and 0 otherwise: with x bound to 5, x gives 5 and y
    // gives 0.
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    // A match returns a clone of pReplacement, so the caller still owns the original and each
    // occurrence gets its own copy.
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

    std::string m_sName;
};

// A named number: a constant or an assigned variable, holding a captured value.
class CNumberVar : public CExpr
{
public:
    CNumberVar(const CValue& value, const std::string& sName) : m_Value(value), m_sName(sName) {}

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    // Lets CCallExpr fold a call on a named number into a plain CNumber; the name is then gone
    // from the simplified tree.
    bool IsNumber() const override { return true; }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecAtom; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

    CValue m_Value;
    std::string m_sName;
};

// name = expression
class CAssignExpr : public CExpr
{
public:
    // Takes ownership of pExpr, which the destructor deletes, so no other tree may hold it.
    CAssignExpr(CExpr* pExpr, const std::string& sName) : m_pExpr(pExpr), m_sName(sName) {}
    ~CAssignExpr() override;

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    // EnterLine looks for an assignment only under this precedence; with another, the value would
    // be shown but no variable stored.
    int Precedence() const override { return PrecStatement; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    CExpr* Clone() const override;

    CExpr* m_pExpr;
    std::string m_sName;
};

// name(param) = body
class CFunctionDefinitionExpr : public CExpr
{
public:
    CFunctionDefinitionExpr(CExpr* pBody, const std::string& sName, const std::string& sParam)
        : m_pBody(pBody), m_sName(sName), m_sParam(sParam) {}
    ~CFunctionDefinitionExpr() override;

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    // Gives the simplified body alone, without name or parameter; CopySimplified keeps them for
    // storing.
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    void AppendText(std::string& sText) const override;
    void Layout(CDraw* pDraw) override;
    int Precedence() const override { return PrecStatement; }
    void Draw(CDraw* pDraw, const Vector2d& vPos) override;
    // Must return a CFunctionDefinitionExpr, as CCallExpr::Clone casts the result statically.
    CExpr* Clone() const override;

    // A new definition with the same names whose body is this body simplified.
    CFunctionDefinitionExpr* CopySimplified() const;

    CExpr* m_pBody;
    std::string m_sName;
    std::string m_sParam;
};

// A call of a user function, holding a private copy of the definition.
class CCallExpr : public CFunctionExpr
{
public:
    // Takes ownership of both; pDef must not be null, since its name is read here for the base
    // class.
    CCallExpr(CExpr* pArg, CFunctionDefinitionExpr* pDef);
    ~CCallExpr() override;

    CValue Evaluate() const override;
    CValue EvaluateWith(const std::string& sName, CValue value) const override;
    // With f(x) = x*x, f(3) folds to 9, while f(y+1) becomes the body with y+1 in both places.
    CExpr* Simplify() const override;
    CExpr* Substitute(const std::string& sName, const CExpr* pReplacement) const override;
    void Accept(CExprVisitor& visitor) const override { visitor.Visit(*this); }
    CExpr* Clone() const override;

    // Owned and cloned with the call, so redefining the function later leaves this tree's result
    // unchanged.
    CFunctionDefinitionExpr* m_pDef;
};
