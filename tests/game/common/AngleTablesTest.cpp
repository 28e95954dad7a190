// The sine and arctangent tables against the C library's functions.
#include "game/common/AngleTables.h"

#include <gtest/gtest.h>

#include <cmath>

// Recomputes every entry with the C library, then pins single values by hand. The sine table has
// 4096 steps to a turn with 4096 standing for 1.0, and the cast drops the fraction toward zero.
TEST(VectorHelperTablesTest, SineTableIsTruncatedSine)
{
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 4096; ++i)
    {
        const int expected = static_cast<int>(std::sin(2.0 * pi * i / 4096.0) * 4096.0);
        ASSERT_EQ(expected, TSIN[i]) << "entry " << i;
    }
}

TEST(VectorHelperTablesTest, SineTableLandmarks)
{
    EXPECT_EQ(0, TSIN[0]);
    EXPECT_EQ(4096, TSIN[1024]);
    EXPECT_EQ(0, TSIN[2048]);
    EXPECT_EQ(-4096, TSIN[3072]);
    // Truncation toward zero on both sides of the axis.
    EXPECT_EQ(2896, TSIN[512]);
    EXPECT_EQ(-2896, TSIN[2560]);
}

TEST(VectorHelperTablesTest, AtanTableIsRoundedDownArctangent)
{
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 512; ++i)
    {
        const int expected = static_cast<int>(std::floor(std::atan(i / 512.0) * 2048.0 / (2.0 * pi)));
        ASSERT_EQ(expected, AtanTab[i]) << "entry " << i;
    }
}

TEST(VectorHelperTablesTest, AtanTableKeepsTheDiagonalAt255)
{
    EXPECT_EQ(0, AtanTab[0]);
    EXPECT_EQ(255, AtanTab[511]);
    // The formula gives 256 here, an eighth of 2048, but the table holds 255. That is why the loop
    // above stops at 511.
    EXPECT_EQ(255, AtanTab[512]);
}
