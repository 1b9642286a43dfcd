// The software extended format against the x87 itself, bit for bit, on every family of the
// operand tables: tens of millions of operations.
#include <gtest/gtest.h>

#include <cstring>

#include "extended_cases.h"

namespace {

using namespace extended_cases;

long double Native(SoftExtended x) {
  long double v = 0;
  // Ten bytes hold the whole x87 value; the rest of a long double is padding. Copying bytes
  // instead of converting keeps NaN payloads and denormals as they are.
  std::memcpy(&v, &x, 10);
  return v;
}

SoftExtended Soft(long double v) {
  SoftExtended x{};
  std::memcpy(&x, &v, 10);
  return x;
}

// The x87 rounds each result as its control word says, so bit equality relies on 64-bit precision
// and round to nearest being in force.
SoftExtended NativeApply(Operation operation, long double a, long double b) {
  switch (operation) {
    case Operation::Add: return Soft(a + b);
    case Operation::Subtract: return Soft(a - b);
    case Operation::Multiply: return Soft(a * b);
    case Operation::Divide: return Soft(a / b);
  }
  return {};
}

// The instruction itself, not a conversion the compiler might make another way.
int32_t Fisttp32(long double v) {
  int32_t result;
  // FISTTP truncates whatever the rounding mode and pops the stack, hence the "st" clobber for the
  // operand passed in st(0). NaN and values out of range store INT32_MIN.
  asm("fisttpl %0" : "=m"(result) : "t"(v) : "st");
  return result;
}
int64_t Fisttp64(long double v) {
  int64_t result;
  // The 64-bit store has its own range: 2147483648.0 gives INT32_MIN above but 2147483648 here,
  // and only from 2^63 on does it give INT64_MIN.
  asm("fisttpll %0" : "=m"(result) : "t"(v) : "st");
  return result;
}

std::string Operands(SoftExtended a, SoftExtended b) { return Show(a) + " " + Show(b); }

class ExtendedAgainstX87 : public testing::TestWithParam<Operation> {};

TEST_P(ExtendedAgainstX87, EveryFamilyGivesTheSameBits) {
  const Operation operation = GetParam();
  for (const PairFamily& family : PairFamilies(operation, 1.0)) {
    // The seed depends only on the operation and the length of the family's name, so a mismatch
    // comes back on the next run: operation 2 with a 12-letter name gives 2012.
    Random r{uint64_t(operation) * 1000 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const Pair p = family.generate(r, i);
      const SoftExtended want = NativeApply(operation, Native(p.a), Native(p.b));
      // NaN operands are not skipped, so payloads and the choice between two NaNs must match too.
      const SoftExtended got = Apply(operation, p.a, p.b);
      if (!SameBits(want, got)) m.Add(Operands(p.a, p.b) + " -> " + Show(got) + ", x87 " + Show(want));
    }
    EXPECT_EQ(m.count, 0u) << Name(operation) << ", " << family.name << ":\n" << m.first;
  }
}

std::string OperationName(const testing::TestParamInfo<Operation>& info) {
  // Indexed by the enumerator's value, so the order here must follow Operation.
  static const char* const names[] = {"Add", "Subtract", "Multiply", "Divide"};
  return names[int(info.param)];
}

// The prefix names this suite Operations/ExtendedAgainstX87, apart from the plain TESTs below that
// use the bare name without the fixture.
INSTANTIATE_TEST_SUITE_P(Operations, ExtendedAgainstX87,
                         testing::Values(Operation::Add, Operation::Subtract, Operation::Multiply,
                                         Operation::Divide),
                         OperationName);

TEST(ExtendedAgainstX87, ComparisonsOrderAsTheX87Does) {
  for (const PairFamily& family : PairFamilies(Operation::Subtract, 1.0)) {
    Random r{77 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const Pair p = family.generate(r, i);
      const long double a = Native(p.a), b = Native(p.b);
      const bool less = SoftLess(p.a, p.b), greater = SoftLess(p.b, p.a), equal = SoftEqual(p.a, p.b);
      // With a NaN all five native comparisons are false, so <= is checked as less or equal; the
      // negation of greater would be true there.
      if (less != (a < b) || greater != (a > b) || equal != (a == b) || (less || equal) != (a <= b) ||
          (greater || equal) != (a >= b)) {
        m.Add(Operands(p.a, p.b));
      }
    }
    EXPECT_EQ(m.count, 0u) << family.name << ":\n" << m.first;
  }
}

TEST(ExtendedAgainstX87, RoundingToDoubleIsFstp) {
  for (const ValueFamily& family : DoubleRoundingFamilies(1.0)) {
    Random r{31 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const SoftExtended x = family.generate(r, i);
      const double want = double(Native(x)), got = SoftToDouble(x);
      // Comparing bytes tells -0.0 from 0.0 and lets equal NaNs match, which == would not.
      if (std::memcmp(&want, &got, sizeof want) != 0) m.Add(Show(x));
    }
    EXPECT_EQ(m.count, 0u) << family.name << ":\n" << m.first;
  }
}

TEST(ExtendedAgainstX87, TruncationIsFisttp) {
  for (const ValueFamily& family : TruncationFamilies(1.0)) {
    Random r{41 + family.name.size()};
    Mismatches m;
    for (uint64_t i = 0; i < family.count; ++i) {
      const SoftExtended x = family.generate(r, i);
      const long double v = Native(x);
      if (Fisttp32(v) != SoftTruncate<int32_t>(x) || Fisttp64(v) != SoftTruncate<int64_t>(x)) m.Add(Show(x));
    }
    EXPECT_EQ(m.count, 0u) << family.name << ":\n" << m.first;
  }
}

TEST(ExtendedAgainstX87, WideningDoublesAndIntegersIsExact) {
  Mismatches m;
  for (uint64_t bits : DoubleBitsToWiden(1.0)) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!SameBits(Soft((long double)d), SoftFromDouble(d))) m.Add(std::to_string(bits));
  }
  for (int64_t i : IntegersToWiden(1.0)) {
    // A 64-bit significand holds every int64_t, such as 2^53 + 1, which a double would round.
    if (!SameBits(Soft((long double)i), SoftFromInteger(i))) m.Add(std::to_string(i));
  }
  EXPECT_EQ(m.count, 0u) << m.first;
}

}  // namespace
