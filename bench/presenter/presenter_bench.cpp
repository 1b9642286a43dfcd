// The presenter's costs, each beside its yardstick in the same run: a whole frame converted
// (every row, as after a palette change) at each kernel level, against a memcpy of the
// picture's own bytes (its RGB words and its pixel values); and a typical orbit frame, where
// the trace line has touched 25 of the 480 rows, against the whole frame; and a frame where
// nothing changed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/monitor/presenter.h"
#include "platform/vga/adapter_fixture.h"
#include "platform/boards.h"

namespace {

using vga_test::Adapter;
using vga_test::SetMode;

// The 256-colour frames are the ET4000's own modes; the plain VGA board, with room for
// 1024x768, takes the 16-colour ones, 1024x768 by a geometry programmed on mode 12h.
constexpr pc::Board BIG_VGA{pc::BoardKind::Vga, "vga", 1024};

const pc::Board& BoardFor(const benchmark::State& state) {
  return state.range(2) == 256 ? pc::DEFAULT_BOARD.board : BIG_VGA;
}

void RandomMemory(pc::Vga& vga) {
  std::mt19937 random(7);
  for (uint8_t& b : vga.videoMemory().bytes()) b = uint8_t(random());
}

// Programs the CRT controller by hand for a width x height 16-colour frame on top of mode 12h:
// the geometry the presenter reads (display end, scan lines, offset).
void SetPlanarGeometry(unsigned width, unsigned height) {
  SetMode(0x12);
  const unsigned last = height - 1;
  outw(0x3D4, 0x0011);  // unprotect
  outw(0x3D4, uint16_t(0x01 | (width / 8 - 1) << 8));
  outw(0x3D4, uint16_t(0x12 | (last & 0xFF) << 8));
  outw(0x3D4, uint16_t(0x07 | ((last >> 8 & 1) << 1 | (last >> 9 & 1) << 6 | 0x10) << 8));
  outw(0x3D4, 0x4009);  // one scan line per row
  outw(0x3D4, uint16_t(0x13 | width / 16 << 8));
}

bool Prepare(benchmark::State& state, Adapter& adapter, pc::Picture& picture) {
  const unsigned width = unsigned(state.range(0)), height = unsigned(state.range(1));
  if (state.range(2) == 256)
    SetMode(width == 640 ? 0x2E : 0x38);
  else
    SetPlanarGeometry(width, height);
  RandomMemory(adapter.vga);
  pc::Present(adapter.vga, picture);
  if (picture.width == int(width) && picture.height == int(height)) return true;
  state.SkipWithError("the mode did not give the wanted geometry");
  return false;
}

// Arguments: width, height, colours, kernel level (0 scalar, 1 SSSE3, 2 AVX2, 3 AVX-512).
void BM_PresentWholeFrame(benchmark::State& state) {
  const auto level = pc::KernelLevel(state.range(3));
  if (level > pc::BestKernelLevel()) {
    state.SkipWithError("this CPU lacks the instruction set");
    return;
  }
  Adapter adapter(BoardFor(state));
  pc::Picture picture;
  if (!Prepare(state, adapter, picture)) return;
  for (auto _ : state) {
    adapter.vga.noteRegisterChange();
    pc::Present(adapter.vga, picture, level);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_PresentWholeFrame)
    ->ArgsProduct({{640}, {480}, {16, 256}, {0, 1, 2, 3}})
    ->ArgsProduct({{1024}, {768}, {16, 256}, {0, 1, 2, 3}});

// The bytes a whole frame writes: the RGB words and the pixel values of every pixel.
void BM_MemcpyPictureBytes(benchmark::State& state) {
  const size_t pixels = size_t(state.range(0)) * size_t(state.range(1));
  // The destinations are moved 64 bytes on, so that sources and destinations do not share
  // their offsets within a page: that 4 KiB aliasing slows some copy sizes tenfold.
  std::vector<uint32_t> rgbFrom(pixels, 0x5A5A5A), rgbTo(pixels + 16);
  std::vector<uint8_t> indicesFrom(pixels, 0x5A), indicesTo(pixels + 64);
  for (auto _ : state) {
    std::memcpy(rgbTo.data() + 16, rgbFrom.data(), pixels * 4);
    std::memcpy(indicesTo.data() + 64, indicesFrom.data(), pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * pixels * 5));
}
BENCHMARK(BM_MemcpyPictureBytes)->Args({640, 480})->Args({1024, 768});

// A kept 640x480 picture after an orbit step's drawing: a trace line across 25 rows, one
// plane cell a row, as the XOR line leaves them.
void BM_PresentOrbitFrame(benchmark::State& state) {
  Adapter adapter(BIG_VGA);
  pc::Picture picture;
  state.SetLabel("640x480x16, 25 rows touched");
  SetMode(0x12);
  RandomMemory(adapter.vga);
  pc::Present(adapter.vga, picture);
  pc::VideoMemory& memory = adapter.vga.videoMemory();
  uint32_t step = 0;
  for (auto _ : state) {
    const unsigned top = step++ % 400;
    for (unsigned row = top; row < top + 25; ++row) {
      const uint32_t cell = row * 80 + 20 + (row - top) / 2;
      memory.setCell(cell, memory.cell(cell) ^ 0x40404040);
    }
    pc::Present(adapter.vga, picture);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
}
BENCHMARK(BM_PresentOrbitFrame);

// A kept picture with nothing changed: the sweep over the change map alone.
void BM_PresentUnchanged(benchmark::State& state) {
  Adapter adapter(BIG_VGA);
  pc::Picture picture;
  SetMode(0x12);
  RandomMemory(adapter.vga);
  pc::Present(adapter.vga, picture);
  for (auto _ : state) {
    pc::Present(adapter.vga, picture);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
}
BENCHMARK(BM_PresentUnchanged);

}  // namespace
