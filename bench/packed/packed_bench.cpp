// The 256-colour routines on the simulated ET4000 through the machine boundary: a pixel, a
// full-width span across a bank boundary, the clear of every bank at 1024x768, the presenter
// of a 1024x768x256 frame beside a memcpy of the picture's bytes, and TrackOrbit at 1024x768
// beside the native yardsticks: the same orbit into a 1024x768 byte array in plain C++, and
// the 16-colour figure's orbit at 640x480 into four planes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "native_yardstick.h"

#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"
#include "input/mouse.h"
#include "orbit/orbit.h"
#include "platform/monitor/presenter.h"
#include "platform/pc/pc.h"
#include "platform/boards.h"
#include "shell/entry.h"
#include "shell/screen_setup.h"

namespace {

constexpr int32_t LIMIT = 65536;

// The program as its main loop has it, started with /x on an ET4000 with 1 MiB: 1024x768x256.
struct ProgramOnEt4000 {
  ProgramOnEt4000() : pc(Settings()), active(pc.machine()) {
    videoChoice = -1;
    InitInput();
    SetUpScreen();
    videoChoice = VIDEO_CHOICE_AT_LOAD;
  }
  static pc::PcSettings Settings() {
    pc::PcSettings settings;
    settings.board = pc::ET4000_RECORD.board;
    return settings;
  }
  pc::Pc pc;
  pc::ActiveMachine active;
};

bool InMode(benchmark::State& state, uint16_t width) {
  if (graphicsState.colorCount == 256 && graphicsState.screenWidth == width) return true;
  state.SkipWithError("the ET4000 did not enter its 256-colour mode");
  return false;
}

void BM_PutPixel256(benchmark::State& state) {
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  int16_t x = 0;
  for (auto _ : state) {
    putPixel256(x, 63, 12);  // row 63 of 1024 bytes crosses into bank 1 at x 0
    x = int16_t((x + 1) & 1023);
  }
}
BENCHMARK(BM_PutPixel256);

// Row 63 at 1024 bytes a row runs from bank 0 into bank 1.
void BM_HLineAcrossBank(benchmark::State& state) {
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  graphicsState.color = 12;
  graphicsState.writeMode = Replace;
  for (auto _ : state) hLine256(0, 63, 1023);
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_HLineAcrossBank)->Unit(benchmark::kMicrosecond);

void BM_ClearScreen1024x768(benchmark::State& state) {
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  for (auto _ : state) clearScreen256(0);
  state.SetBytesProcessed(state.iterations() * (driverState.lastBank + 1) * 65536);
}
BENCHMARK(BM_ClearScreen1024x768)->Unit(benchmark::kMillisecond);

// Argument: the kernel level (0 scalar, 1 SSSE3, 2 AVX2, 3 AVX-512), so that every set is
// measured beside the yardstick in one run.
void BM_Present1024x768x256(benchmark::State& state) {
  const auto level = pc::KernelLevel(state.range(0));
  if (level > pc::BestKernelLevel()) {
    state.SkipWithError("this CPU lacks the instruction set");
    return;
  }
  state.SetLabel(pc::KernelLevelName(level));
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  pc::Vga& vga = program.pc.vga();
  pc::Picture picture;
  for (auto _ : state) {
    vga.noteRegisterChange();
    pc::Present(vga, picture, level);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
  if (picture.width != 1024 || picture.height != 768) state.SkipWithError("not a 1024x768 picture");
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_Present1024x768x256)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The bytes the presenter writes for that frame: its RGB words and its pixel values.
void BM_MemcpyPicture1024x768(benchmark::State& state) {
  constexpr size_t PIXELS = 1024 * 768;
  std::vector<uint32_t> rgbFrom(PIXELS, 0x5A5A5A), rgbTo(PIXELS + 16);
  std::vector<uint8_t> indicesFrom(PIXELS, 0x5A), indicesTo(PIXELS + 64);
  for (auto _ : state) {
    std::memcpy(rgbTo.data() + 16, rgbFrom.data(), PIXELS * 4);
    std::memcpy(indicesTo.data() + 64, indicesFrom.data(), PIXELS);
    benchmark::DoNotOptimize(rgbTo.data());
    benchmark::DoNotOptimize(indicesTo.data());
  }
  state.SetItemsProcessed(state.iterations() * PIXELS);
}
BENCHMARK(BM_MemcpyPicture1024x768)->Unit(benchmark::kMicrosecond);

// (320, 365) at 1024x768 is the place of (200, 228) at 640x480: C about -1 + 0.1i, a 2-cycle
// that runs to the limit.
void BM_TrackOrbitEt4000(benchmark::State& state) {
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  currentPoint = {320, 365};
  iterationLimit = LIMIT;
  for (auto _ : state) TrackOrbit();
  if (iteration != LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * LIMIT);
}
BENCHMARK(BM_TrackOrbitEt4000)->Unit(benchmark::kMillisecond);

// TrackOrbit of (x, y) in plain C++ on a Surface, the plane view set up for its size.
template <typename Surface>
void NativeOrbit(benchmark::State& state, int16_t x, int16_t y, bool showInitial) {
  SetUpPlaneView(Surface::WIDTH, Surface::HEIGHT, 0);
  static Surface surface;
  static volatile bool abortFlag = false;
  int32_t steps = 0;
  for (auto _ : state) {
    steps = yardstick::TrackOrbit(surface, abortFlag, x, y, LIMIT, true, showInitial);
    benchmark::DoNotOptimize(surface);
  }
  if (steps != LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * LIMIT);
}

// The same orbit as the ET4000's, C's pixel drawn as the program draws it.
void BM_TrackOrbitPackedNative(benchmark::State& state) { NativeOrbit<yardstick::Bytes>(state, 320, 365, true); }
BENCHMARK(BM_TrackOrbitPackedNative)->Unit(benchmark::kMillisecond);

// The 16-colour figure's yardstick, at 640x480.
void BM_TrackOrbitNative(benchmark::State& state) { NativeOrbit<yardstick::Planes>(state, 200, 228, false); }
BENCHMARK(BM_TrackOrbitNative)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 640 steps, x-major, as the core benchmark's line through the 16-colour driver.
void BM_XorLine640Packed(benchmark::State& state) {
  ProgramOnEt4000 program;
  if (!InMode(state, 1024)) return;
  graphicsState.writeMode = Xor;
  graphicsState.color = 12;
  for (auto _ : state) line256(0, 0, 640, 479);
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_XorLine640Packed)->Unit(benchmark::kMicrosecond);

void BM_XorLine640PackedNative(benchmark::State& state) {
  static yardstick::Bytes screen;
  for (auto _ : state) {
    screen.exclusiveOrLine(0, 0, 640, 479, 12);
    benchmark::DoNotOptimize(screen.bytes[0]);
  }
  state.SetItemsProcessed(state.iterations() * 640);
}
BENCHMARK(BM_XorLine640PackedNative)->Unit(benchmark::kMicrosecond);

}  // namespace
