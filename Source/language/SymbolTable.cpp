#include "language/SymbolTable.h"

namespace
{
CExpr* Lookup(const std::map<std::string, CExpr*>& table, const std::string& sName)
{
    auto it = table.find(sName);
    return it == table.end() ? nullptr : it->second;
}

// Stores pNode under sName, destroying what the name held before.
void Store(std::map<std::string, CExpr*>& table, const std::string& sName, CExpr* pNode)
{
    CExpr*& pSlot = table[sName];
    if (pSlot != pNode)
        delete pSlot;
    pSlot = pNode;
}

void DestroyAll(std::map<std::string, CExpr*>& table)
{
    for (auto& entry : table)
        delete entry.second;
    table.clear();
}
} // namespace

CSymbolTable::CSymbolTable()
{
    // e has only these 13 digits; results such as ln(e) show it
    m_Constants["pi"] = new CNumberVar(CValue(3.141592653589793), "pi");
    m_Constants["e"] = new CNumberVar(CValue(2.718281828459), "e");
}

CSymbolTable::~CSymbolTable()
{
    DestroyAll(m_Variables);
    DestroyAll(m_Constants);
    DestroyAll(m_Functions);
}

CExpr* CSymbolTable::FindVariable(const std::string& sName) const { return Lookup(m_Variables, sName); }

CExpr* CSymbolTable::FindConstant(const std::string& sName) const { return Lookup(m_Constants, sName); }

CFunctionDefinitionExpr* CSymbolTable::FindFunction(const std::string& sName) const
{
    return static_cast<CFunctionDefinitionExpr*>(Lookup(m_Functions, sName));
}

bool CSymbolTable::SetVariable(const std::string& sName, CNumberVar* pVar)
{
    if (m_Constants.count(sName))
        return false;
    Store(m_Variables, sName, pVar);
    return true;
}

bool CSymbolTable::DefineFunction(CFunctionDefinitionExpr* pDef)
{
    if (m_Constants.count(pDef->m_sName))
        return false;
    Store(m_Functions, pDef->m_sName, pDef);
    return true;
}
