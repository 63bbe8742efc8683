// View > Group Digits: where the gaps fall in every kind of number, drawn on
// the recording surface at 16 points, where every character is 9 wide and
// "." is 4, so a gap is 0.67 * 4; and that with it off nothing moves.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/Number.h"
#include "language/LineEvaluation.h"
#include "language/NameExpr.h"
#include "language/NumberFormat.h"
#include "language/SymbolTable.h"
#include "render/DigitGroups.h"
#include "render/ExpressionEntry.h"
#include "render/FormulaList.h"
#include "render/RecordingDraw.h"

namespace {

const float g_fGap = 0.67f * 4;

class DigitGroups : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetGroupAllDigits(false);
        SetDisplayMode(ModeDecimal);
    }

    // The number drawn at (100, 50) as its pieces: "|" before a piece that
    // follows a gap, "+" before one drawn right after the last. Checks that
    // each piece lies where the previous one ended (and the gap, if any), and
    // that the layout's width is the sum of the advances.
    std::string Drawn(const CValue& value)
    {
        CNumber number(value);
        CRecordingDraw draw;
        number.Layout(&draw);
        draw.Clear();
        number.Draw(&draw, Vector2d(100.0f, 50.0f));
        std::string sPieces;
        float fX = 100.0f;
        for (const DrawCall& call : draw.Texts()) {
            const bool bGap = call.vArgs[0] > fX + 0.01f;
            if (!sPieces.empty())
                sPieces += bGap ? "|" : "+";
            EXPECT_FLOAT_EQ(call.vArgs[0], fX + (bGap ? g_fGap : 0.0f)) << call.sText;
            EXPECT_FLOAT_EQ(call.vArgs[1], 50.0f);
            sPieces += call.sText;
            fX = call.vArgs[0] + CRecordingDraw::CharRule(call.sText.c_str(), 16).x;
        }
        EXPECT_FLOAT_EQ(number.GetSize().x, fX - 100.0f) << sPieces;
        EXPECT_FLOAT_EQ(number.GetSize().y, 19.0f) << sPieces;
        return sPieces;
    }
};

}  // namespace

// Each number in its mode, as drawn with Group Digits on and off. Off is the
// design: only a decimal integer part of more than four digits has gaps, and
// a number with a point is drawn as its integer part and the rest.
TEST_F(DigitGroups, GapsFallInEveryRunOfDigits)
{
    struct Row { int iMode; CValue value; const char* pszOn; const char* pszOff; };
    const long double ld32Bits = 4294967295.0L;
    const Row rows[] = {
        // decimal integer parts: as designed, and negative ones now too
        {ModeDecimal, CValue(1234), "1234", "1234"},
        {ModeDecimal, CValue(12345), "12|345", "12|345"},
        {ModeDecimal, CValue(1234567890), "1|234|567|890", "1|234|567|890"},
        {ModeDecimal, CValue(-12345), "-12|345", "-12345"},
        {ModeDecimal, CValue(-1234), "-1234", "-1234"},
        // decimal fractions in threes from the point, past four digits
        {ModeDecimal, CValue(12.5L), "12+.5", "12+.5"},
        {ModeDecimal, CValue(1.2345L), "1+.2345", "1+.2345"},
        {ModeDecimal, CValue(3.14159L), "3+.141|59", "3+.14159"},
        {ModeDecimal, CValue(1.0L / 3), "0+.333|333|333|3", "0+.3333333333"},
        {ModeDecimal, CValue(12345.678L), "12|345+.678", "12|345+.678"},
        {ModeDecimal, CValue(-0.0001234567L), "-0+.000|123|456|7", "-0.0001234567"},
        // exponents follow the last group
        {ModeDecimal, CValue(1234567890123.0L), "1+.234|567|89+e+012", "1+.23456789e+012"},
        {ModeDecimal, CValue(1e20L), "1+e+020", "1+e+020"},
        {ModeDecimal, CValue(-1.5e-7L), "-1.5e-007", "-1.5e-007"},   // nothing to group: as designed
        // hexadecimal in fours from the right after 0x, and from the point
        {ModeHexadecimal, CValue(255), "0xff", "0xff"},
        {ModeHexadecimal, CValue(65535), "0xffff", "0xffff"},
        {ModeHexadecimal, CValue(74565), "0x1|2345", "0x12345"},
        {ModeHexadecimal, CValue(ld32Bits), "0xffff|ffff", "0xffffffff"},
        {ModeHexadecimal, CValue(-74565), "-0x1|2345", "-0x12345"},
        {ModeHexadecimal, CValue(0.1L), "0x0+.1999|9999|9999|9a", "0x0.1999999999999a"},
        // binary likewise: 32-bit values in eight groups
        {ModeBinary, CValue(5), "0b101", "0b101"},
        {ModeBinary, CValue(-5), "-0b101", "-0b101"},
        {ModeBinary, CValue(ld32Bits), "0b1111|1111|1111|1111|1111|1111|1111|1111",
         "0b11111111111111111111111111111111"},
        {ModeBinary, CValue(2147483648.0L), "0b1000|0000|0000|0000|0000|0000|0000|0000",
         "0b10000000000000000000000000000000"},
        {ModeBinary, CValue(100.25L), "0b110|0100+.01", "0b1100100.01"},
        {ModeBinary, CValue(0.1L), "0b0+.0001|1001|1001|1001|1001|1001|1001|1001",
         "0b0.00011001100110011001100110011001"},
        // mixed: each number in the notation it was typed in
        {ModeMixed, CValue(74565, Hexadecimal), "0x1|2345", "0x12345"},
        {ModeMixed, CValue(4660, Binary), "0b1|0010|0011|0100", "0b1001000110100"},
        {ModeMixed, CValue(74565), "74|565", "74|565"},
        // texts that are no numbers are drawn whole
        {ModeDecimal, CValue(1.0L / 0.0L), "+infinity", "+infinity"},
        {ModeBinary, CValue(-1.0L / 0.0L), "-infinity", "-infinity"},
        {ModeHexadecimal, CValue(0.0L / 0.0L), "NaN", "NaN"},
    };
    for (const Row& row : rows) {
        SetDisplayMode(row.iMode);
        SCOPED_TRACE(FormatValue(row.value));
        SetGroupAllDigits(true);
        EXPECT_EQ(Drawn(row.value), row.pszOn);
        SetGroupAllDigits(false);
        EXPECT_EQ(Drawn(row.value), row.pszOff);
    }
}

