// The x87 extended format modelled with MPFR: 64-bit precision, round to nearest even, and the
// x87's exponent range with its denormals. The reference where no x87 is at hand. It knows no
// NaN payloads: every NaN it gives is the x87's indefinite, so it is used for operands that
// are not NaNs.
#pragma once

#include <cstdint>

#include "extended_cases.h"

namespace extended_mpfr {

SoftExtended Apply(extended_cases::Operation operation, SoftExtended a, SoftExtended b);
// -1, 0, 1 for less, equal, greater; 2 for unordered.
int Compare(SoftExtended a, SoftExtended b);
double ToDouble(SoftExtended x);
int32_t TruncateToInt32(SoftExtended x);
int64_t TruncateToInt64(SoftExtended x);
SoftExtended FromDouble(double value);
SoftExtended FromInteger(int64_t value);

}  // namespace extended_mpfr
