#include "expr/Number.h"

static_assert(sizeof(CNumber) == 32, "a number holds only the bytes of its value that count");

// A number hands on its stored value, notation included, whatever the binding.
CValue CNumber::Evaluate() const { return GetValue(); }
CValue CNumber::EvaluateWith(const std::string&, CValue) const { return GetValue(); }
CExpr* CNumber::Simplify() const { return Clone(); }
CExpr* CNumber::Substitute(const std::string&, const CExpr*) const { return Clone(); }
CExpr* CNumber::Clone() const { return new CNumber(GetValue()); }
