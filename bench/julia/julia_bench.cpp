// The Julia preview of the C of pixel (300, 240) on 640x480 (about -0.167, in the set) as F9
// draws it on the simulated VGA, at the smallest and the largest limit, beside the bare escape
// counts of the same 9540 starting values; the preview on a putPixel that draws nothing, which
// leaves the iteration, the three drawing calls a pixel and the poll; and the preview of the C
// of pixel (0, 0), far outside the set, where almost every value escapes at once, so that
// what is left is the cost of a pixel beside its iteration.
#include <benchmark/benchmark.h>

#include "bare_orbit.h"
#include "program_on_vga.h"

#include "driver/graphics_state.h"
#include "orbit/julia_preview.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "shell/screen_setup.h"

namespace {

constexpr int16_t POINT_X = 300;
constexpr int16_t POINT_Y = 240;
constexpr int16_t OUTSIDE_X = 0;
constexpr int16_t OUTSIDE_Y = 0;

void IgnorePixel(int16_t, int16_t, int16_t) {}

// Steps of every computed pixel, counted the bare way: the figure the preview is measured by.
int64_t BareStepsOfTheWindow(int16_t x, int16_t y, int32_t limit) {
  const JuliaWindowArea& w = JuliaWindow;
  const Complex point = ScreenToPlane(x, y);
  const double step = double(Extended(4.0) / Extended(w.width));
  const double ystep = double(Extended(planeView.aspect) * step);
  int64_t total = 0;
  for (int16_t row = 1; row <= w.halfHeight; ++row) {
    const double im = double(Extended(w.halfHeight - row) * ystep);
    for (int16_t col = 1; col <= w.width - 1; ++col) {
      const double re = double(Extended(col - w.halfWidth) * step);
      total += BareSteps(Complex(re, im), point, limit);
    }
  }
  return total;
}

void Preview(benchmark::State& state, int16_t x, int16_t y, bool drawing) {
  ProgramOnVga program;
  if (!drawing) graphicsState.driver.putPixel = IgnorePixel;
  currentPoint = {x, y};
  iterationLimit = int32_t(state.range(0));
  for (auto _ : state) PreviewJulia();
  state.counters["steps"] = double(BareStepsOfTheWindow(x, y, iterationLimit));
}

void Bare(benchmark::State& state, int16_t x, int16_t y) {
  ProgramOnVga program;
  const int32_t limit = int32_t(state.range(0));
  int64_t total = 0;
  for (auto _ : state) {
    total = BareStepsOfTheWindow(x, y, limit);
    benchmark::DoNotOptimize(total);
  }
  state.counters["steps"] = double(total);
}

void BM_PreviewJulia(benchmark::State& state) { Preview(state, POINT_X, POINT_Y, true); }
BENCHMARK(BM_PreviewJulia)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_PreviewJuliaWithoutPixels(benchmark::State& state) {
  Preview(state, POINT_X, POINT_Y, false);
}
BENCHMARK(BM_PreviewJuliaWithoutPixels)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_BareEscapeCounts(benchmark::State& state) { Bare(state, POINT_X, POINT_Y); }
BENCHMARK(BM_BareEscapeCounts)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_PreviewJuliaOutside(benchmark::State& state) {
  Preview(state, OUTSIDE_X, OUTSIDE_Y, true);
}
BENCHMARK(BM_PreviewJuliaOutside)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PreviewJuliaOutsideWithoutPixels(benchmark::State& state) {
  Preview(state, OUTSIDE_X, OUTSIDE_Y, false);
}
BENCHMARK(BM_PreviewJuliaOutsideWithoutPixels)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_BareEscapeCountsOutside(benchmark::State& state) { Bare(state, OUTSIDE_X, OUTSIDE_Y); }
BENCHMARK(BM_BareEscapeCountsOutside)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
