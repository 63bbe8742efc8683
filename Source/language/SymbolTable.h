#pragma once

#include <map>
#include <memory>
#include <string>

#include "language/NameExpr.h"

// Variables, the constants pi and e, and user functions of one run.
class CSymbolTable
{
public:
    CSymbolTable();
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;

    // The stored nodes stay owned by the table.
    CExpr* FindVariable(const std::string& sName) const;
    CExpr* FindConstant(const std::string& sName) const;
    CFunctionDefinitionExpr* FindFunction(const std::string& sName) const;
    // False when the name is a constant's; the caller then keeps the node.
    bool SetVariable(const std::string& sName, CNumberVar* pVar);
    bool DefineFunction(CFunctionDefinitionExpr* pDef);

private:
    std::map<std::string, std::unique_ptr<CExpr>> m_Variables;
    std::map<std::string, std::unique_ptr<CExpr>> m_Constants;
    std::map<std::string, std::unique_ptr<CFunctionDefinitionExpr>> m_Functions;
};
