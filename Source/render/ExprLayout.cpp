// Placeholder layout; replaced by the real implementation.
#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"
#include "render/Draw.h"

Vector2d CExpr::LayoutParen(CDraw*, int) { return m_vSize; }
void CExpr::DrawParen(CDraw* pDraw, const Vector2d& vPos, int) { Draw(pDraw, vPos); }

#define STUB(Class) \
    void Class::Layout(CDraw*) {} \
    void Class::Draw(CDraw*, const Vector2d&) {}
STUB(CNumber) STUB(CVar) STUB(CNumberVar) STUB(CAssignExpr) STUB(CFunctionDefinitionExpr)
STUB(CNegateExpr) STUB(CFunctionExpr) STUB(CSqrtExpr) STUB(CHorizontalBinaryExpr)
STUB(CDivExpr) STUB(CPowerExpr)
#undef STUB
#define STUB(Class) \
    Vector2d Class::LayoutOperator(CDraw*) { return Vector2d(); } \
    void Class::DrawOperator(CDraw*, const Vector2d&) {}
STUB(CAddExpr) STUB(CSubExpr) STUB(CMulExpr) STUB(CDivFloorExpr) STUB(CModExpr)
STUB(CAndExpr) STUB(COrExpr) STUB(CXorExpr)
