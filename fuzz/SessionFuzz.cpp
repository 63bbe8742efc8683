// The lines of the input typed and entered one after another, as in the
// window: each is previewed and entered on one symbol table; then every
// accepted line is written as text and laid out and drawn in each display mode.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MeasuringDraw.h"
#include "language/LineEvaluation.h"
#include "language/NumberFormat.h"
#include "language/Parser.h"
#include "language/SymbolTable.h"
#include "render/DigitGroups.h"
#include "render/ExpressionEntry.h"

namespace
{
// Lays the entry out twice and draws it: the sizes must agree, be numbers,
// and the font size must be left as it was.
void LayOutAndDraw(CExpressionEntry& entry, CMeasuringDraw& draw, int iFontSize)
{
    draw.SetFontSize(iFontSize);
    entry.Layout(&draw, 400.0f);
    const Vector2d vFirst = entry.GetSize();
    FUZZ_CHECK(draw.GetFontSize() == iFontSize);
    FUZZ_CHECK(std::isfinite(vFirst.y) && vFirst.y >= 0.0f);
    entry.Layout(&draw, 400.0f);
    FUZZ_CHECK(entry.GetSize().x == vFirst.x && entry.GetSize().y == vFirst.y);
    entry.Draw(&draw, Vector2d(0.0f, 300.0f));
    FUZZ_CHECK(draw.GetFontSize() == iFontSize);
}

// In decimal mode the text form of a typed line reads back as the same tree,
// unless a number in it is written as a word (an infinity, NaN or a denormal).
void CheckTextForm(CSymbolTable& symbols, const CExpr& expression)
{
    const std::string sText = expression.ToString();
    for (const char* pszWord : {"infinity", "NaN", "denormal"})
        if (sText.find(pszWord) != std::string::npos)
            return;
    CParser parser(&symbols);
    std::unique_ptr<CExpr> pAgain(parser.Parse(sText.c_str()));
    if (!pAgain) {
        std::fprintf(stderr, "text form does not parse: %s\n", sText.c_str());
        FUZZ_CHECK(pAgain);
    }
    FUZZ_CHECK(pAgain->ToString() == sText);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize)
{
    const std::string sInput(reinterpret_cast<const char*>(pData), iSize);
    CSymbolTable symbols;
    CMeasuringDraw draw;
    std::vector<std::unique_ptr<CExpressionEntry>> entries;
    SetDisplayMode(ModeDecimal);

    size_t iStart = 0;
    while (iStart <= sInput.size()) {
        size_t iEnd = sInput.find('\n', iStart);
        if (iEnd == std::string::npos)
            iEnd = sInput.size();
        const std::string sLine = CommasToPoints(sInput.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;

        LineTrees preview = PreviewLine(symbols, sLine);
        FUZZ_CHECK(!preview.m_pExpression == !preview.m_pResult);
        FUZZ_CHECK(!preview.m_bHeading || !preview.m_pExpression);
        if (preview.m_pExpression)
            CheckTextForm(symbols, *preview.m_pExpression);
        if (preview.m_pExpression || preview.m_bHeading) {
            CExpressionEntry entry(preview.m_pExpression.release(), preview.m_pResult.release(), preview.m_sNote);
            LayOutAndDraw(entry, draw, 16);
        }

        EnteredLine line = EnterLine(symbols, sLine);
        FUZZ_CHECK((line.m_iStatus == EntryAccepted) == (line.m_pExpression != nullptr));
        FUZZ_CHECK(!line.m_pExpression == !line.m_pResult);
        FUZZ_CHECK((line.m_iStatus == EntryHeading) == line.m_bHeading);
        if (line.m_iStatus == EntryAccepted || line.m_iStatus == EntryHeading)
            entries.emplace_back(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release(),
                                                      line.m_sNote));
    }

    // the canvas clamps the text size to 4..48
    const int aiFontSizes[] = {16, 4, 48, 11};
    // every mode with and without View > Group Digits
    for (int iPass = 0; iPass < 2 * (ModeMixed + 1); ++iPass) {
        const int iMode = iPass % (ModeMixed + 1);
        SetDisplayMode(iMode);
        SetGroupAllDigits(iPass > ModeMixed);
        for (const std::unique_ptr<CExpressionEntry>& pEntry : entries) {
            const std::string sLine = pEntry->IsHeading() ? ExportHeading(pEntry->GetNote())
                                                          : ExportLine(*pEntry->GetExpression(), *pEntry->GetResult(),
                                                                       pEntry->GetNote());
            FUZZ_CHECK(!sLine.empty() && sLine.back() == '\n');
            LayOutAndDraw(*pEntry, draw, aiFontSizes[iMode]);
        }
    }
    SetGroupAllDigits(false);
    SetDisplayMode(ModeDecimal);
    return 0;
}
