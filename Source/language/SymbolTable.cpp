#include "language/SymbolTable.h"

const char* const g_pszLastAnswer = "ans";

namespace
{
template <class TNode>
TNode* Lookup(const std::map<std::string, std::unique_ptr<TNode>>& table, const std::string& sName)
{
    auto it = table.find(sName);
    return it == table.end() ? nullptr : it->second.get();
}

// Stores pNode under sName, destroying what the name held before.
template <class TNode>
void Store(std::map<std::string, std::unique_ptr<TNode>>& table, const std::string& sName, TNode* pNode)
{
    std::unique_ptr<TNode>& pSlot = table[sName];
    if (pSlot.get() != pNode)
        pSlot.reset(pNode);
}

// The nodes of a stored definition, or 0 for none.
long long NodesOf(const CFunctionDefinitionExpr* pDef)
{
    return pDef ? MeasureSimplify(pDef).m_llNodes : 0;
}
} // namespace

CSymbolTable::CSymbolTable()
{
    // e has only these 13 digits; results such as ln(e) show it
    m_Constants["pi"].reset(new CNumberVar(CValue(3.141592653589793), "pi"));
    m_Constants["e"].reset(new CNumberVar(CValue(2.718281828459), "e"));
}

CExpr* CSymbolTable::FindVariable(const std::string& sName) const
{
    CExpr* pVariable = Lookup(m_Variables, sName);
    if (!pVariable && sName == g_pszLastAnswer)
        return m_pLastAnswer.get();
    return pVariable;
}

void CSymbolTable::SetLastAnswer(const CValue& value)
{
    // every accepted line sets it: the node is made once
    if (m_pLastAnswer)
        m_pLastAnswer->m_Value = value;
    else
        m_pLastAnswer.reset(new CNumberVar(value, g_pszLastAnswer));
}

CExpr* CSymbolTable::FindConstant(const std::string& sName) const { return Lookup(m_Constants, sName); }

CFunctionDefinitionExpr* CSymbolTable::FindFunction(const std::string& sName) const
{
    return Lookup(m_Functions, sName);
}

bool CSymbolTable::SetVariable(const std::string& sName, CNumberVar* pVar)
{
    if (m_Constants.count(sName))
        return false;
    Store<CExpr>(m_Variables, sName, pVar);
    return true;
}

bool CSymbolTable::DefineFunction(CFunctionDefinitionExpr* pDef)
{
    if (m_Constants.count(pDef->m_sName))
        return false;
    m_llFunctionNodes += NodesOf(pDef) - NodesOf(FindFunction(pDef->m_sName));
    Store(m_Functions, pDef->m_sName, pDef);
    return true;
}

bool CSymbolTable::HasRoomFor(const CFunctionDefinitionExpr& def) const
{
    return m_llFunctionNodes - NodesOf(FindFunction(def.m_sName)) + NodesOf(&def) <= g_llMaxFunctionNodes;
}
