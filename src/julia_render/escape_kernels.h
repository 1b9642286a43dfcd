// The escape count in double precision over a run of starting values that share their
// imaginary part (a row of the picture): the fast path of the renderer. Its rules are those
// of JuliaEscapeSteps; only the arithmetic is double instead of extended.
#pragma once

#include <cstdint>

struct EscapeRun {
  const double* re;  // the real parts of the starting values
  double im;         // their common imaginary part
  int32_t count;     // how many
  double cRe, cIm;
  int32_t limit;
};

// Writes the colour value of each starting value of the run to counts[0 .. count - 1].
using EscapeKernel = void (*)(const EscapeRun& run, int32_t* counts);

// Plain double arithmetic, one value at a time: every processor.
void ScalarEscapeKernel(const EscapeRun& run, int32_t* counts);

// Four values a vector with fused multiply-add, two vectors at a time; null where the
// processor lacks AVX2 or FMA (or is not an x86).
EscapeKernel Avx2EscapeKernel();

// The fastest kernel this processor runs.
EscapeKernel BestEscapeKernel();
