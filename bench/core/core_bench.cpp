// The machine's cost beside the native yardstick, in one run: TrackOrbit of (200, 228) at
// limit 65536 with and without trace lines on the simulated VGA in mode 12h, and a 640-pixel
// exclusive-or line through the 16-colour driver, each next to the same work in plain C++.
// The ratios of the pairs are the figures that count; the absolute times vary by machine.
#include <benchmark/benchmark.h>

#include "native_yardstick.h"
#include "program_on_vga.h"

#include "driver/planar.h"
#include "driver/graphics_state.h"

namespace {

void NativeOrbit(benchmark::State& state, bool traces) {
  SetUpPlaneView(640, 480, 0);
  static yardstick::Planes planes;
  static volatile bool abortFlag = false;
  int32_t steps = 0;
  for (auto _ : state) {
    steps = yardstick::TrackOrbit(planes, abortFlag, TRACK_X, TRACK_Y, TRACK_LIMIT, traces);
    benchmark::DoNotOptimize(planes.plane[0][0]);
  }
  if (steps != TRACK_LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * TRACK_LIMIT);
}

void BM_TrackOrbitOnMachine(benchmark::State& state) { TrackToTheLimitOnVga(state, true); }
BENCHMARK(BM_TrackOrbitOnMachine)->Unit(benchmark::kMillisecond);
void BM_TrackOrbitNative(benchmark::State& state) { NativeOrbit(state, true); }
BENCHMARK(BM_TrackOrbitNative)->Unit(benchmark::kMillisecond);

void BM_TrackOrbitOnMachineTraceOff(benchmark::State& state) { TrackToTheLimitOnVga(state, false); }
BENCHMARK(BM_TrackOrbitOnMachineTraceOff)->Unit(benchmark::kMillisecond);
void BM_TrackOrbitNativeTraceOff(benchmark::State& state) { NativeOrbit(state, false); }
BENCHMARK(BM_TrackOrbitNativeTraceOff)->Unit(benchmark::kMillisecond);

// 640 pixels: (0, 0) to (640, 479), x-major, the end point left out.
void BM_XorLine640OnMachine(benchmark::State& state) {
  ProgramOnVga program;
  graphicsState.writeMode = Xor;
  graphicsState.color = 12;
  for (auto _ : state) line16(0, 0, 640, 479);
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_XorLine640OnMachine)->Unit(benchmark::kMicrosecond);

void BM_XorLine640Native(benchmark::State& state) {
  static yardstick::Planes planes;
  for (auto _ : state) {
    planes.exclusiveOrLine(0, 0, 640, 479, 12);
    benchmark::DoNotOptimize(planes.plane[2][0]);
  }
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_XorLine640Native)->Unit(benchmark::kMicrosecond);

}  // namespace
