#include "orbit/complex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1 + 2^-30: its square needs 60 fraction bits, more than a double holds but not an extended.
const double ONE_PLUS = 1.0 + std::ldexp(1.0, -30);

TEST(Complex, ProductIsFormedInExtendedPrecisionAndRoundedOnce) {
  Complex a(ONE_PLUS, 1.0);
  Complex product = a * a;
  // re = a.re^2 - 1 keeps the 2^-60 term that a double product would have dropped.
  EXPECT_EQ(product.Real(), std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
  double doubleOnly = ONE_PLUS * ONE_PLUS - 1.0;
  EXPECT_NE(product.Real(), doubleOnly);
  EXPECT_EQ(product.Imag(), 2.0 * ONE_PLUS);
}

TEST(Complex, NormStaysExtended) {
  Extended norm = Norm(Complex(ONE_PLUS, 0.0));
  EXPECT_TRUE(norm == Extended(1.0) + std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
  EXPECT_TRUE(Norm(Complex(2.0, 0.0)) == 4.0);
  EXPECT_TRUE(Norm(Complex(0.0, -2.0)) == 4.0);
}

TEST(Complex, SumAndDifferenceArePartwise) {
  Complex a(1.5, -2.25), b(0.25, 4.0);
  EXPECT_EQ((a + b).Real(), 1.75);
  EXPECT_EQ((a + b).Imag(), 1.75);
  EXPECT_EQ((a - b).Real(), 1.25);
  EXPECT_EQ((a - b).Imag(), -6.25);
  // Each part rounds once: 1 + 2^-60 as a double is 1.
  EXPECT_EQ((Complex(1.0, 0.0) + Complex(std::ldexp(1.0, -60), 0.0)).Real(), 1.0);
}

TEST(Complex, EqualityIsExact) {
  double x = 0.1;
  double nextUp = std::nextafter(x, 1.0);
  EXPECT_FALSE(Complex(x, 0.5) == Complex(nextUp, 0.5));
  EXPECT_FALSE(Complex(0.5, x) == Complex(0.5, nextUp));
  EXPECT_TRUE(Complex(x, 0.5) == Complex(x, 0.5));
  EXPECT_TRUE(Complex(0.0, -0.0) == Complex(-0.0, 0.0));
}

}  // namespace
