/*
 * Iterates z*z + c in double precision until the squared modulus reaches 4, and supplies this
 * kernel where no AVX2 one is offered.
 */
#include "julia_render/escape_kernels.h"

void ScalarEscapeKernel(const EscapeRun& run, int32_t* counts) {
  for (int32_t i = 0; i < run.count; ++i) {
    const double startRe = run.re[i], startIm = run.im;
    double re = startRe, im = startIm, previousRe = 0.0, previousIm = 0.0;
    int32_t iteration = 0;
    while (iteration < run.limit) {
      const double nextRe = re * re - im * im + run.cRe;
      const double nextIm = 2.0 * re * im + run.cIm;
      re = nextRe;
      im = nextIm;
      if (re * re + im * im >= 4.0) break;
      // An exact repeat means a cycle that cannot escape, so the count jumps to the limit.
      if ((re == previousRe && im == previousIm) || (re == startRe && im == startIm)) {
        iteration = run.limit;
        break;
      }
      previousRe = re;
      previousIm = im;
      ++iteration;
    }
    // Escaping on the very first step also stores 0, as the break skips the increment.
    counts[i] = iteration == run.limit ? 0 : iteration;
  }
}

EscapeKernel BestEscapeKernel() {
  if (EscapeKernel avx2 = Avx2EscapeKernel()) return avx2;
  return ScalarEscapeKernel;
}
