#include "render/ExtentCache.h"

namespace {

// Past this many texts the cache starts afresh, so that a long session of
// distinct results cannot make it grow without bound.
const size_t g_iMaxTexts = 100000;

}  // namespace

std::string CExtentCache::Key(int iFontSize, const char* pszText) const
{
    std::string sKey = std::to_string(iFontSize);
    sKey += ':';
    sKey += pszText;
    return sKey;
}

const Vector2d* CExtentCache::Find(int iFontSize, const char* pszText) const
{
    auto it = m_Extents.find(Key(iFontSize, pszText));
    return it == m_Extents.end() ? nullptr : &it->second;
}

void CExtentCache::Store(int iFontSize, const char* pszText, const Vector2d& vExtent)
{
    if (m_Extents.size() >= g_iMaxTexts)
        m_Extents.clear();
    m_Extents[Key(iFontSize, pszText)] = vExtent;
}

Vector2d CCachedExtentDraw::GetTextExtent(const char* pszText)
{
    const int iFontSize = m_pDraw->GetFontSize();
    if (const Vector2d* pExtent = m_pCache->Find(iFontSize, pszText))
        return *pExtent;
    const Vector2d vExtent = m_pDraw->GetTextExtent(pszText);
    m_pCache->Store(iFontSize, pszText, vExtent);
    return vExtent;
}
