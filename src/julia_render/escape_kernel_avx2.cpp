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
  __m256d re, im, startRe, steps;
};

struct Constants {
  __m256d cRe, cIm, startIm, four, one, limit, zero;
};

// One step of every lane; returns the lanes that finished and, in `escaped`, those of them
// that escaped (their count is the steps before this one).
QUORVANE_AVX2_FMA inline int Step(Group& g, const Constants& k, int& escaped) {
  const __m256d re = _mm256_fmadd_pd(g.re, g.re, _mm256_fnmadd_pd(g.im, g.im, k.cRe));
  const __m256d im = _mm256_fmadd_pd(_mm256_add_pd(g.re, g.re), g.im, k.cIm);
  const __m256d norm = _mm256_fmadd_pd(re, re, _mm256_mul_pd(im, im));
  const __m256d escape = _mm256_cmp_pd(norm, k.four, _CMP_GE_OQ);
  // The value before this one, the start, or (at the first step only) 0 + 0i: bounded.
  const __m256d previous = _mm256_and_pd(_mm256_cmp_pd(re, g.re, _CMP_EQ_OQ), _mm256_cmp_pd(im, g.im, _CMP_EQ_OQ));
  const __m256d start = _mm256_and_pd(_mm256_cmp_pd(re, g.startRe, _CMP_EQ_OQ), _mm256_cmp_pd(im, k.startIm, _CMP_EQ_OQ));
  const __m256d zeroAtFirst =
      _mm256_and_pd(_mm256_cmp_pd(g.steps, k.zero, _CMP_EQ_OQ),
                    _mm256_and_pd(_mm256_cmp_pd(re, k.zero, _CMP_EQ_OQ), _mm256_cmp_pd(im, k.zero, _CMP_EQ_OQ)));
  const __m256d steps = _mm256_add_pd(g.steps, k.one);
  const __m256d atLimit = _mm256_cmp_pd(steps, k.limit, _CMP_GE_OQ);
  const __m256d done = _mm256_or_pd(_mm256_or_pd(escape, atLimit), _mm256_or_pd(previous, _mm256_or_pd(start, zeroAtFirst)));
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
    alignas(32) double re[GROUP_LANES], im[GROUP_LANES], startRe[GROUP_LANES], steps[GROUP_LANES];
    _mm256_store_pd(re, g.re);
    _mm256_store_pd(im, g.im);
    _mm256_store_pd(startRe, g.startRe);
    _mm256_store_pd(steps, g.steps);
    for (int lane = 0; lane < GROUP_LANES; ++lane) {
      if (!(done >> lane & 1)) continue;
      if (pixel[group][lane] >= 0) {
        counts[pixel[group][lane]] = (escaped >> lane & 1) ? int32_t(steps[lane]) - 1 : 0;
        --active;
      }
      Load(group, lane, re[lane], im[lane], startRe[lane], steps[lane]);
    }
    g.re = _mm256_load_pd(re);
    g.im = _mm256_load_pd(im);
    g.startRe = _mm256_load_pd(startRe);
    g.steps = _mm256_load_pd(steps);
  }

  void Load(int group, int lane, double& re, double& im, double& startRe, double& steps) {
    if (next < run.count) {
      re = startRe = run.re[next];
      im = run.im;
      steps = 0.0;
      pixel[group][lane] = next++;
      ++active;
    } else {
      re = im = startRe = NAN;
      steps = -INFINITY;
      pixel[group][lane] = -1;
    }
  }
};

QUORVANE_AVX2_FMA void Avx2Kernel(const EscapeRun& run, int32_t* counts) {
  const Constants k{_mm256_set1_pd(run.cRe),  _mm256_set1_pd(run.cIm),          _mm256_set1_pd(run.im),
                    _mm256_set1_pd(4.0),      _mm256_set1_pd(1.0),              _mm256_set1_pd(double(run.limit)),
                    _mm256_setzero_pd()};
  Feeder feeder{run, counts};
  Group groups[2];
  for (int group = 0; group < 2; ++group) {
    // Every lane counts as finished and idle, so the refill loads the first values.
    groups[group] = Group{_mm256_set1_pd(NAN), _mm256_set1_pd(NAN), _mm256_set1_pd(NAN), _mm256_set1_pd(-INFINITY)};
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
