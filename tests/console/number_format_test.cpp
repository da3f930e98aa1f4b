/*
 * Checks the exact text format_number gives for floats and for 16-bit and 32-bit integers,
 * including the blank or minus in front and the blank behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "console/number_format.h"

TEST(NumberFormat, FloatsInFixedAndScientificForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {5.0f, " 5 "},
        {-3.0f, "-3 "},
        {12.5f, " 12.5 "},
        {0.25f, " .25 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {1e6f, " 1000000 "},
        {1e7f, " 1E+07 "},
        {1e-8f, " 1E-08 "},
        {-0.5f, "-.5 "},
        {55.0f, " 55 "},
        {9999999.0f, " 9999999 "},
        {16777216.0f, " 1.677722E+07 "},
        {123456789.0f, " 1.234568E+08 "},
        {0.001f, " .001 "},
        {1.5e-5f, " .000015 "},
        {1.25e-7f, " 1.25E-07 "},
        {-1e10f, "-1E+10 "},
        {3.4028235e38f, " 3.402823E+38 "},
    };
    // Floats keep at most seven digits. 1.5e-5 fits as .000015, but 1.25e-7 would need nine
    // decimal places and takes an exponent.
    for (const auto& c : cases) {
        EXPECT_EQ(format_number(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, RoundsHalfAwayFromZeroOnTheDecimalExpansion) {
    // 0.125 and 2.5 are exact; 1.0000005 is stored just below its decimal text.
    EXPECT_EQ(format_number(12345.625f), " 12345.63 ");
    // An exact tie moves away from zero; rounding to even would give -12345.62.
    EXPECT_EQ(format_number(-12345.625f), "-12345.63 ");
    // Floats of this size are 1 apart, so the literal is already stored as 10000000.
    EXPECT_EQ(format_number(9999999.5f), " 1E+07 ");
    EXPECT_EQ(format_number(1.0000005f), " 1 ");
}

TEST(NumberFormat, Integers) {
    EXPECT_EQ(format_number(std::int16_t{0}), " 0 ");
    EXPECT_EQ(format_number(std::int16_t{50}), " 50 ");
    EXPECT_EQ(format_number(std::int16_t{-32768}), "-32768 ");
    EXPECT_EQ(format_number(std::int32_t{2147483647}), " 2147483647 ");
    EXPECT_EQ(format_number(std::numeric_limits<std::int32_t>::min()), "-2147483648 ");
    // Integers keep every digit, where the float 1e7 turns to 1E+07.
    EXPECT_EQ(format_number(std::int32_t{10000000}), " 10000000 ");
}
