// The double kernels keep the stop rules of the program's escape count, lane by lane: a run of
// mixed starting values, longer than the vector kernel's lanes and not a multiple of them, so
// that lanes finish at different steps, take new values and go idle at the end.
#include <gtest/gtest.h>

#include <vector>

#include "julia_render/escape_kernels.h"
#include "orbit/julia_escape.h"

namespace {

struct Kernel {
  const char* name;
  EscapeKernel kernel;
};

std::vector<Kernel> Kernels() {
  std::vector<Kernel> kernels = {{"scalar", ScalarEscapeKernel}};
  if (EscapeKernel avx2 = Avx2EscapeKernel()) kernels.push_back({"avx2", avx2});
  return kernels;
}

struct RuleCase {
  double cRe, cIm, re, im;
  int32_t limit, count;
};

// Values chosen so that double and extended arithmetic agree on every step.
const RuleCase RULES[] = {
    {0, 0, 0, 0, 256, 0},      // 0 again at once: equals the previous value
    {0, 0, 1, 0, 256, 0},      // 1 again: a return to the start
    {0, 0, 1.5, 0, 256, 0},    // escapes at the first step
    {2, 0, 0, 0, 256, 0},      // |z| = 2 exactly at the first step already escapes
    {0, 0, 1.06, 0, 256, 3},   // the fourth new value is the first to escape
    {0, 0, 1.06, 0, 4, 3},
    {0, 0, 1.06, 0, 3, 0},     // the limit comes first: bounded
    {0, 0, 1.06, 0, 1, 0},
    {0, 1, 0, 0, 5000, 0},     // a 2-cycle runs to the limit
    {-4, 0, 2, 0, 256, 0},     // 0 at the first step repeats the previous value's 0 + 0i
    {-4, 0, 2.5, 0, 256, 0},
    {0.26, 0, 0, 0, 300, 29},  // outside the set, but slowly: 0 + 0i escapes at step 30
    {0.26, 0, 0, 0, 20, 0},
};

TEST(EscapeKernelTest, EveryKernelKeepsTheStopRulesOfTheEscapeCount) {
  for (const Kernel& k : Kernels()) {
    for (const RuleCase& r : RULES) {
      SCOPED_TRACE(testing::Message() << k.name << ": c " << r.cRe << "," << r.cIm << " from " << r.re
                                      << "," << r.im << " limit " << r.limit);
      // The value alone, then among neighbours that finish at other steps.
      const double runs[][11] = {{r.re}, {1.9, 0.1, r.re, -1.3, 0.01, r.re, 3.0, 0.7, 1.06, r.re, -0.2}};
      const int32_t lengths[] = {1, 11};
      for (int i = 0; i < 2; ++i) {
        std::vector<int32_t> counts(size_t(lengths[i]), -7);
        k.kernel(EscapeRun{runs[i], r.im, lengths[i], r.cRe, r.cIm, r.limit}, counts.data());
        for (int32_t j = 0; j < lengths[i]; ++j) {
          JuliaOrbit orbit{Complex(runs[i][j], r.im), {}, {}, 0};
          EXPECT_EQ(counts[size_t(j)], JuliaEscapeSteps(orbit, Complex(r.cRe, r.cIm), r.limit))
              << "value " << runs[i][j];
        }
        EXPECT_EQ(counts[runs[i][0] == r.re ? 0 : 2], r.count);
      }
    }
  }
}

// Each value's count is its own: a shorter run gives the same counts for the values it has,
// and nothing is written past its end (an empty run writes nothing).
TEST(EscapeKernelTest, RunsOfAnyLengthAreCountedWhole) {
  std::vector<double> re;
  for (int i = 0; i < 37; ++i) re.push_back(-1.8 + 0.1 * i);
  for (const Kernel& k : Kernels()) {
    std::vector<int32_t> reference(re.size()), counts(re.size() + 1, -7);
    k.kernel(EscapeRun{re.data(), 0.3, int32_t(re.size()), -0.12, 0.74, 500}, reference.data());
    for (int32_t length : {0, 1, 3, 8, 9, 37}) {
      std::fill(counts.begin(), counts.end(), -7);
      k.kernel(EscapeRun{re.data(), 0.3, length, -0.12, 0.74, 500}, counts.data());
      for (int32_t j = 0; j < length; ++j) EXPECT_EQ(counts[size_t(j)], reference[size_t(j)]) << k.name << " " << j;
      EXPECT_EQ(counts[size_t(length)], -7) << k.name << ": wrote past the run of " << length;
    }
  }
}

}  // namespace
