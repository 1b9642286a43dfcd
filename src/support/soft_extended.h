// The x87 80-bit extended format in integer arithmetic, for processors whose widest floating
// type is not it: a 64-bit significand with an explicit integer bit and a 15-bit exponent,
// rounded to nearest even, with gradual underflow, infinities, signed zeros and NaNs as the x87
// gives them when its exceptions are masked. Everything is constexpr, so constant expressions
// of the program come out as they do on an x87.
//
// This file holds the representation, the final rounding and the conversions; the four
// operations are in soft_extended_arithmetic.h.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

// The x87's memory image: significand first, then sign and biased exponent.
struct SoftExtended {
  uint64_t significand;
  uint16_t signExponent;
};

namespace soft_extended_detail {

using u128 = unsigned __int128;

constexpr int32_t BIAS = 16383;
constexpr int32_t INFINITE_EXPONENT = 0x7FFF;
constexpr uint64_t INTEGER_BIT = uint64_t(1) << 63;
constexpr uint64_t QUIET_BIT = uint64_t(1) << 62;
constexpr uint16_t SIGN_BIT = 0x8000;

constexpr SoftExtended Make(bool negative, int32_t exponent, uint64_t significand) {
  return SoftExtended{significand, uint16_t((negative ? SIGN_BIT : 0) | exponent)};
}
constexpr bool Negative(SoftExtended x) { return (x.signExponent & SIGN_BIT) != 0; }
constexpr int32_t ExponentField(SoftExtended x) { return x.signExponent & 0x7FFF; }
constexpr bool IsNaN(SoftExtended x) {
  return ExponentField(x) == INFINITE_EXPONENT && (x.significand << 1) != 0;
}
constexpr bool IsInfinite(SoftExtended x) {
  return ExponentField(x) == INFINITE_EXPONENT && (x.significand << 1) == 0;
}
constexpr bool IsZero(SoftExtended x) { return ExponentField(x) == 0 && x.significand == 0; }
// Zero, NaN or infinity: the operands the common path leaves to the special cases.
constexpr bool IsSpecial(SoftExtended x) {
  return ExponentField(x) == INFINITE_EXPONENT || (ExponentField(x) == 0 && x.significand == 0);
}

constexpr SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }
constexpr SoftExtended Infinity(bool negative) { return Make(negative, INFINITE_EXPONENT, INTEGER_BIT); }
// What an invalid operation (infinity minus infinity, zero times infinity, 0/0, ∞/∞) gives.
constexpr SoftExtended Indefinite() { return Make(true, INFINITE_EXPONENT, INTEGER_BIT | QUIET_BIT); }

// A finite non-zero value as sign, exponent and a significand with its top bit set; a
// denormal gets an exponent below 1 instead of leading zeros.
struct Unpacked {
  bool negative;
  int32_t exponent;
  uint64_t significand;
};

constexpr Unpacked Unpack(SoftExtended x) {
  int32_t exponent = ExponentField(x);
  uint64_t significand = x.significand;
  if (exponent == 0) {
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent = 1 - shift;
  }
  return Unpacked{Negative(x), exponent, significand};
}

constexpr int CountLeadingZeros(u128 x) {
  const uint64_t high = uint64_t(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(uint64_t(x));
}

// x >> n with every bit shifted out folded into the lowest bit, so rounding still sees it.
constexpr u128 ShiftRightSticky(u128 x, int32_t n) {
  if (n <= 0) return x;
  if (n >= 128) return x != 0 ? 1 : 0;
  const u128 lost = x & ((u128(1) << n) - 1);
  return (x >> n) | (lost != 0 ? 1 : 0);
}

// Rounds the exact value m × 2^(exponent − BIAS − 127), m with bit 127 set, to the format:
// nearest, ties to even, with gradual underflow and overflow to infinity.
constexpr SoftExtended RoundAndPack(bool negative, int32_t exponent, u128 m) {
  if (exponent < 1) [[unlikely]] {
    m = ShiftRightSticky(m, 1 - exponent);
    exponent = 1;
  }
  uint64_t high = uint64_t(m >> 64);
  const uint64_t low = uint64_t(m);
  if (low > INTEGER_BIT || (low == INTEGER_BIT && (high & 1) != 0)) {
    if (++high == 0) {
      high = INTEGER_BIT;
      ++exponent;
    }
  }
  if (exponent >= INFINITE_EXPONENT) [[unlikely]] return Infinity(negative);
  // A denormal (no integer bit) has the exponent field 0; one that rounded up to the integer
  // bit is the smallest normal, field 1.
  if ((high & INTEGER_BIT) == 0) [[unlikely]] exponent = 0;
  return Make(negative, exponent, high);
}

}  // namespace soft_extended_detail

