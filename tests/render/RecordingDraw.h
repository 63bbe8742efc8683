#pragma once

// A drawing surface that measures text from a table and records what is drawn,
// so that layout and drawing can be checked number by number without a display.

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/Draw.h"

// One recorded call: its name, its text (if any), its numeric arguments and the
// font size in force when it was made.
struct DrawCall
{
    std::string sOp;
    std::string sText;
    std::vector<float> vArgs;
    int iFontSize;
};

class CRecordingDraw : public CDraw
{
public:
    CRecordingDraw() : m_iFontSize(16), m_bRecording(true), m_iExtentCalls(0)
    {
        // The sizes of the worked examples; everything else follows CharRule.
        for (const char* psz : {"a", "b", "2", "+"})
            SetExtent(psz, 16, 9, 19);
        SetExtent("3", 12, 7, 14);
        // Narrower than a digit, so that a gap built from the wrong width shows.
        SetExtent(".", 16, 4, 19);
        SetExtent(".", 12, 3, 14);
        // Measured together the parentheses are narrower than apart, as with a kerned font.
        SetExtent("(", 16, 6, 19);
        SetExtent(")", 16, 6, 19);
        SetExtent("()", 16, 11, 19);
    }

    // Fixes the extent of one text at one font size.
    void SetExtent(const std::string& sText, int iSize, float fWidth, float fHeight)
    {
        m_Extents[std::make_pair(sText, iSize)] = Vector2d(fWidth, fHeight);
    }

    // Texts not in the table: every character is round(9/16 of the size) wide and
    // the text round(19/16 of the size) high; the empty text measures (0, 0).
    static Vector2d CharRule(const char* pszText, int iSize)
    {
        size_t n = std::strlen(pszText);
        if (n == 0)
            return Vector2d(0.0f, 0.0f);
        return Vector2d(float(n * ((9 * iSize + 8) / 16)), float((19 * iSize + 8) / 16));
    }

    // Off while benchmarking: measuring and state still work, nothing is stored.
    void SetRecording(bool bRecording) { m_bRecording = bRecording; }
    void Clear() { m_vCalls.clear(); m_iExtentCalls = 0; }

    // The recorded calls with the given name, in order.
    std::vector<DrawCall> Calls(const std::string& sOp) const
    {
        std::vector<DrawCall> v;
        for (const DrawCall& call : m_vCalls)
            if (call.sOp == sOp)
                v.push_back(call);
        return v;
    }
    // The DrawText calls, in order.
    std::vector<DrawCall> Texts() const { return Calls("Text"); }
    // The first DrawText of the given text; fails the test through an empty call when absent.
    DrawCall Text(const std::string& sText, int iNth = 0) const
    {
        for (const DrawCall& call : m_vCalls)
            if (call.sOp == "Text" && call.sText == sText && iNth-- == 0)
                return call;
        return DrawCall{"missing", sText, {-1e9f, -1e9f}, 0};
    }
    // The texts drawn, joined by '|', e.g. "-|(|2|2|)".
    std::string TextSequence() const
    {
        std::string s;
        for (const DrawCall& call : m_vCalls)
            if (call.sOp == "Text")
                s += (s.empty() ? "" : "|") + call.sText;
        return s;
    }
    // Every recorded call as one line of text, for readable failures.
    std::string Dump() const
    {
        std::ostringstream os;
        for (const DrawCall& call : m_vCalls) {
            os << call.sOp << "@" << call.iFontSize;
            if (!call.sText.empty())
                os << " \"" << call.sText << "\"";
            for (float f : call.vArgs)
                os << " " << f;
            os << "\n";
        }
        return os.str();
    }

    void DrawRectangle(float fX, float fY, float fWidth, float fHeight) override
    {
        Record("Rectangle", "", {fX, fY, fWidth, fHeight});
    }
    void DrawCircle(float fCx, float fCy, float fRadius) override
    {
        Record("Circle", "", {fCx, fCy, fRadius});
    }
    void DrawRectangleOutline(float fX, float fY, float fWidth, float fHeight) override
    {
        Record("RectangleOutline", "", {fX, fY, fWidth, fHeight});
    }
    void DrawLine(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        Record("Line", "", {fX1, fY1, fX2, fY2, float(iWidth)});
    }
    void DrawLineFlat(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        Record("LineFlat", "", {fX1, fY1, fX2, fY2, float(iWidth)});
    }
    void DrawLineRound(float fX1, float fY1, float fX2, float fY2, int iWidth) override
    {
        Record("LineRound", "", {fX1, fY1, fX2, fY2, float(iWidth)});
    }
    Vector2d GetTextExtent(const char* pszText) override
    {
        ++m_iExtentCalls;
        auto it = m_Extents.find(std::make_pair(std::string(pszText), m_iFontSize));
        return it != m_Extents.end() ? it->second : CharRule(pszText, m_iFontSize);
    }
    void DrawText(const char* pszText, float fX, float fY) override
    {
        Record("Text", pszText, {fX, fY});
    }
    void SetFontSize(int iPoints) override
    {
        m_iFontSize = iPoints;
        Record("FontSize", "", {float(iPoints)});
    }
    int GetFontSize() override { return m_iFontSize; }
    void SetPenColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        Record("PenColour", "", {float(r), float(g), float(b), float(a)});
    }
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        Record("FillColour", "", {float(r), float(g), float(b), float(a)});
    }
    void SetClippingRegion(float fX, float fY, float fWidth, float fHeight) override
    {
        Record("Clip", "", {fX, fY, fWidth, fHeight});
    }
    void ResetClippingRegion() override { Record("ResetClip", "", {}); }
    void UseDefaultColours() override { Record("Default", "", {}); }
    void UseSelectedColours() override { Record("Selected", "", {}); }
    void UseSelectionBackground() override { Record("SelectionBackground", "", {}); }
    void UseInvalidColours() override { Record("Invalid", "", {}); }

    std::vector<DrawCall> m_vCalls;
    int m_iFontSize;
    bool m_bRecording;
    int m_iExtentCalls;     // every GetTextExtent, counted even when not recording

private:
    void Record(const char* pszOp, const char* pszText, std::vector<float> vArgs)
    {
        if (m_bRecording)
            m_vCalls.push_back(DrawCall{pszOp, pszText, std::move(vArgs), m_iFontSize});
    }

    std::map<std::pair<std::string, int>, Vector2d> m_Extents;
};
