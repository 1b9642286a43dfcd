// The Extended type as the program sees it, in whichever form this build has it.
#include "support/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Constant expressions: the plane view's start-up values are computed at compile time.
constexpr double DX = double(Extended(5.333333333) / Extended(640.0));
static_assert(DX == 0.0083333333328125);
static_assert(Extended(int16_t(-3)) * 0.5 < Extended(-1.0));

TEST(Extended, ProductsKeepSixtyFourBitsUntilRounded) {
  // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60: a double would lose the last term, 64 bits keep it.
  const double x = 1.0 + std::ldexp(1.0, -30);
  EXPECT_EQ(double(Extended(x) * x - 1.0), std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
  EXPECT_EQ(double(Extended(1.0) + std::ldexp(1.0, -60)), 1.0);
  EXPECT_TRUE(Extended(1.0) + std::ldexp(1.0, -60) != Extended(1.0));
  EXPECT_TRUE(Extended(1.0) + std::ldexp(1.0, -64) == Extended(1.0));  // a tie, to even
}

TEST(Extended, TruncationIsTowardZeroWithTheIntegerIndefinite) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Extended value;
    int32_t int32;
    int64_t int64;
  } cases[] = {
      {-0.5, 0, 0},
      {-1.5, -1, -1},
      {2147483647.75, INT32_MAX, INT32_MAX},
      {-2147483648.75, INT32_MIN, INT32_MIN},
      {2147483648.0, INT32_MIN, 2147483648},
      {Extended(INT64_MAX), INT32_MIN, INT64_MAX},
      {9223372036854775808.0, INT32_MIN, INT64_MIN},
      {inf, INT32_MIN, INT64_MIN},
      {inf - inf, INT32_MIN, INT64_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.TruncateToInt32(), c.int32) << double(c.value);
    EXPECT_EQ(c.value.TruncateToInt64(), c.int64) << double(c.value);
  }
}

TEST(Extended, ZerosOfBothSignsAreEqualAndNaNIsUnordered) {
  const Extended nan = Extended(std::numeric_limits<double>::infinity()) * 0.0;
  EXPECT_TRUE(Extended(0.0) == Extended(-0.0));
  EXPECT_TRUE(std::signbit(double(Extended(-0.0) * 1.0)));
  EXPECT_FALSE(std::signbit(double(Extended(1.0) - 1.0)));
  EXPECT_FALSE(nan == nan || nan < 1.0 || nan >= 1.0);
  EXPECT_TRUE(std::isnan(double(nan)));
}

}  // namespace