constexpr SoftExtended SoftFromDouble(double value) {
  using namespace soft_extended_detail;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int32_t exponent = int32_t(bits >> 52) & 0x7FF;
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  if (exponent == 0x7FF) {
    // A signalling NaN loads as the quiet one.
    if (fraction != 0) return Make(negative, INFINITE_EXPONENT, INTEGER_BIT | QUIET_BIT | fraction << 11);
    return Infinity(negative);
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(negative);
    // A double denormal is a normal extended value.
    const int shift = std::countl_zero(fraction);
    return Make(negative, BIAS - 1011 - shift, fraction << shift);
  }
  return Make(negative, exponent - 1023 + BIAS, INTEGER_BIT | fraction << 11);
}

template <typename Integer>
constexpr SoftExtended SoftFromInteger(Integer value) {
  static_assert(std::is_integral_v<Integer> && sizeof(Integer) <= 8);
  using namespace soft_extended_detail;
  const bool negative = value < 0;
  uint64_t magnitude = uint64_t(value);
  if (negative) magnitude = 0 - magnitude;
  if (magnitude == 0) return Zero(false);
  const int shift = std::countl_zero(magnitude);
  return Make(negative, BIAS + 63 - shift, magnitude << shift);
}

// Rounded to nearest even as fstp to a double does: double denormals where the value is that
// small, infinity past the largest double, NaNs keeping the top of their payload.
constexpr double SoftToDouble(SoftExtended x) {
  using namespace soft_extended_detail;
  const uint64_t sign = uint64_t(Negative(x)) << 63;
  if (ExponentField(x) == INFINITE_EXPONENT) {
    const uint64_t payload = IsNaN(x) ? (uint64_t(1) << 51) | (x.significand >> 11) : 0;
    return std::bit_cast<double>(sign | uint64_t(0x7FF) << 52 | (payload & ((uint64_t(1) << 52) - 1)));
  }
  if (IsZero(x)) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(x);
  const int32_t exponent = u.exponent - BIAS + 1023;
  if (exponent >= 0x7FF) return std::bit_cast<double>(sign | uint64_t(0x7FF) << 52);
  // 53 bits kept (fewer for a double denormal), the rest rounds.
  const int32_t field = exponent < 1 ? 1 : exponent;
  const u128 shifted = ShiftRightSticky(u128(u.significand) << 64, 11 + (field - exponent));
  uint64_t kept = uint64_t(shifted >> 64);
  const uint64_t rest = uint64_t(shifted);
  if (rest > INTEGER_BIT || (rest == INTEGER_BIT && (kept & 1) != 0)) ++kept;
  // The integer bit (bit 52) adds one to the field: a carry out of the significand moves the
  // exponent up, to infinity past the largest double, and a rounded-up denormal becomes normal.
  return std::bit_cast<double>(sign | ((uint64_t(field - 1) << 52) + kept));
}

// Truncation toward zero as fisttp stores it: a NaN, an infinity or a value whose integer part
// the target cannot hold gives the integer indefinite, the target's smallest value.
template <typename Integer>
constexpr Integer SoftTruncate(SoftExtended x) {
  static_assert(std::is_signed_v<Integer> && sizeof(Integer) <= 8);
  using namespace soft_extended_detail;
  using Unsigned = std::make_unsigned_t<Integer>;
  constexpr Integer INDEFINITE = Integer(Unsigned(1) << (sizeof(Integer) * 8 - 1));
  if (ExponentField(x) == INFINITE_EXPONENT) return INDEFINITE;
  if (IsZero(x)) return 0;
  const Unpacked u = Unpack(x);
  const int32_t power = u.exponent - BIAS;  // the value is in [2^power, 2^(power + 1))
  if (power < 0) return 0;
  if (power >= int32_t(sizeof(Integer) * 8 - 1)) return INDEFINITE;
  const uint64_t magnitude = u.significand >> (63 - power);
  return u.negative ? Integer(0 - Unsigned(magnitude)) : Integer(magnitude);
}

// Comparisons as the x87 makes them: a NaN is unordered (every test false but "not equal"),
// and +0 equals −0.
constexpr bool SoftEqual(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (IsNaN(a) || IsNaN(b)) return false;
  if (IsZero(a) && IsZero(b)) return true;
  return a.significand == b.significand && a.signExponent == b.signExponent;
}

constexpr bool SoftLess(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  if (IsNaN(a) || IsNaN(b)) return false;
  if (IsZero(a) && IsZero(b)) return false;
  const bool aNegative = Negative(a), bNegative = Negative(b);
  if (aNegative != bNegative) return aNegative;
  // Same sign: the magnitudes order as exponent then significand (a denormal's field is 0).
  const u128 aMagnitude = u128(ExponentField(a)) << 64 | a.significand;
  const u128 bMagnitude = u128(ExponentField(b)) << 64 | b.significand;
  return aNegative ? bMagnitude < aMagnitude : aMagnitude < bMagnitude;
}
