// The yardstick the orbit benchmarks measure against: the orbit of one screen point with
// nothing but the complex arithmetic and the three stop tests, no drawing and no polling.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "orbit/complex.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"

// The steps of one bare orbit of C = point before a stop test fires or the limit is reached.
inline int32_t BareOrbitSteps(const Complex& point, int32_t limit) {
  Complex value(0.0, 0.0);
  Complex before = value;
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

inline void RunBareOrbit(benchmark::State& state, int16_t x, int16_t y, int32_t limit) {
  SetUpPlaneView(640, 480, 0);
  const Complex point = ScreenToPlane(x, y);
  int32_t steps = 0;
  for (auto _ : state) steps = BareOrbitSteps(point, limit);
  if (steps != limit) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * limit);
}
