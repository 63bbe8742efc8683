/*
 * Keeps named values and functions in hash tables that own their nodes. Lookups lend out raw
 * pointers, which dangle once another node is stored under the same name. Storing turns down a
 * constant's name before it takes the node over. DefineFunction updates the running node total but
 * does not test it against the limit, so HasRoomFor has to be asked first.
 */
#include "language/SymbolTable.h"

const char* const g_pszLastAnswer = "ans";

namespace
{
typedef std::unordered_map<std::string, std::unique_ptr<CExpr>> NodeTable;

CExpr* Lookup(const NodeTable& table, const std::string& sName)
{
    auto it = table.find(sName);
    return it == table.end() ? nullptr : it->second.get();
}

// Stores pNode under sName, destroying what the name held before.
template <class TNode>
void Store(std::unique_ptr<TNode>& pSlot, TNode* pNode)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the node and keep the
    // dead address.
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
    // The last answer lives outside the table, so a user's variable of that name hides it without
    // overwriting it.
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
    auto it = m_Functions.find(sName);
    return it == m_Functions.end() ? nullptr : it->second.m_pDef.get();
}

long long CSymbolTable::StoredNodes(const std::string& sName) const
{
    auto it = m_Functions.find(sName);
    return it == m_Functions.end() ? 0 : it->second.m_llNodes;
}

bool CSymbolTable::SetVariable(const std::string& sName, CNumberVar* pVar)
{
    if (m_Constants.count(sName))
        return false;
    Store<CExpr>(m_Variables[sName], pVar);
    return true;
}

bool CSymbolTable::DefineFunction(CFunctionDefinitionExpr* pDef)
{
    if (m_Constants.count(pDef->m_sName))
        return false;
    StoredFunction& stored = m_Functions[pDef->m_sName];
    const long long llNodes = NodesOf(pDef);
    // Must run before m_llNodes is overwritten: with a total of 100, replacing 30 nodes by 50
    // gives 120. A new name's slot starts at 0.
    m_llFunctionNodes += llNodes - stored.m_llNodes;
    Store(stored.m_pDef, pDef);
    stored.m_llNodes = llNodes;
    return true;
}

bool CSymbolTable::HasRoomFor(const CFunctionDefinitionExpr& def) const
{
    // The function being replaced is taken off first, so redefining a name counts only the
    // difference.
    return m_llFunctionNodes - StoredNodes(def.m_sName) + NodesOf(&def) <= g_llMaxFunctionNodes;
}
