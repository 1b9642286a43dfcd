// Extended: the number type of everything computed in the x87 80-bit extended format (64-bit
// significand, round to nearest even). On x86 it is the processor's own long double; elsewhere,
// or when QUORVANE_SOFT_EXTENDED is defined, the software format of soft_extended.h, which
// gives the same bits. It has the operations the program uses and no others: + − × ÷, the
// comparisons, widening from a double or an integer, rounding to a double, and truncation to an
// integer as fisttp makes it. All of them are constexpr.
#pragma once

#include <cstdint>
#include <type_traits>

#if defined(QUORVANE_SOFT_EXTENDED) || !(defined(__x86_64__) || defined(__i386__))
#define QUORVANE_EXTENDED_IS_SOFT 1
#include "support/soft_extended_arithmetic.h"
#else
#define QUORVANE_EXTENDED_IS_SOFT 0
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double on x86 is the x87 80-bit extended format");
#endif

class Extended {
 public:
#if QUORVANE_EXTENDED_IS_SOFT
  using Representation = SoftExtended;
#else
  using Representation = long double;
#endif

  Extended() = default;
  // Widening is exact, as loading a double onto the x87 stack is.
  constexpr Extended(double value) : value_(FromDouble(value)) {}
  template <typename Integer>
    requires std::is_integral_v<Integer>
  constexpr explicit Extended(Integer value) : value_(FromInteger(value)) {}

  // Rounded to nearest even, as storing to a double.
  constexpr explicit operator double() const {
#if QUORVANE_EXTENDED_IS_SOFT
    return SoftToDouble(value_);
#else
    return double(value_);
#endif
  }

  // Toward zero; the integer indefinite (INT32_MIN, INT64_MIN) for a NaN, an infinity or an
  // integer part out of the target's range.
  constexpr int32_t TruncateToInt32() const { return Truncate<int32_t>(2147483648.0); }
  constexpr int64_t TruncateToInt64() const { return Truncate<int64_t>(9223372036854775808.0); }

  constexpr Representation Value() const { return value_; }

  friend constexpr Extended operator+(Extended a, Extended b) { return Extended(a.value_ + b.value_, 0); }
  friend constexpr Extended operator-(Extended a, Extended b) { return Extended(a.value_ - b.value_, 0); }
  friend constexpr Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_, 0); }
  friend constexpr Extended operator/(Extended a, Extended b) { return Extended(a.value_ / b.value_, 0); }

#if QUORVANE_EXTENDED_IS_SOFT
  friend constexpr bool operator==(Extended a, Extended b) { return SoftEqual(a.value_, b.value_); }
  friend constexpr bool operator<(Extended a, Extended b) { return SoftLess(a.value_, b.value_); }
  friend constexpr bool operator>(Extended a, Extended b) { return SoftLess(b.value_, a.value_); }
  friend constexpr bool operator<=(Extended a, Extended b) { return SoftLess(a.value_, b.value_) || SoftEqual(a.value_, b.value_); }
  friend constexpr bool operator>=(Extended a, Extended b) { return SoftLess(b.value_, a.value_) || SoftEqual(a.value_, b.value_); }
#else
  friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
  friend constexpr bool operator<(Extended a, Extended b) { return a.value_ < b.value_; }
  friend constexpr bool operator>(Extended a, Extended b) { return a.value_ > b.value_; }
  friend constexpr bool operator<=(Extended a, Extended b) { return a.value_ <= b.value_; }
  friend constexpr bool operator>=(Extended a, Extended b) { return a.value_ >= b.value_; }
#endif

 private:
  constexpr Extended(Representation value, int) : value_(value) {}

#if QUORVANE_EXTENDED_IS_SOFT
  static constexpr Representation FromDouble(double value) { return SoftFromDouble(value); }
  template <typename Integer>
  static constexpr Representation FromInteger(Integer value) { return SoftFromInteger(value); }
  template <typename Integer>
  constexpr Integer Truncate(double) const { return SoftTruncate<Integer>(value_); }
#else
  static constexpr Representation FromDouble(double value) { return value; }
  template <typename Integer>
  static constexpr Representation FromInteger(Integer value) { return Representation(value); }
  // The conversion is fisttp itself where its result is defined; beyond, fisttp stores the
  // integer indefinite, which is also what a value truncating to the smallest integer gives.
  template <typename Integer>
  constexpr Integer Truncate(double limit) const {
    const long double bound = limit;
    if (value_ > -bound - 1 && value_ < bound) return Integer(value_);
    return Integer(std::numeric_limits<Integer>::min());
  }
#endif

  Representation value_;
};
