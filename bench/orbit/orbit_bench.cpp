// The orbit core against its bare arithmetic: TrackOrbit to the largest limit on the recording
// routine set (and on routines that draw nothing), and the same 65536 steps with nothing but
// the complex arithmetic and the stop tests.
#include <benchmark/benchmark.h>

#include "bare_orbit.h"

#include "driver/graphics_state.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "orbit/recording_set.h"

namespace {

constexpr int32_t LIMIT = 65536;
// C about -1 + 0.1i in the 640x480 view: settles on a 2-cycle and runs to the limit.
constexpr int16_t POINT_X = 200;
constexpr int16_t POINT_Y = 228;

// The same orbit on routines that draw nothing: what the orbit code itself costs per step
// (mapping, clamping, the drawing calls and the poll) without the recording.
void IgnorePixel(int16_t, int16_t, int16_t) {}
void IgnoreLine(int16_t, int16_t, int16_t, int16_t) {}

// TrackOrbit of the point to the limit, on the recording set or on routines that draw nothing.
void TrackToTheLimit(benchmark::State& state, bool recording) {
  SetUpPlaneView(640, 480, 0);
  ResetRecording();
  if (recording) {
    recorded.reserve(4 * LIMIT);
  } else {
    graphicsState.driver.putPixel = IgnorePixel;
    graphicsState.driver.line = IgnoreLine;
  }
  getEventMasks.reserve(LIMIT);
  currentPoint = {POINT_X, POINT_Y};
  iterationLimit = LIMIT;
  for (auto _ : state) {
    state.PauseTiming();
    recorded.clear();
    getEventMasks.clear();
    state.ResumeTiming();
    TrackOrbit();
  }
  if (iteration != LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * LIMIT);
}

void BM_TrackOrbit(benchmark::State& state) { TrackToTheLimit(state, true); }
BENCHMARK(BM_TrackOrbit)->Unit(benchmark::kMicrosecond);

void BM_TrackOrbitSilent(benchmark::State& state) { TrackToTheLimit(state, false); }
BENCHMARK(BM_TrackOrbitSilent)->Unit(benchmark::kMicrosecond);

void BM_BareOrbitSteps(benchmark::State& state) { RunBareOrbit(state, POINT_X, POINT_Y, LIMIT); }
BENCHMARK(BM_BareOrbitSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