// Off, every call of the drawing is the same as before the option existed:
// the whole recording, measuring included, matches a surface that never
// heard of it. On, only numbers with something to group change.
TEST_F(DigitGroups, OffDrawsCallForCallAsTheDesign)
{
    auto record = [](const char* pszLine) {
        CSymbolTable symbols;
        EnteredLine line = EnterLine(symbols, pszLine);
        CExpressionEntry entry(line.m_pExpression.release(), line.m_pResult.release());
        CRecordingDraw draw;
        entry.Layout(&draw, 300);
        entry.Draw(&draw, Vector2d(5, 100));
        return draw.Dump();
    };
    for (const char* pszLine : {"1/3+0x1f", "x = -12345.678", "sqrt(2)^(1/3)", "2*3"}) {
        SCOPED_TRACE(pszLine);
        for (int iMode : {ModeDecimal, ModeHexadecimal, ModeBinary, ModeMixed}) {
            SetDisplayMode(iMode);
            const std::string sBefore = record(pszLine);
            SetGroupAllDigits(true);
            const std::string sGrouped = record(pszLine);
            SetGroupAllDigits(false);
            EXPECT_EQ(record(pszLine), sBefore);
            if (std::string(pszLine) == "2*3")
                EXPECT_EQ(sGrouped, sBefore);   // nothing to group
            else
                EXPECT_NE(sGrouped, sBefore) << iMode;
        }
    }
}

// A grouped result wider than its line still hugs the right end, its size
// counting the gaps, and runs past the left end; the list lays its lines out
// again when the option changes.
TEST_F(DigitGroups, WideResultsKeepTheRightEndAndTheListFollowsTheOption)
{
    SetDisplayMode(ModeBinary);
    SetGroupAllDigits(true);
    CExpressionEntry entry(new CVar("x"), new CNumber(CValue(4294967295.0L)));
    CRecordingDraw draw;
    entry.Layout(&draw, 200);
    draw.Clear();
    entry.Draw(&draw, Vector2d(5, 100));
    const float fResult = 34 * 9 + 7 * g_fGap;   // "0b" and 32 digits, 7 gaps
    EXPECT_FLOAT_EQ(entry.GetResult()->GetSize().x, fResult);
    EXPECT_NEAR(draw.Text("0b1111").vArgs[0], 5 + 200 - fResult, 1e-3);
    EXPECT_NEAR(draw.Text(" = ").vArgs[0], 5 + 200 - fResult - 27, 1e-3);
    EXPECT_LT(draw.Text("0b1111").vArgs[0], 0.0f);
    // the result's last group ends at the right end
    EXPECT_NEAR(draw.Text("1111", 6).vArgs[0] + 4 * 9, 5 + 200, 1e-3);

    SetDisplayMode(ModeHexadecimal);
    CSymbolTable symbols;
    CFormulaList list;
    EnteredLine line = EnterLine(symbols, "2^40");
    list.SetCurrentEntry(new CExpressionEntry(line.m_pExpression.release(), line.m_pResult.release()));
    auto paintedPieces = [&list]() {
        CRecordingDraw listDraw;
        list.Paint(&listDraw, 600, 100);
        return listDraw.TextSequence();
    };
    SetGroupAllDigits(false);
    EXPECT_EQ(paintedPieces(), "0x10000000000| = |0x28|0x2");
    SetGroupAllDigits(true);
    EXPECT_EQ(paintedPieces(), "0x100|0000|0000| = |0x28|0x2");
    // the text form never has a gap
    EXPECT_EQ(list.ExportText(), "0x2^0x28 = 0x10000000000\n");
}
