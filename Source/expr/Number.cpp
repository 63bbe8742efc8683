#include "expr/Number.h"

// A number hands on its stored value, notation included, whatever the binding.
CValue CNumber::Evaluate() const { return m_Value; }
CValue CNumber::EvaluateWith(const std::string&, CValue) const { return m_Value; }
CExpr* CNumber::Simplify() const { return Clone(); }
CExpr* CNumber::Substitute(const std::string&, const CExpr*) const { return Clone(); }
CExpr* CNumber::Clone() const { return new CNumber(m_Value); }
