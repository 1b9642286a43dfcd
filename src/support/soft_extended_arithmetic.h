// The four operations of the software x87 extended format, each exact and then rounded once.
// The common path (two finite non-zero operands) is a few integer operations on the
// significands; zeros, infinities and NaNs go aside to the special cases.
#pragma once

#include "support/soft_extended.h"

namespace soft_extended_detail {

constexpr SoftExtended Quieted(SoftExtended x) { return SoftExtended{x.significand | QUIET_BIT, x.signExponent}; }
constexpr bool IsSignalling(SoftExtended x) { return (x.significand & QUIET_BIT) == 0; }

// The NaN that an operation with a NaN operand gives, as the x87 chooses it: a quiet NaN over
// a signalling one, else the larger significand (the positive one when they are equal), made
// quiet.
constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) return Quieted(a);
  if (!IsNaN(a)) return Quieted(b);
  if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
  if (a.significand != b.significand) return Quieted(b.significand > a.significand ? b : a);
  return Quieted(Negative(a) ? b : a);
}

// a + b where either operand is a zero, an infinity or a NaN.
constexpr SoftExtended AddSpecial(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInfinite(a)) return IsInfinite(b) && Negative(a) != Negative(b) ? Indefinite() : a;
  if (IsInfinite(b)) return b;
  // At least one zero: x + 0 is x, and two zeros give −0 only when both are.
  if (IsZero(a) && IsZero(b)) return Zero(Negative(a) && Negative(b));
  return IsZero(a) ? b : a;
}

constexpr SoftExtended Add(SoftExtended a, SoftExtended b) {
  if (IsSpecial(a) || IsSpecial(b)) [[unlikely]] return AddSpecial(a, b);
  Unpacked big = Unpack(a), small = Unpack(b);
  if (big.exponent < small.exponent ||
      (big.exponent == small.exponent && big.significand < small.significand)) {
    const Unpacked t = big;
    big = small;
    small = t;
  }
  // Both significands placed with their top bit at 126: a carry has room above, and the
  // smaller one keeps 63 bits more than the result before its shifted-out bits turn sticky.
  const u128 larger = u128(big.significand) << 63;
  const u128 smaller = ShiftRightSticky(u128(small.significand) << 63, big.exponent - small.exponent);
  u128 sum;
  if (big.negative == small.negative) {
    sum = larger + smaller;
  } else {
    sum = larger - smaller;
    if (sum == 0) return Zero(false);  // x − x is +0 when rounding to nearest
  }
  const int shift = CountLeadingZeros(sum);
  return RoundAndPack(big.negative, big.exponent + 1 - shift, sum << shift);
}

// The sign of a NaN is its own: subtracting one passes it on unchanged.
constexpr SoftExtended Subtract(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) b.signExponent ^= SIGN_BIT;
  return Add(a, b);
}

constexpr SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = Negative(a) != Negative(b);
  if (IsInfinite(a) || IsInfinite(b)) {
    return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(negative);
  }
  return Zero(negative);
}

constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
  if (IsSpecial(a) || IsSpecial(b)) [[unlikely]] return MultiplySpecial(a, b);
  const Unpacked x = Unpack(a), y = Unpack(b);
  u128 product = u128(x.significand) * y.significand;  // in [2^126, 2^128)
  int32_t exponent = x.exponent + y.exponent - BIAS + 1;
  if ((product >> 127) == 0) {
    product <<= 1;
    --exponent;
  }
  return RoundAndPack(x.negative != y.negative, exponent, product);
}

constexpr SoftExtended DivideSpecial(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = Negative(a) != Negative(b);
  if (IsInfinite(a)) return IsInfinite(b) ? Indefinite() : Infinity(negative);
  if (IsInfinite(b)) return Zero(negative);
  if (IsZero(a)) return IsZero(b) ? Indefinite() : Zero(negative);
  return Infinity(negative);  // a finite non-zero value divided by zero
}

constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
  if (IsSpecial(a) || IsSpecial(b)) [[unlikely]] return DivideSpecial(a, b);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // The quotient of the significands, 2^64 × x / y, lies in (2^63, 2^65); with fewer than 65
  // bits one more comes from the remainder, so that a rounding bit lies below the 64 kept.
  const u128 numerator = u128(x.significand) << 64;
  u128 quotient = numerator / y.significand;
  u128 remainder = numerator - quotient * y.significand;
  int32_t exponent = x.exponent - y.exponent + BIAS;
  if ((quotient >> 64) == 0) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= y.significand) {
      remainder -= y.significand;
      quotient |= 1;
    }
    --exponent;
  }
  return RoundAndPack(x.negative != y.negative, exponent, quotient << 63 | (remainder != 0 ? 1 : 0));
}

}  // namespace soft_extended_detail

constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return soft_extended_detail::Add(a, b); }
constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return soft_extended_detail::Subtract(a, b); }
constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return soft_extended_detail::Multiply(a, b); }
constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return soft_extended_detail::Divide(a, b); }
