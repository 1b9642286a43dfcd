// The walk of one 300-pixel vector through the real layers on the simulated VGA, beside the
// bare orbits of the same 300 points. The vector runs along im = 0.1 from re = -2.5 to 0:
// points that escape at once, the period-2 bulb and the main cardioid, which run to the limit.
// A walk computes every point's orbit twice (the second drawing removes its trace lines) and
// polls the input at every step, so about twice the bare figure is the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include "bare_orbit.h"
#include "program_on_vga.h"

#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "orbit/track_list.h"
#include "orbit/track_walk.h"
#include "orbit/display_switches.h"

namespace {

constexpr TrackVector VECTOR = {20, 228, 320, 228};

std::vector<Complex> walkedPoints;

void CollectPoint(int16_t x, int16_t y) { walkedPoints.push_back(ScreenToPlane(x, y)); }

void WalkTheVector(benchmark::State& state, int16_t withTraceLines) {
  ProgramOnVga program;
  traceLines = withTraceLines;
  trackVectors[0] = VECTOR;
  trackCount = 1;
  iterationLimit = int32_t(state.range(0));
  for (auto _ : state) WalkTrackList();
  traceLines = 1;
  state.SetItemsProcessed(state.iterations() * (VECTOR.x2 - VECTOR.x1));
}

void BM_WalkVector(benchmark::State& state) { WalkTheVector(state, 1); }
BENCHMARK(BM_WalkVector)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

// Without the trace lines, whose long exclusive-or lines between the points of a cycle cost
// most of a step: what is left is the arithmetic, the poll and the pixels.
void BM_WalkVectorWithoutTraceLines(benchmark::State& state) { WalkTheVector(state, 0); }
BENCHMARK(BM_WalkVectorWithoutTraceLines)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_BareOrbitsOfTheVector(benchmark::State& state) {
  SetUpPlaneView(640, 480, 0);
  walkedPoints.clear();
  WalkLine(VECTOR.x1, VECTOR.y1, VECTOR.x2, VECTOR.y2, CollectPoint);
  const int32_t limit = int32_t(state.range(0));
  int64_t steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (const Complex& point : walkedPoints) steps += BareOrbitSteps(point, limit);
  }
  state.counters["steps"] = double(steps);
  state.SetItemsProcessed(state.iterations() * int64_t(walkedPoints.size()));
}
BENCHMARK(BM_BareOrbitsOfTheVector)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
