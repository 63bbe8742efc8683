#include "language/NameExpr.h"

#include <memory>

#include "expr/Number.h"

// The parameter: bound by the call that evaluates the body, 0 outside any binding.
CValue CVar::Evaluate() const { return CValue(0.0L); }

CValue CVar::EvaluateWith(const std::string& sName, CValue value) const
{
    return sName == m_sName ? value : CValue(0.0L);
}

CExpr* CVar::Simplify() const { return Clone(); }

CExpr* CVar::Substitute(const std::string& sName, const CExpr* pReplacement) const
{
    return sName == m_sName ? pReplacement->Clone() : Clone();
}

CExpr* CVar::Clone() const { return new CVar(m_sName); }

// A named number is a value captured when its line was parsed. A binding of the
// same name belongs to some function's parameter, never to it: answering the
// binding would let a variable captured by one function be taken for the
// parameter of another function that calls it.
CValue CNumberVar::Evaluate() const { return m_Value; }
CValue CNumberVar::EvaluateWith(const std::string&, CValue) const { return m_Value; }
CExpr* CNumberVar::Simplify() const { return Clone(); }
CExpr* CNumberVar::Substitute(const std::string&, const CExpr*) const { return Clone(); }
CExpr* CNumberVar::Clone() const { return new CNumberVar(m_Value, m_sName); }

CAssignExpr::~CAssignExpr() { delete m_pExpr; }

CValue CAssignExpr::Evaluate() const { return m_pExpr->Evaluate(); }

CValue CAssignExpr::EvaluateWith(const std::string& sName, CValue value) const
{
    return m_pExpr->EvaluateWith(sName, value);
}

// Only the assigned expression: the name is not part of the value shown.
CExpr* CAssignExpr::Simplify() const { return m_pExpr->Simplify(); }

CExpr* CAssignExpr::Substitute(const std::string& sName, const CExpr* pReplacement) const
{
    return m_pExpr->Substitute(sName, pReplacement);
}

CExpr* CAssignExpr::Clone() const { return new CAssignExpr(m_pExpr->Clone(), m_sName); }

CFunctionDefinitionExpr::~CFunctionDefinitionExpr() { delete m_pBody; }

CValue CFunctionDefinitionExpr::Evaluate() const { return m_pBody->Evaluate(); }

CValue CFunctionDefinitionExpr::EvaluateWith(const std::string& sName, CValue value) const
{
    return m_pBody->EvaluateWith(sName, value);
}

CExpr* CFunctionDefinitionExpr::Simplify() const { return m_pBody->Simplify(); }

CExpr* CFunctionDefinitionExpr::Substitute(const std::string& sName, const CExpr* pReplacement) const
{
    return m_pBody->Substitute(sName, pReplacement);
}

CExpr* CFunctionDefinitionExpr::Clone() const
{
    return new CFunctionDefinitionExpr(m_pBody->Clone(), m_sName, m_sParam);
}

CFunctionDefinitionExpr* CFunctionDefinitionExpr::CopySimplified() const
{
    return new CFunctionDefinitionExpr(m_pBody->Simplify(), m_sName, m_sParam);
}

CCallExpr::CCallExpr(CExpr* pArg, CFunctionDefinitionExpr* pDef)
    : CFunctionExpr(pArg, pDef->m_sName), m_pDef(pDef)
{
}

// The definition goes first; the argument goes with the base class.
CCallExpr::~CCallExpr() { delete m_pDef; }

CValue CCallExpr::Evaluate() const
{
    return m_pDef->EvaluateWith(m_pDef->m_sParam, m_pArg->Evaluate());
}

// The outer binding reaches the argument only; the body sees its own parameter.
CValue CCallExpr::EvaluateWith(const std::string& sName, CValue value) const
{
    return m_pDef->EvaluateWith(m_pDef->m_sParam, m_pArg->EvaluateWith(sName, value));
}

// A number argument folds the call; any other is put in place of the parameter
// in a copy of the body.
CExpr* CCallExpr::Simplify() const
{
    std::unique_ptr<CExpr> pArg(m_pArg->Simplify());
    if (pArg->IsNumber())
        return new CNumber(m_pDef->EvaluateWith(m_pDef->m_sParam, pArg->Evaluate()));
    return m_pDef->m_pBody->Substitute(m_pDef->m_sParam, pArg.get());
}

// Unlike Simplify, a call with an argument that is not a number stays a call.
CExpr* CCallExpr::Substitute(const std::string& sName, const CExpr* pReplacement) const
{
    std::unique_ptr<CExpr> pArg(m_pArg->Substitute(sName, pReplacement));
    if (!pArg->IsNumber())
        return new CCallExpr(pArg.release(), m_pDef->CopySimplified());
    return new CNumber(m_pDef->EvaluateWith(m_pDef->m_sParam, pArg->Evaluate()));
}

CExpr* CCallExpr::Clone() const
{
    CExpr* pArg = m_pArg->Clone();
    return new CCallExpr(pArg, static_cast<CFunctionDefinitionExpr*>(m_pDef->Clone()));
}
