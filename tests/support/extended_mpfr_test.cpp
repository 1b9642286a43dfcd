// The software extended format against MPFR's model of the x87, on the same operand tables as
// the x87 comparison: the reference on processors without an x87. On x86, where the software
// format also meets the x87 itself, this holds the model to the x87 in turn. NaN operands are
// left to the x87 comparison: MPFR keeps no payloads.
#include <gtest/gtest.h>

#include <cstring>

#include "extended_cases.h"
#include "extended_mpfr.h"

namespace {

using namespace extended_cases;

// Where there is an x87 the model needs only checking: a tenth of the tables will do. Elsewhere
// it is the reference, on the tables in full.
#if defined(__x86_64__)
constexpr double SCALE = 0.1;
#else
constexpr double SCALE = 1.0;
#endif

bool AnyNaN(const Pair& p) {
  return soft_extended_detail::IsNaN(p.a) || soft_extended_detail::IsNaN(p.b);
}

class ExtendedAgainstMpfr : public testing::TestWithParam<Operation> {};

TEST_P(ExtendedAgainstMpfr, EveryFamilyGivesTheSameBits) {
  const Operation operation = GetParam();
  for (const PairFamily& family : PairFamilies(operation, SCALE)) {
    Random r{uint64_t(operation) * 1000 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const Pair p = family.generate(r, i);
      if (AnyNaN(p)) continue;
      const SoftExtended want = extended_mpfr::Apply(operation, p.a, p.b);
      const SoftExtended got = Apply(operation, p.a, p.b);
      if (!SameBits(want, got)) m.Add(Show(p.a) + " " + Show(p.b) + " -> " + Show(got) + ", MPFR " + Show(want));
    }
    EXPECT_EQ(m.count, 0u) << Name(operation) << ", " << family.name << ":\n" << m.first;
  }
}

std::string OperationName(const testing::TestParamInfo<Operation>& info) {
  static const char* const names[] = {"Add", "Subtract", "Multiply", "Divide"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedAgainstMpfr,
                         testing::Values(Operation::Add, Operation::Subtract, Operation::Multiply,
                                         Operation::Divide),
                         OperationName);

TEST(ExtendedAgainstMpfr, ComparisonsOrder) {
  for (const PairFamily& family : PairFamilies(Operation::Subtract, SCALE)) {
    Random r{77 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const Pair p = family.generate(r, i);
      const int want = extended_mpfr::Compare(p.a, p.b);
      const int got = SoftLess(p.a, p.b) ? -1 : SoftLess(p.b, p.a) ? 1 : SoftEqual(p.a, p.b) ? 0 : 2;
      if (want != got) m.Add(Show(p.a) + " " + Show(p.b));
    }
    EXPECT_EQ(m.count, 0u) << family.name << ":\n" << m.first;
  }
}

TEST(ExtendedAgainstMpfr, RoundingToDoubleAndTruncation) {
  for (const auto& families : {DoubleRoundingFamilies(SCALE), TruncationFamilies(SCALE)}) {
    for (const ValueFamily& family : families) {
      Random r{31 + family.name.size()};
      Mismatches m;
      for (uint64_t i = 0; i < family.count; ++i) {
        const SoftExtended x = family.generate(r, i);
        if (soft_extended_detail::IsNaN(x)) continue;
        const double want = extended_mpfr::ToDouble(x), got = SoftToDouble(x);
        if (std::memcmp(&want, &got, sizeof want) != 0 ||
            extended_mpfr::TruncateToInt32(x) != SoftTruncate<int32_t>(x) ||
            extended_mpfr::TruncateToInt64(x) != SoftTruncate<int64_t>(x)) {
          m.Add(Show(x));
        }
      }
      EXPECT_EQ(m.count, 0u) << family.name << ":\n" << m.first;
    }
  }
}

TEST(ExtendedAgainstMpfr, WideningDoublesAndIntegersIsExact) {
  Mismatches m;
  for (uint64_t bits : DoubleBitsToWiden(SCALE)) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (d != d) continue;
    if (!SameBits(extended_mpfr::FromDouble(d), SoftFromDouble(d))) m.Add(std::to_string(bits));
  }
  for (int64_t i : IntegersToWiden(SCALE)) {
    if (!SameBits(extended_mpfr::FromInteger(i), SoftFromInteger(i))) m.Add(std::to_string(i));
  }
  EXPECT_EQ(m.count, 0u) << m.first;
}

}  // namespace
