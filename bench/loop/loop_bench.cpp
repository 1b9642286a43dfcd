// The pick-and-track loop through the real layers on the simulated VGA: TrackOrbit to the
// largest limit, polling the event layer at every step and drawing through the 16-colour
// driver, beside the bare iteration of the same C; and one GetEvent with nothing pending.
#include <benchmark/benchmark.h>

#include "bare_orbit.h"
#include "program_on_vga.h"

#include "driver/cursor.h"
#include "input/events.h"
#include "input/mouse.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "platform/pc/pc.h"
#include "shell/entry.h"
#include "input/get_event.h"
#include "shell/screen_setup.h"

namespace {

void BM_TrackOrbitOnVga(benchmark::State& state) { TrackToTheLimitOnVga(state, true); }
BENCHMARK(BM_TrackOrbitOnVga)->Unit(benchmark::kMillisecond);

// The same orbit with the trace lines off: what is left is the poll and two pixels per step,
// without the long exclusive-or line between the two points of the cycle.
void BM_TrackOrbitOnVgaWithoutTraceLines(benchmark::State& state) { TrackToTheLimitOnVga(state, false); }
BENCHMARK(BM_TrackOrbitOnVgaWithoutTraceLines)->Unit(benchmark::kMillisecond);

void BM_BareIteration(benchmark::State& state) { RunBareOrbit(state, TRACK_X, TRACK_Y, TRACK_LIMIT); }
BENCHMARK(BM_BareIteration)->Unit(benchmark::kMillisecond);

void BM_GetEventNothingPending(benchmark::State& state) {
  ProgramOnVga program;
  for (auto _ : state) GetEvent(POLL_MASK);
  if (!CurrentEvent.IsNone()) state.SkipWithError("an event was pending");
}
BENCHMARK(BM_GetEventNothingPending);

}  // namespace
