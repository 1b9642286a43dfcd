// The yardstick the orbit, walk and Julia benchmarks measure against: the iteration with
// nothing but the complex arithmetic and the three stop tests, no drawing and no polling.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "orbit/complex.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"

// Steps of Z -> Z^2 + point from `value` before a stop test fires or the limit is reached; the
// value before the first step is taken as 0, as the orbit and the Julia preview take it.
inline int32_t BareSteps(Complex value, const Complex& point, int32_t limit) {
  Complex before(0.0, 0.0);
  const Complex start = value;
  int32_t steps = 0;
  for (; steps < limit; ++steps) {
    value = value * value + point;
    if (Norm(value) >= ESCAPE_NORM || value == before || value == start) break;
    before = value;
  }
  benchmark::DoNotOptimize(value);
  return steps;
}

// The steps of one bare orbit of C = point, from 0.
inline int32_t BareOrbitSteps(const Complex& point, int32_t limit) {
  return BareSteps(Complex(0.0, 0.0), point, limit);
}

inline void RunBareOrbit(benchmark::State& state, int16_t x, int16_t y, int32_t limit) {
  SetUpPlaneView(640, 480, 0);
  const Complex point = ScreenToPlane(x, y);
  int32_t steps = 0;
  for (auto _ : state) steps = BareOrbitSteps(point, limit);
  if (steps != limit) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * limit);
}
