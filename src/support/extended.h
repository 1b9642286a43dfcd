// Extended: the number type of everything computed in the x87 80-bit extended format (64-bit
// significand, round to nearest even). On x86 it is the processor's own long double; elsewhere,
// or when QUORVANE_SOFT_EXTENDED is defined, the software format of soft_extended.h, which
// gives the same bits. It has the operations the program uses and no others: + − × ÷, the
// comparisons, widening from a double or an integer, rounding to a double, and truncation to an
// integer as fisttp makes it. All of them are constexpr.
#pragma once

#include <cstdint>
#include <type_traits>

#include "support/soft_extended_arithmetic.h"

#if defined(__x86_64__) || defined(__i386__)
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double on x86 is the x87 80-bit extended format");
#endif

// The type over either representation: long double (x86 only) or SoftExtended. Both give the
// same bits; a benchmark or a test can hold one beside the other.
template <typename Representation>
class BasicExtended {
  static constexpr bool SOFT = std::is_same_v<Representation, SoftExtended>;

 public:
  BasicExtended() = default;
  // Widening is exact, as loading a double onto the x87 stack is.
  constexpr BasicExtended(double value) : value_(FromDouble(value)) {}
  template <typename Integer>
    requires std::is_integral_v<Integer>
  constexpr explicit BasicExtended(Integer value) : value_(FromInteger(value)) {}

  // Rounded to nearest even, as storing to a double.
  constexpr explicit operator double() const {
    if constexpr (SOFT) return SoftToDouble(value_);
    else return double(value_);
  }

  // Toward zero; the integer indefinite (INT32_MIN, INT64_MIN) for a NaN, an infinity or an
  // integer part out of the target's range.
  constexpr int32_t TruncateToInt32() const { return Truncate<int32_t>(2147483648.0); }
  constexpr int64_t TruncateToInt64() const { return Truncate<int64_t>(9223372036854775808.0); }

  friend constexpr BasicExtended operator+(BasicExtended a, BasicExtended b) { return Of(a.value_ + b.value_); }
  friend constexpr BasicExtended operator-(BasicExtended a, BasicExtended b) { return Of(a.value_ - b.value_); }
  friend constexpr BasicExtended operator*(BasicExtended a, BasicExtended b) { return Of(a.value_ * b.value_); }
  friend constexpr BasicExtended operator/(BasicExtended a, BasicExtended b) { return Of(a.value_ / b.value_); }

  friend constexpr bool operator==(BasicExtended a, BasicExtended b) {
    if constexpr (SOFT) return SoftEqual(a.value_, b.value_);
    else return a.value_ == b.value_;
  }
  friend constexpr bool operator<(BasicExtended a, BasicExtended b) {
    if constexpr (SOFT) return SoftLess(a.value_, b.value_);
    else return a.value_ < b.value_;
  }
  friend constexpr bool operator>(BasicExtended a, BasicExtended b) { return b < a; }
  friend constexpr bool operator<=(BasicExtended a, BasicExtended b) {
    if constexpr (SOFT) return SoftLess(a.value_, b.value_) || SoftEqual(a.value_, b.value_);
    else return a.value_ <= b.value_;
  }
  friend constexpr bool operator>=(BasicExtended a, BasicExtended b) { return b <= a; }

 private:
  static constexpr BasicExtended Of(Representation value) {
    BasicExtended x;
    x.value_ = value;
    return x;
  }
  static constexpr Representation FromDouble(double value) {
    if constexpr (SOFT) return SoftFromDouble(value);
    else return value;
  }
  template <typename Integer>
  static constexpr Representation FromInteger(Integer value) {
    if constexpr (SOFT) return SoftFromInteger(value);
    else return Representation(value);
  }
  // Natively the conversion is fisttp itself where its result is defined; beyond, fisttp stores
  // the integer indefinite, which is also what a value truncating to the smallest integer gives.
  template <typename Integer>
  constexpr Integer Truncate(double limit) const {
    if constexpr (SOFT) {
      return SoftTruncate<Integer>(value_);
    } else {
      const Representation bound = limit;
      if (value_ > -bound - 1 && value_ < bound) return Integer(value_);
      return Integer(Integer(1) << (sizeof(Integer) * 8 - 1));
    }
  }

  Representation value_;
};

#if defined(QUORVANE_SOFT_EXTENDED) || !(defined(__x86_64__) || defined(__i386__))
#define QUORVANE_EXTENDED_IS_SOFT 1
using Extended = BasicExtended<SoftExtended>;
#else
#define QUORVANE_EXTENDED_IS_SOFT 0
using Extended = BasicExtended<long double>;
#endif
