// The event poll and the mouse handler on the assembled PC with the program's screen set up
// on the simulated VGA: a wait with nothing pending (one keyboard status check and one stamp),
// the bare status check beneath it, and handler deliveries: motion with the cursor hidden
// (returns at once), motion with the cursor shown (moves the arrow), a click taken from the
// ring.
#include <benchmark/benchmark.h>

#include "program_on_vga.h"

#include "driver/cursor.h"
#include "input/events.h"
#include "input/mouse.h"
#include "platform/pc/pc.h"
#include "shell/entry.h"
#include "shell/screen_setup.h"

namespace {

void BM_WaitEventNothingPending(benchmark::State& state) {
  ProgramOnVga program;
  InputEvent ev{};
  for (auto _ : state) WaitEvent(ev, EVENT_NONE);
  if (!ev.IsNone()) state.SkipWithError("an event was pending");
}
BENCHMARK(BM_WaitEventNothingPending);

void BM_KeyboardStatusCheck(benchmark::State& state) {
  ProgramOnVga program;
  for (auto _ : state) {
    Registers r{};
    r.ah = 0x01;
    callInterrupt(0x16, r);
    benchmark::DoNotOptimize(r.flags);
  }
}
BENCHMARK(BM_KeyboardStatusCheck);

// One pointer move delivered at the next safe point.
void DeliverMoves(benchmark::State& state, bool cursorShown) {
  ProgramOnVga program;
  if (cursorShown) ShowCursor();
  pc::MouseDriver& mouse = program.pc.mouseDriver();
  int x = 0;
  for (auto _ : state) {
    x = x == 300 ? 301 : 300;
    mouse.moveTo(x, 200);
    inb(0x3DA);
  }
  if (mouse.pendingEvents() != 0) state.SkipWithError("a move was not delivered");
}

void BM_HandlerMotionCursorHidden(benchmark::State& state) { DeliverMoves(state, false); }
BENCHMARK(BM_HandlerMotionCursorHidden);

void BM_HandlerMotionCursorShown(benchmark::State& state) { DeliverMoves(state, true); }
BENCHMARK(BM_HandlerMotionCursorShown);

// A press and a release delivered, and the press taken by a wait that does not block.
void BM_HandlerClickTaken(benchmark::State& state) {
  ProgramOnVga program;
  pc::MouseDriver& mouse = program.pc.mouseDriver();
  InputEvent ev{};
  for (auto _ : state) {
    mouse.setButton(pc::MouseDriver::LEFT, true);
    mouse.setButton(pc::MouseDriver::LEFT, false);
    WaitEvent(ev, EVENT_PRESS | EVENT_NONE);
  }
  if (!ev.IsPress()) state.SkipWithError("the press did not arrive");
}
BENCHMARK(BM_HandlerClickTaken);

}  // namespace
