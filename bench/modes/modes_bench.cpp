// Costs on the simulated VGA: entering a mode, loading the whole palette, moving the cursor
// (the handler's hide/show pair) and a nested bracket that draws nothing.
#include <benchmark/benchmark.h>

#include "driver/arrow_cursor.h"
#include "data/program_palette.h"
#include "driver/driver_state.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/palette.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "platform/vga/vga.h"
#include "support/program_graphics.h"

namespace {

struct VgaInMode12 {
  VgaInMode12() : vga(machine, pc::Board{pc::BoardKind::Vga, "vga", 256}), active(machine) {
    ResetProgramGraphics();
    graphicsSystem.DetectAdapter();
    graphicsSystem.SetMode(640, 480, 16, 0);
  }
  pc::Machine machine;
  pc::Vga vga;
  pc::ActiveMachine active;
};

void BM_SetMode640x480x16(benchmark::State& state) {
  VgaInMode12 pc;
  for (auto _ : state) benchmark::DoNotOptimize(graphicsSystem.SetMode(640, 480, 16, 0));
}
BENCHMARK(BM_SetMode640x480x16);

void BM_DetectAdapter(benchmark::State& state) {
  VgaInMode12 pc;
  for (auto _ : state) benchmark::DoNotOptimize(graphicsSystem.DetectAdapter());
}
BENCHMARK(BM_DetectAdapter);

void BM_LoadProgramPalette(benchmark::State& state) {
  VgaInMode12 pc;
  for (auto _ : state) LoadPalette(&programPalette);
}
BENCHMARK(BM_LoadProgramPalette);

// One cursor move: restore the old background, save and draw at the new place.
void BM_CursorMove(benchmark::State& state) {
  VgaInMode12 pc;
  ShowCursor();
  int16_t x = 0;
  for (auto _ : state) {
    cursorState.x = x;
    cursorState.y = int16_t(x % 464);
    HideCursor();
    ShowCursor();
    x = int16_t((x + 3) % 624);
  }
  HideCursor();
}
BENCHMARK(BM_CursorMove);

// A drawing call's bracket while a caller already hides the cursor: counting only.
void BM_NestedBracket(benchmark::State& state) {
  VgaInMode12 pc;
  for (auto _ : state) {
    HideCursor();
    ShowCursor();
  }
}
BENCHMARK(BM_NestedBracket);

}  // namespace
