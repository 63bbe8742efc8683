/*
 * Lists a node's direct subexpressions without a type test: Accept calls the overload for the
 * node's class, which fills the list that ChildrenOf returns. The pointers are borrowed, so they
 * must not be deleted or outlive the tree.
 */
#include "expr/Expr.h"

#include "expr/BinaryExpr.h"
#include "expr/NegateExpr.h"
#include "expr/Number.h"
#include "language/NameExpr.h"

namespace
{
class CChildList : public CExprVisitor
{
public:
    // Leaves add nothing, so their list stays empty.
    void Visit(const CNumber&) override {}
    void Visit(const CNumberVar&) override {}
    void Visit(const CVar&) override {}
    // Serves every binary operator, as CBinaryExpr itself implements Accept; the left operand
    // comes first.
    void Visit(const CBinaryExpr& binary) override { m_Children = {binary.m_pLeft, binary.m_pRight}; }
    void Visit(const CNegateExpr& negation) override { m_Children = {negation.m_pArg}; }
    void Visit(const CFunctionExpr& function) override { m_Children = {function.m_pArg}; }
    void Visit(const CCallExpr& call) override { m_Children = {call.m_pArg, call.m_pDef}; }
    void Visit(const CAssignExpr& assignment) override { m_Children = {assignment.m_pExpr}; }
    void Visit(const CFunctionDefinitionExpr& definition) override { m_Children = {definition.m_pBody}; }

    std::vector<const CExpr*> m_Children;
};
} // namespace

std::vector<const CExpr*> ChildrenOf(const CExpr* pExpr)
{
    CChildList list;
    pExpr->Accept(list);
    return list.m_Children;
}
