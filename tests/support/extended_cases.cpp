#include "extended_cases.h"

#include <cfloat>
#include <cstdio>

namespace extended_cases {
namespace {

using soft_extended_detail::BIAS;
constexpr int32_t TOP_EXPONENT = 0x7FFE;  // the largest finite exponent field
constexpr uint64_t ONES = ~uint64_t(0);
constexpr uint64_t INTEGER_BIT = uint64_t(1) << 63;

// A finite value with the integer bit as its exponent field needs it: set in normals, clear in
// denormals (field 0).
SoftExtended Value(bool negative, int32_t exponent, uint64_t significand) {
  significand = exponent == 0 ? significand & ~INTEGER_BIT : significand | INTEGER_BIT;
  return SoftExtended{significand, uint16_t((negative ? 0x8000 : 0) | exponent)};
}

// Significands with structure: runs of ones, few bits, many trailing zeros. Their sums and
// products meet the rounding bit exactly (ties) and carry out of the top far more often than
// random bits do.
uint64_t PatternedSignificand(Random& r) {
  const uint32_t low = r.Below(64), length = 1 + r.Below(64);
  switch (r.Below(6)) {
    case 0: return r.Next();
    case 1: return low + length >= 64 ? ONES << low : ((uint64_t(1) << length) - 1) << low;
    case 2: return r.Next() & (ONES << low);                     // trailing zeros
    case 3: return (uint64_t(1) << low) | (r.Next() & 7);        // one bit and a little tail
    case 4: return ONES ^ (r.Next() & ((uint64_t(1) << (low % 12)) - 1));  // just below a carry
    default: return INTEGER_BIT | (uint64_t(1) << low) | (r.Next() >> (57 + low % 7));
  }
}

int32_t ExponentOf(SoftExtended x) { return x.signExponent & 0x7FFF; }

bool RandomSign(Random& r) { return (r.Next() & 1) != 0; }

int32_t Clamp(int32_t exponent, int32_t low, int32_t high) {
  return exponent < low ? low : exponent > high ? high : exponent;
}

// Exponent bands: around one, the smallest (denormals), the largest.
int32_t NearOne(Random& r) { return BIAS - 80 + int32_t(r.Below(161)); }
int32_t Tiny(Random& r) { return int32_t(r.Below(81)); }
int32_t Huge(Random& r) { return TOP_EXPONENT - int32_t(r.Below(81)); }
int32_t AnyBand(Random& r) {
  switch (r.Below(3)) {
    case 0: return Tiny(r);
    case 1: return Huge(r);
    default: return NearOne(r);
  }
}

SoftExtended RandomBits(Random& r) {
  return Value(RandomSign(r), int32_t(r.Below(TOP_EXPONENT + 1)), r.Next());
}
SoftExtended Patterned(Random& r, int32_t exponent) {
  return Value(RandomSign(r), Clamp(exponent, 0, TOP_EXPONENT), PatternedSignificand(r));
}
double RandomDouble(Random& r) {
  uint64_t bits = r.Next();
  if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= uint64_t(1) << 52;  // finite
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
// What the orbit works with: doubles within the escape radius and C's range.
double ProgramDouble(Random& r) { return (double(r.Next() >> 11) * 0x1p-53 - 0.5) * 8.0; }

// The exponent that puts a × b (or a / b) at `target`, for the results at the edges.
int32_t PartnerExponent(Operation operation, int32_t a, int32_t target) {
  return operation == Operation::Divide ? a + BIAS - target : target + BIAS - a;
}

}  // namespace

const char* Name(Operation operation) {
  switch (operation) {
    case Operation::Add: return "+";
    case Operation::Subtract: return "-";
    case Operation::Multiply: return "*";
    case Operation::Divide: return "/";
  }
  return "?";
}

SoftExtended Apply(Operation operation, SoftExtended a, SoftExtended b) {
  switch (operation) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
  }
  return a;
}

const std::vector<SoftExtended>& EdgeValues() {
  static const std::vector<SoftExtended> values = [] {
    std::vector<SoftExtended> v;
    const SoftExtended magnitudes[] = {
        {0, 0},                                    // zero
        {1, 0}, {uint64_t(1) << 62, 0}, {INTEGER_BIT - 1, 0},  // denormals
        {INTEGER_BIT, 1}, {INTEGER_BIT | 1, 1},   // the smallest normals
        {INTEGER_BIT, BIAS}, {INTEGER_BIT | 1, BIAS}, {ONES, BIAS - 1},  // one and neighbours
        {INTEGER_BIT | INTEGER_BIT >> 1, BIAS},    // 1.5
        {INTEGER_BIT, BIAS + 1}, {INTEGER_BIT | INTEGER_BIT >> 1, BIAS + 1},  // 2, 3
        {INTEGER_BIT, BIAS + 2},                   // 4, the escape norm
        {ONES, TOP_EXPONENT}, {INTEGER_BIT, TOP_EXPONENT}, {ONES, TOP_EXPONENT - 1},
        {INTEGER_BIT, 0x7FFF},                     // infinity
        {INTEGER_BIT | uint64_t(1) << 62, 0x7FFF}, // quiet NaN (the indefinite's significand)
        {INTEGER_BIT | uint64_t(1) << 62 | 1, 0x7FFF},
        {0xC123456789ABCDEFu, 0x7FFF},
        {INTEGER_BIT | 1, 0x7FFF},                 // signalling NaNs
        {0x8FEDCBA987654321u, 0x7FFF},
    };
    for (const SoftExtended& m : magnitudes) {
      v.push_back(m);
      v.push_back(SoftExtended{m.significand, uint16_t(m.signExponent | 0x8000)});
    }
    for (double d : {0.1, 5.333333333, 0.0083333333328125, DBL_MAX, DBL_MIN, DBL_TRUE_MIN,
                     DBL_MIN - DBL_TRUE_MIN, 2147483648.0, 9223372036854775808.0}) {
      v.push_back(SoftFromDouble(d));
      v.push_back(SoftFromDouble(-d));
    }
    return v;
  }();
  return values;
}

std::vector<PairFamily> PairFamilies(Operation operation, double scale) {
  const uint64_t n = uint64_t(2000000 * scale);
  const auto& edges = EdgeValues();
  const bool additive = operation == Operation::Add || operation == Operation::Subtract;
  std::vector<PairFamily> families;
  families.push_back({"edge pairs", edges.size() * edges.size(), [&edges](Random&, uint64_t i) {
                        return Pair{edges[i / edges.size()], edges[i % edges.size()]};
                      }});
  families.push_back({"random bits", n, [](Random& r, uint64_t) { return Pair{RandomBits(r), RandomBits(r)}; }});
  families.push_back({"widened doubles", n, [](Random& r, uint64_t) {
                        return Pair{SoftFromDouble(RandomDouble(r)), SoftFromDouble(RandomDouble(r))};
                      }});
  families.push_back({"orbit doubles", n, [](Random& r, uint64_t) {
                        return Pair{SoftFromDouble(ProgramDouble(r)), SoftFromDouble(ProgramDouble(r))};
                      }});
  // Exponents within a few steps: the sums cancel, and the products and quotients land near one.
  families.push_back({"close exponents", n, [](Random& r, uint64_t) {
                        const int32_t e = NearOne(r);
                        const SoftExtended a = Patterned(r, e);
                        SoftExtended b = Patterned(r, e - 3 + int32_t(r.Below(7)));
                        if (r.Below(4) == 0) b = Value(RandomSign(r), ExponentOf(b), a.significand ^ (r.Next() >> r.Below(64)));
                        return Pair{a, b};
                      }});
  // Ties and carries: patterned significands with the exponents up to 70 apart, past where the
  // smaller operand is only a rounding bit and a sticky one.
  families.push_back({"ties and carries", n, [additive](Random& r, uint64_t) {
                        const int32_t e = NearOne(r);
                        const int32_t apart = additive ? int32_t(r.Below(71)) : int32_t(r.Below(9)) - 4;
                        return Pair{Patterned(r, e), Patterned(r, e - apart)};
                      }});
  families.push_back({"tiny and huge", n, [](Random& r, uint64_t) {
                        return Pair{Patterned(r, AnyBand(r)), Patterned(r, AnyBand(r))};
                      }});
  if (!additive) {
    // Results at the denormal range and at overflow.
    families.push_back({"results at the limits", n, [operation](Random& r, uint64_t) {
                          const int32_t target = r.Below(2) == 0 ? int32_t(r.Below(75)) - 70
                                                                 : TOP_EXPONENT - 2 + int32_t(r.Below(5));
                          const int32_t a = int32_t(r.Below(TOP_EXPONENT + 1));
                          return Pair{Patterned(r, a), Patterned(r, PartnerExponent(operation, a, target))};
                        }});
  }
  return families;
}

std::vector<ValueFamily> DoubleRoundingFamilies(double scale) {
  const uint64_t n = uint64_t(2000000 * scale);
  const auto& edges = EdgeValues();
  return {
      {"edge values", edges.size(), [&edges](Random&, uint64_t i) { return edges[i]; }},
      {"random bits", n, [](Random& r, uint64_t) { return RandomBits(r); }},
      {"near one", n, [](Random& r, uint64_t) { return Patterned(r, NearOne(r)); }},
      // Around the double's denormals and its overflow.
      {"double limits", n, [](Random& r, uint64_t) {
         const int32_t e = r.Below(2) == 0 ? BIAS - 1080 + int32_t(r.Below(64)) : BIAS + 1020 + int32_t(r.Below(6));
         return Patterned(r, e);
       }},
  };
}

std::vector<ValueFamily> TruncationFamilies(double scale) {
  const uint64_t n = uint64_t(2000000 * scale);
  const auto& edges = EdgeValues();
  return {
      {"edge values", edges.size(), [&edges](Random&, uint64_t i) { return edges[i]; }},
      {"integer range", n, [](Random& r, uint64_t) { return Patterned(r, BIAS - 2 + int32_t(r.Below(68))); }},
      // Just below, at and past 2^31 and 2^63.
      {"integer limits", n, [](Random& r, uint64_t) {
         const int32_t e = BIAS + (r.Below(2) == 0 ? 30 : 62) + int32_t(r.Below(3));
         const uint64_t s = r.Below(2) == 0 ? ONES - (r.Next() >> 58) : INTEGER_BIT + (r.Next() >> 58);
         return Value(RandomSign(r), e, s);
       }},
  };
}

std::vector<uint64_t> DoubleBitsToWiden(double scale) {
  std::vector<uint64_t> bits = {0, 1, 0x000FFFFFFFFFFFFFu, 0x0010000000000000u, 0x3FF0000000000000u,
                                0x7FEFFFFFFFFFFFFFu, 0x7FF0000000000000u, 0x7FF8000000000000u,
                                0x7FF0000000000001u, 0x7FF4000000000000u, 0x7FFFFFFFFFFFFFFFu};
  for (size_t i = 0, size = bits.size(); i < size; ++i) bits.push_back(bits[i] | uint64_t(1) << 63);
  Random r{11};
  for (uint64_t i = 0; i < uint64_t(2000000 * scale); ++i) {
    const uint64_t b = r.Next();
    bits.push_back(r.Below(4) == 0 ? b >> 12 | (b & uint64_t(1) << 63) : b);  // denormals too
  }
  return bits;
}

std::vector<int64_t> IntegersToWiden(double scale) {
  std::vector<int64_t> values = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1, INT32_MAX, INT32_MIN};
  Random r{12};
  for (uint64_t i = 0; i < uint64_t(2000000 * scale); ++i) values.push_back(int64_t(r.Next()) >> r.Below(64));
  return values;
}

std::string Show(SoftExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(x.signExponent),
                static_cast<unsigned long long>(x.significand));
  return text;
}

}  // namespace extended_cases
