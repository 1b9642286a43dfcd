// The operands the software extended format is held to a reference on: for each operation a
// table of families (every pair of edge values, random bit patterns, widened doubles, ties at
// the rounding bit and carries out of the significand, cancellation, tiny and huge exponents),
// each drawing from a seeded generator, so that a failure repeats.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/soft_extended_arithmetic.h"

namespace extended_cases {

// splitmix64: fast, and every seed gives a full-period stream.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // In [0, n).
  uint32_t Below(uint32_t n) { return uint32_t((Next() >> 32) * n >> 32); }
};

enum class Operation { Add, Subtract, Multiply, Divide };
const char* Name(Operation operation);
SoftExtended Apply(Operation operation, SoftExtended a, SoftExtended b);

struct Pair {
  SoftExtended a, b;
};

// A family of operand pairs for one operation: `count` pairs from generate(random, index).
struct PairFamily {
  std::string name;
  uint64_t count;
  std::function<Pair(Random&, uint64_t)> generate;
};
// `scale` multiplies the random families' sizes (the edge pairs are always all there).
std::vector<PairFamily> PairFamilies(Operation operation, double scale);

struct ValueFamily {
  std::string name;
  uint64_t count;
  std::function<SoftExtended(Random&, uint64_t)> generate;
};
// Values for rounding to a double and for truncation to an integer.
std::vector<ValueFamily> DoubleRoundingFamilies(double scale);
std::vector<ValueFamily> TruncationFamilies(double scale);
// Double bit patterns and integers to widen.
std::vector<uint64_t> DoubleBitsToWiden(double scale);
std::vector<int64_t> IntegersToWiden(double scale);

// The edge values: zeros, the limits of the denormal and normal ranges, one and its
// neighbours, the largest finite value, infinities and NaNs, each with both signs.
const std::vector<SoftExtended>& EdgeValues();

inline bool SameBits(SoftExtended a, SoftExtended b) {
  return a.significand == b.significand && a.signExponent == b.signExponent;
}
std::string Show(SoftExtended x);

// Counts mismatches and keeps the first few descriptions for the failure message.
struct Mismatches {
  uint64_t checked = 0;
  uint64_t count = 0;
  std::string first;
  void Add(const std::string& description) {
    if (count++ < 5) first += description + "\n";
  }
};

}  // namespace extended_cases
