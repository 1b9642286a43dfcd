// The 16-colour routines on the simulated VGA in mode 12h (640x480), through the machine
// boundary as the program calls them.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/arrow_cursor.h"
#include "driver/image_heap.h"
#include "driver/planar.h"
#include "driver/text.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "platform/machine.h"
#include "platform/vga/vga.h"

namespace {

class Mode12h {
 public:
  Mode12h() : active_(machine_), vga_(machine_, pc::VGA_BOARD) {
    graphicsSystem.DetectAdapter();
    graphicsSystem.SetMode(640, 480, 16, 0);
    cursorState.hideCount = 1;
  }

 private:
  pc::Machine machine_;
  pc::ActiveMachine active_;
  pc::Vga vga_;
};

void BM_PutPixel(benchmark::State& state) {
  Mode12h pc;
  int16_t x = 0;
  for (auto _ : state) {
    putPixel16(x, 200, 12);
    x = int16_t((x + 1) & 511);
  }
}
BENCHMARK(BM_PutPixel);

void BM_FullWidthHLine(benchmark::State& state) {
  Mode12h pc;
  for (auto _ : state) hLine16(0, 240, 639);
}
BENCHMARK(BM_FullWidthHLine);

void BM_Line640(benchmark::State& state) {
  Mode12h pc;
  graphicsState.writeMode = Xor;
  // 640 steps; the end point (640, 479) itself is not drawn.
  for (auto _ : state) line16(0, 0, 640, 479);
}
BENCHMARK(BM_Line640);

void BM_ClearScreen(benchmark::State& state) {
  Mode12h pc;
  for (auto _ : state) clearScreen16(0);
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawText80(benchmark::State& state) {
  Mode12h pc;
  std::string line(80, 'M');
  graphicsState.writeMode = Xor;
  for (auto _ : state) drawText(0, 464, line.c_str());
}
BENCHMARK(BM_DrawText80)->Unit(benchmark::kMicrosecond);

// One cursor move: the old place restored, the new one saved and drawn.
void BM_CursorMove(benchmark::State& state) {
  Mode12h pc;
  CursorState cursor = {arrowCursor, 0, 0, 100, 0, 100};
  cursorDraw16(&cursor);
  for (auto _ : state) {
    cursorRestore16();
    cursor.x = int16_t(cursor.x == 100 ? 103 : 100);
    cursorDraw16(&cursor);
  }
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

// The help box: saved when the window opens, put back when it closes.
void BM_HelpBoxSaveRestore(benchmark::State& state) {
  Mode12h pc;
  SavedRegion region(51, 158, 587, 320, 1);
  for (auto _ : state) {
    getImage16(&region);
    putImage16(&region);
  }
  freeImage(&region);
}
BENCHMARK(BM_HelpBoxSaveRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
