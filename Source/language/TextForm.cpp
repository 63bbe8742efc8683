// Placeholder text form; replaced by the real implementation.
#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"

std::string CExpr::ToStringParen(const std::string& sText, int iMinPrec) const
{
    return Precedence() < iMinPrec ? "(" + sText + ")" : sText;
}

#define STUB(Class) std::string Class::ToString() const { return std::string(); }
STUB(CNumber) STUB(CVar) STUB(CNumberVar) STUB(CAssignExpr) STUB(CFunctionDefinitionExpr)
STUB(CNegateExpr) STUB(CFunctionExpr)
STUB(CAddExpr) STUB(CSubExpr) STUB(CMulExpr) STUB(CDivExpr) STUB(CDivFloorExpr) STUB(CModExpr)
STUB(CPowerExpr) STUB(CAndExpr) STUB(COrExpr) STUB(CXorExpr)
