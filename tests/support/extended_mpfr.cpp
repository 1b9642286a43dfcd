/*
 * Computes reference results for the software extended format with MPFR. Load turns the operands
 * into 64-bit MPFR numbers, one MPFR operation does the work, and Store or an MPFR conversion
 * gives the result. The registers are a single static set that each call overwrites, so calls must
 * not overlap.
 */
#include "extended_mpfr.h"

#include <stdint.h>  // before mpfr.h, for its intmax_t functions

#include <mpfr.h>

namespace extended_mpfr {
namespace {

using namespace soft_extended_detail;

// x = 0.1b… × 2^e in MPFR's terms: the largest finite extended value is just below 2^16384, the
// smallest denormal 2^-16445 = 0.1b × 2^-16444.
constexpr mpfr_exp_t EMIN = -16444;
constexpr mpfr_exp_t EMAX = 16384;

// The exponent limits are MPFR's own state, set when Get() first constructs the registers, so a
// function must call Get() before it computes.
struct Registers {
  mpfr_t a, b, r;
  Registers() {
    mpfr_set_emin(EMIN);
    mpfr_set_emax(EMAX);
    mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
  }
  ~Registers() { mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr)); }
};
Registers& Get() {
  static Registers registers;
  return registers;
}

void Load(mpfr_t out, SoftExtended x) {
  if (IsNaN(x)) return mpfr_set_nan(out);
  if (IsInfinite(x)) return mpfr_set_inf(out, Negative(x) ? -1 : 1);
  if (IsZero(x)) return mpfr_set_zero(out, Negative(x) ? -1 : 1);
  const Unpacked u = Unpack(x);
  // The significand counts as an integer, hence the 63: 1.0 is 2^63 with exponent BIAS, scaled by
  // 2^-63.
  mpfr_set_uj_2exp(out, u.significand, u.exponent - BIAS - 63, MPFR_RNDN);  // exact
  if (u.negative) mpfr_neg(out, out, MPFR_RNDN);
}

SoftExtended Store(mpfr_t x) {
  // Sign and payload of a NaN are dropped here.
  if (mpfr_nan_p(x)) return Indefinite();
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_inf_p(x)) return Infinity(negative);
  if (mpfr_zero_p(x)) return Zero(negative);
  const mpfr_exp_t e = mpfr_get_exp(x);
  mpfr_t scaled;
  mpfr_init2(scaled, 64);
  mpfr_abs(scaled, x, MPFR_RNDN);
  mpfr_mul_2si(scaled, scaled, 64 - e, MPFR_RNDN);  // into [2^63, 2^64), exact
  const uint64_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  mpfr_clear(scaled);
  // MPFR's fraction lies in [0.5, 1), so 1.0 has e = 1 and gets the field BIAS.
  const int32_t exponent = int32_t(e) + BIAS - 1;
  if (exponent >= 1) return Make(negative, exponent, significand);
  // The smallest denormal has e = -16444, so exponent is -62 and the shift of 63 leaves
  // significand 1.
  return Make(negative, 0, significand >> (1 - exponent));  // exact after subnormalize
}

}  // namespace

SoftExtended Apply(extended_cases::Operation operation, SoftExtended a, SoftExtended b) {
  using extended_cases::Operation;
  Registers& m = Get();
  Load(m.a, a);
  Load(m.b, b);
  int inexact = 0;
  switch (operation) {
    case Operation::Add: inexact = mpfr_add(m.r, m.a, m.b, MPFR_RNDN); break;
    case Operation::Subtract: inexact = mpfr_sub(m.r, m.a, m.b, MPFR_RNDN); break;
    case Operation::Multiply: inexact = mpfr_mul(m.r, m.a, m.b, MPFR_RNDN); break;
    case Operation::Divide: inexact = mpfr_div(m.r, m.a, m.b, MPFR_RNDN); break;
  }
  // Denormals have fewer than 64 bits. The inexact value tells which way the first rounding went,
  // so that rounding again cannot turn a near tie the wrong way.
  mpfr_subnormalize(m.r, inexact, MPFR_RNDN);
  return Store(m.r);
}

int Compare(SoftExtended a, SoftExtended b) {
  Registers& m = Get();
  Load(m.a, a);
  Load(m.b, b);
  // 2 means unordered: at least one operand is a NaN.
  if (mpfr_unordered_p(m.a, m.b)) return 2;
  const int c = mpfr_cmp(m.a, m.b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

double ToDouble(SoftExtended x) {
  Registers& m = Get();
  Load(m.a, x);
  return mpfr_get_d(m.a, MPFR_RNDN);
}

int32_t TruncateToInt32(SoftExtended x) {
  Registers& m = Get();
  Load(m.a, x);
  // The fit is tested after truncation, so 2147483647.5 still gives 2147483647; NaN, infinities
  // and values out of range give INT32_MIN.
  if (!mpfr_number_p(m.a) || !mpfr_fits_sint_p(m.a, MPFR_RNDZ)) return INT32_MIN;
  return int32_t(mpfr_get_si(m.a, MPFR_RNDZ));
}

int64_t TruncateToInt64(SoftExtended x) {
  Registers& m = Get();
  Load(m.a, x);
  if (!mpfr_number_p(m.a) || !mpfr_fits_intmax_p(m.a, MPFR_RNDZ)) return INT64_MIN;
  return int64_t(mpfr_get_sj(m.a, MPFR_RNDZ));
}

SoftExtended FromDouble(double value) {
  Registers& m = Get();
  mpfr_set_d(m.r, value, MPFR_RNDN);
  return Store(m.r);
}

SoftExtended FromInteger(int64_t value) {
  Registers& m = Get();
  mpfr_set_sj(m.r, value, MPFR_RNDN);
  return Store(m.r);
}

}  // namespace extended_mpfr
