#pragma once

#include <string>
#include <unordered_map>

#include "render/Draw.h"

// Text extents measured once per text and font size. The toolkit's measuring
// is the dearest part of laying out a line, and the same digits, names and
// signs come back on every line; a font of a given size always measures a
// text the same way.
class CExtentCache
{
public:
    // The extent of the text at the font size, or null when not yet measured.
    const Vector2d* Find(int iFontSize, const char* pszText) const;
    void Store(int iFontSize, const char* pszText, const Vector2d& vExtent);
    void Clear() { m_Extents.clear(); }
    size_t GetSize() const { return m_Extents.size(); }

private:
    std::string Key(int iFontSize, const char* pszText) const;

    std::unordered_map<std::string, Vector2d> m_Extents;
};

// A drawing surface that passes every call to another one and answers
// GetTextExtent from the cache where it can.
class CCachedExtentDraw : public CDraw
{
public:
    CCachedExtentDraw(CDraw* pDraw, CExtentCache* pCache) : m_pDraw(pDraw), m_pCache(pCache) {}

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override
    {
        m_pDraw->DrawRectangle(fX, fY, fWidth, fHeight);
    }
    void DrawCircle(float fCx, float fCy, float fRadius) override { m_pDraw->DrawCircle(fCx, fCy, fRadius); }
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override
    {
        m_pDraw->DrawRectangleOutline(fX, fY, fWidth, fHeight);
    }
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        m_pDraw->DrawLine(fX1, fY1, fX2, fY2, iWidth);
    }
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        m_pDraw->DrawLineFlat(fX1, fY1, fX2, fY2, iWidth);
    }
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        m_pDraw->DrawLineRound(fX1, fY1, fX2, fY2, iWidth);
    }
    Vector2d GetTextExtent(const char* pszText) override;
    void DrawText(const char* pszText, float fX, float fY) override { m_pDraw->DrawText(pszText, fX, fY); }
    bool GetTextInk(const char* pszText, float fY, float* pfTop, float* pfBottom) override
    {
        return m_pDraw->GetTextInk(pszText, fY, pfTop, pfBottom);
    }
    void SetFontSize(int iPoints) override { m_pDraw->SetFontSize(iPoints); }
    int GetFontSize() override { return m_pDraw->GetFontSize(); }
    void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        m_pDraw->SetPenColour(r, g, b, a);
    }
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        m_pDraw->SetFillColour(r, g, b, a);
    }
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override
    {
        m_pDraw->SetClippingRegion(fX, fY, fWidth, fHeight);
    }
    void ResetClippingRegion() override { m_pDraw->ResetClippingRegion(); }
    void UseDefaultColours() override { m_pDraw->UseDefaultColours(); }
    void UseSelectedColours() override { m_pDraw->UseSelectedColours(); }
    void UseSelectionBackground() override { m_pDraw->UseSelectionBackground(); }
    void UseInvalidColours() override { m_pDraw->UseInvalidColours(); }

private:
    CDraw* m_pDraw;          // not owned
    CExtentCache* m_pCache;  // not owned
};
