#include "formats/ListExport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "formats/LatexWriter.h"
#include "formats/MathmlWriter.h"
#include "render/Draw.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "style/Sizes.h"

namespace {

struct ExtensionRow
{
    const char* pszExtension;
    ExportFormat format;
};
const ExtensionRow g_Extensions[] = {
    {".tex", ExportLatex},
    {".html", ExportHtml},
    {".htm", ExportHtml},
    {".svg", ExportSvg},
    {".png", ExportPng},
};

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A line with both trees, or a heading: the lines an export and a copy take.
bool IsWhole(const CExpressionEntry* pEntry)
{
    return pEntry && ((pEntry->GetExpression() && pEntry->GetResult()) || pEntry->IsHeading());
}

}  // namespace

ExportFormat ExportFormatOf(const std::string& sPath)
{
    // Only the last component counts: a folder called "x.svg" names no format.
    const std::size_t iSlash = sPath.find_last_of('/');
    const std::string sName = Lower(iSlash == std::string::npos ? sPath : sPath.substr(iSlash + 1));
    for (const ExtensionRow& row : g_Extensions) {
        const std::size_t iLength = std::char_traits<char>::length(row.pszExtension);
        // ".svg" alone is a hidden file's name, not an extension
        if (sName.size() > iLength && sName.compare(sName.size() - iLength, iLength, row.pszExtension) == 0)
            return row.format;
    }
    return ExportText;
}

std::vector<const CExpressionEntry*> ExportedEntries(const CFormulaList& list)
{
    std::vector<const CExpressionEntry*> vEntries;
    for (int i = list.GetLineCount(); i >= 1; --i) {
        if (IsWhole(list.GetLine(i)))
            vEntries.push_back(list.GetLine(i));
    }
    return vEntries;
}

std::string ExportDocument(const CFormulaList& list, ExportFormat format)
{
    if (format != ExportLatex && format != ExportHtml)
        return list.ExportText();
    std::vector<TypesetLine> vLines;
    for (const CExpressionEntry* pEntry : ExportedEntries(list))
        vLines.push_back({pEntry->GetExpression(), pEntry->GetResult(), pEntry->GetNote()});
    return format == ExportLatex ? LatexDocument(vLines) : HtmlPage(vLines);
}

const CExpressionEntry* LineToCopy(const CFormulaList& list)
{
    if (!list.HasSelection() && list.IsCurrentInvalid())
        return nullptr;
    const CExpressionEntry* pEntry = list.GetLine(list.HasSelection() ? list.GetSelectedLine() : 1);
    return IsWhole(pEntry) ? pEntry : nullptr;
}

std::string CopiedLatex(const CExpressionEntry& entry)
{
    if (entry.IsHeading())
        return LatexHeading(entry.GetNote());
    return LatexLine(*entry.GetExpression(), *entry.GetResult(), entry.GetNote());
}

std::string CopiedHtml(const CExpressionEntry& entry)
{
    // The charset keeps the operators' signs when the receiver reads the bytes as HTML.
    if (entry.IsHeading())
        return "<meta charset=\"utf-8\">" + MathmlHeading(entry.GetNote());
    return "<meta charset=\"utf-8\">" + MathmlLine(*entry.GetExpression(), *entry.GetResult(), entry.GetNote());
}

CListPicture::CListPicture(std::vector<const CExpressionEntry*> vEntries)
{
    // Laying out and drawing change only the entries' cached geometry and
    // selection marks, which their owner sets again before it draws them.
    for (const CExpressionEntry* pEntry : vEntries)
        m_vEntries.push_back(const_cast<CExpressionEntry*>(pEntry));
}

Vector2d CListPicture::Layout(CDraw* pDraw, int iFontSize)
{
    m_iFontSize = iFontSize;
    pDraw->SetFontSize(iFontSize);
    // The width a line needs uncut: its parts side by side and a pixel to
    // spare, since a line exactly as wide as its parts is drawn cut.
    const float fWide = 1e9f;
    float fNeeded = 1.0f;
    for (CExpressionEntry* pEntry : m_vEntries) {
        pEntry->Layout(pDraw, fWide);
        fNeeded = std::max(fNeeded, std::ceil(pEntry->GetUncutWidth()) + 1.0f);
    }
    m_fLineWidth = fNeeded;
    m_vBottoms.clear();
    float fBottom = g_fLeftMargin;
    for (CExpressionEntry* pEntry : m_vEntries) {
        pEntry->Layout(pDraw, m_fLineWidth);
        fBottom += pEntry->GetSize().y;
        m_vBottoms.push_back(fBottom);
        fBottom += g_fLineGap;
    }
    const float fHeight = m_vEntries.empty() ? 2 * g_fLeftMargin : fBottom - g_fLineGap + g_fLeftMargin;
    return Vector2d(m_fLineWidth + 2 * g_fLeftMargin, std::ceil(fHeight));
}

void CListPicture::Draw(CDraw* pDraw, float fTop, float fBottom)
{
    pDraw->SetFontSize(m_iFontSize);
    pDraw->UseDefaultColours();
    for (std::size_t i = 0; i < m_vEntries.size(); ++i) {
        CExpressionEntry* pEntry = m_vEntries[i];
        const float fLineBottom = m_vBottoms[i];
        if (fLineBottom < fTop || fLineBottom - pEntry->GetSize().y > fBottom)
            continue;
        pEntry->SetExpressionSelected(false);
        pEntry->SetResultSelected(false);
        pEntry->SetInvalid(false);
        pEntry->Draw(pDraw, Vector2d(g_fLeftMargin, fLineBottom));
    }
}
