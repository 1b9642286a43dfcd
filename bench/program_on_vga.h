// The program as its main loop has it when a point is processed, on the simulated VGA: input
// installed and the screen set up with the frame (the cursor hidden once).
#pragma once

#include <benchmark/benchmark.h>

#include "input/mouse.h"
#include "orbit/orbit.h"
#include "orbit/display_switches.h"
#include "platform/pc/pc.h"
#include "shell/entry.h"
#include "shell/screen_setup.h"

inline pc::PcSettings VgaBoard() {
  pc::PcSettings settings;
  settings.board = pc::Board{pc::BoardKind::Vga, "vga", 256};
  return settings;
}

struct ProgramOnVga {
  ProgramOnVga() : pc(VgaBoard()), active(pc.machine()) {
    videoChoice = VIDEO_CHOICE_AT_LOAD;
    InitInput();
    SetUpScreen();
  }
  pc::Pc pc;
  pc::ActiveMachine active;
};

// TrackOrbit of the benchmarks' point to the largest limit on the simulated VGA, with the trace
// lines on or off: C about -1 + 0.1i in the 640x480 view, which settles on a 2-cycle and runs
// to the limit, its trace line 122 pixels long.
inline constexpr int32_t TRACK_LIMIT = 65536;
inline constexpr int16_t TRACK_X = 200;
inline constexpr int16_t TRACK_Y = 228;

inline void TrackToTheLimitOnVga(benchmark::State& state, bool traces) {
  ProgramOnVga program;
  traceLines = traces;
  currentPoint = {TRACK_X, TRACK_Y};
  iterationLimit = TRACK_LIMIT;
  for (auto _ : state) TrackOrbit();
  traceLines = 1;
  if (iteration != TRACK_LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * TRACK_LIMIT);
}

