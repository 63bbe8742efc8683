#pragma once

#include "expr/Expr.h"

// The abstract drawing surface: float device pixels, x right, y down.
class CDraw
{
public:
    virtual ~CDraw() {}

    virtual void DrawRectangle(float fX, float fY, float fWidth, float fHeight) = 0;
    virtual void DrawCircle(float fCx, float fCy, float fRadius) = 0;
    virtual void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) = 0;
    virtual void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) = 0;
    virtual void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) = 0;
    virtual void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) = 0;
    virtual Vector2d GetTextExtent(const char* pszText) = 0;
    virtual void DrawText(const char* pszText, float fX, float fY) = 0;
    // The rows that DrawText(pszText, fX, fY) may colour in the current font,
    // from *pfTop to *pfBottom; false where the surface cannot tell.
    virtual bool GetTextInk(const char* pszText, float fY, float* pfTop, float* pfBottom)
    {
        (void)pszText, (void)fY, (void)pfTop, (void)pfBottom;
        return false;
    }
    virtual void SetFontSize(int iPoints) = 0;
    virtual int GetFontSize() = 0;
    virtual void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) = 0;
    virtual void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) = 0;
    virtual void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) = 0;
    virtual void ResetClippingRegion() = 0;
    virtual void UseDefaultColours() = 0;
    virtual void UseSelectedColours() = 0;
    virtual void UseSelectionBackground() = 0;
    virtual void UseInvalidColours() = 0;
};
