// The escape kernel for AVX2 with FMA: eight starting values in flight as two vectors of four,
// so that one vector's multiply chain fills the other's latency. A lane whose value has
// finished takes the next starting value of the run at once, so a bounded value beside fast
// escapes wastes no lanes. Only these functions are compiled for AVX2 (a target attribute, not
// a file-wide flag); the choice is made at run time.
#include "julia_render/escape_kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cmath>

#define QUORVANE_AVX2_FMA __attribute__((target("avx2,fma")))

namespace {

constexpr int GROUP_LANES = 4;

// One vector of lanes. An idle lane holds NaN, which never escapes, repeats or counts.
struct Group {
  __m256d re, im, steps;
};

struct Constants {
  __m256d cRe, cIm, four, one, limit;
};

// One step of every lane; returns the lanes that finished and, in `escaped`, those of them
// that escaped (their count is the steps before this one).
QUORVANE_AVX2_FMA inline int Step(Group& g, const Constants& k, int& escaped) {
  const __m256d re = _mm256_fmadd_pd(g.re, g.re, _mm256_fnmadd_pd(g.im, g.im, k.cRe));
  const __m256d im = _mm256_fmadd_pd(_mm256_add_pd(g.re, g.re), g.im, k.cIm);
  const __m256d norm = _mm256_fmadd_pd(re, re, _mm256_mul_pd(im, im));
  const __m256d escape = _mm256_cmp_pd(norm, k.four, _CMP_GE_OQ);
  // A fixed point: bounded. (A return to the start is a cycle, which never escapes either, so
  // its test would only end the lane sooner; fixed points are what interiors converge to.)
  const __m256d previous = _mm256_and_pd(_mm256_cmp_pd(re, g.re, _CMP_EQ_OQ), _mm256_cmp_pd(im, g.im, _CMP_EQ_OQ));
  const __m256d steps = _mm256_add_pd(g.steps, k.one);
  const __m256d atLimit = _mm256_cmp_pd(steps, k.limit, _CMP_GE_OQ);
  const __m256d done = _mm256_or_pd(_mm256_or_pd(escape, atLimit), previous);
  g.re = re;
  g.im = im;
  g.steps = steps;
  escaped = _mm256_movemask_pd(escape);
  return _mm256_movemask_pd(done);
}

// Lane by lane: the lanes of `done` write their counts and take the next starting values.
struct Feeder {
  const EscapeRun& run;
  int32_t* counts;
  int32_t next = 0;
  int active = 0;
  int32_t pixel[2][GROUP_LANES] = {};

  QUORVANE_AVX2_FMA void Refill(Group& g, int group, int done, int escaped) {
    alignas(32) double re[GROUP_LANES], im[GROUP_LANES], steps[GROUP_LANES];
    _mm256_store_pd(re, g.re);
    _mm256_store_pd(im, g.im);
    _mm256_store_pd(steps, g.steps);
    for (int lane = 0; lane < GROUP_LANES; ++lane) {
      if (!(done >> lane & 1)) continue;
      if (pixel[group][lane] >= 0) {
        counts[pixel[group][lane]] = (escaped >> lane & 1) ? int32_t(steps[lane]) - 1 : 0;
        --active;
      }
      Load(group, lane, re[lane], im[lane], steps[lane]);
    }
    g.re = _mm256_load_pd(re);
    g.im = _mm256_load_pd(im);
    g.steps = _mm256_load_pd(steps);
  }

  // The next starting value whose first step does not end it at once: a first value of
  // 0 + 0i equals the previous value's 0 + 0i and is bounded (it is not a fixed point: 0
  // goes on to C), so it is counted here, with the lanes' arithmetic, and never loaded.
  QUORVANE_AVX2_FMA void Load(int group, int lane, double& re, double& im, double& steps) {
    for (; next < run.count; ++next) {
      const double startRe = run.re[next];
      const double firstRe = std::fma(startRe, startRe, std::fma(-run.im, run.im, run.cRe));
      const double firstIm = std::fma(startRe + startRe, run.im, run.cIm);
      if (firstRe != 0.0 || firstIm != 0.0) break;
      counts[next] = 0;
    }
    if (next < run.count) {
      re = run.re[next];
      im = run.im;
      steps = 0.0;
      pixel[group][lane] = next++;
      ++active;
    } else {
      re = im = NAN;
      steps = -INFINITY;
      pixel[group][lane] = -1;
    }
  }
};

QUORVANE_AVX2_FMA void Avx2Kernel(const EscapeRun& run, int32_t* counts) {
  const Constants k{_mm256_set1_pd(run.cRe), _mm256_set1_pd(run.cIm), _mm256_set1_pd(4.0), _mm256_set1_pd(1.0),
                    _mm256_set1_pd(double(run.limit))};
  Feeder feeder{run, counts};
  Group groups[2];
  for (int group = 0; group < 2; ++group) {
    // Every lane counts as finished and idle, so the refill loads the first values.
    groups[group] = Group{_mm256_set1_pd(NAN), _mm256_set1_pd(NAN), _mm256_set1_pd(-INFINITY)};
    for (int lane = 0; lane < GROUP_LANES; ++lane) feeder.pixel[group][lane] = -1;
    feeder.Refill(groups[group], group, 0xF, 0);
  }
  Group a = groups[0], b = groups[1];
  while (feeder.active > 0) {
    int escapedA, escapedB;
    const int doneA = Step(a, k, escapedA);
    const int doneB = Step(b, k, escapedB);
    if (doneA | doneB) [[unlikely]] {
      if (doneA) feeder.Refill(a, 0, doneA, escapedA);
      if (doneB) feeder.Refill(b, 1, doneB, escapedB);
    }
  }
}

}  // namespace

EscapeKernel Avx2EscapeKernel() {
  // GCC's check of AVX2 includes the operating system's saving of the 256-bit registers.
  static const bool usable = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return usable ? Avx2Kernel : nullptr;
}

#else

EscapeKernel Avx2EscapeKernel() { return nullptr; }

#endif
