/*
 * Puts number nodes through cloning, simplifying, substitution and evaluation, and compares what
 * comes out with the value put in, infinities, negative zero and NaN included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/Number.h"

namespace
{

// A number hands on its value and its notation through every operation that
// copies it, and each copy is a node of its own.
TEST(Number, KeepsValueAndNotationThroughCopies)
{
    const CValue values[] = {
        CValue(16.0L, Hexadecimal),
        CValue(5.0L, Binary),
        CValue(std::numeric_limits<long double>::infinity()),
        CValue(-std::numeric_limits<long double>::infinity()),
        CValue(-0.0L),
    };
    CNumber replacement(CValue(1.0L));
    for (const CValue& value : values) {
        SCOPED_TRACE(value.GetValue());
        CNumber* pSource = new CNumber(value);
        // A number holds no name, so neither the replacement 1 nor the 9 given for x below may
        // show up.
        CExpr* copies[] = {pSource->Clone(), pSource->Simplify(), pSource->Substitute("x", &replacement)};
        const CValue results[] = {pSource->Evaluate(), pSource->EvaluateWith("x", CValue(9.0L))};
        // With the source gone before the checks, a call that had handed back the source itself
        // would leave a freed node here, deleted again below.
        delete pSource;
        for (const CValue& result : results) {
            EXPECT_EQ(result.GetNotation(), value.GetNotation());
            // -0.0 compares equal to 0.0, so only the sign bit shows a lost minus.
            EXPECT_EQ(std::signbit(result.GetValue()), std::signbit(value.GetValue()));
            EXPECT_EQ(result.GetValue(), value.GetValue());
        }
        for (CExpr* pCopy : copies) {
            ASSERT_NE(dynamic_cast<CNumber*>(pCopy), nullptr);
            EXPECT_TRUE(pCopy->IsNumber());
            EXPECT_EQ(pCopy->AsNumberLeaf()->GetValue().GetValue(), value.GetValue());
            EXPECT_EQ(pCopy->Evaluate().GetNotation(), value.GetNotation());
            delete pCopy;
        }
    }
}

// NaN is unequal even to itself, so the equality checks above would fail on it.
TEST(Number, NaNStaysNaN)
{
    CNumber number(CValue(std::numeric_limits<long double>::quiet_NaN()));
    CExpr* pSimple = number.Simplify();
    EXPECT_TRUE(std::isnan(pSimple->Evaluate().GetValue()));
    EXPECT_TRUE(std::isnan(number.EvaluateWith("x", CValue(1.0L)).GetValue()));
    delete pSimple;
}

} // namespace
