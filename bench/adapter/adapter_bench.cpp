// The adapter's costs: one planar byte write through the machine interface as the driver makes
// it, and the presenter turning 16-colour and 256-colour frames into RGB, each beside a plain
// memcpy of the frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/machine.h"
#include "platform/host/presenter.h"
#include "platform/machine.h"
#include "platform/vga/vga.h"

namespace {

struct Adapter {
  explicit Adapter(unsigned videoKb = 256)
      : vga(machine, pc::Board{pc::BoardKind::Vga, "vga", videoKb}), active(machine) {}
  pc::Machine machine;
  pc::Vga vga;
  pc::ActiveMachine active;
};

void SetMode(uint8_t mode) {
  Registers r{};
  r.ax = mode;
  callInterrupt(0x10, r);
}

void RandomMemory(pc::Vga& vga) {
  std::mt19937 random(7);
  for (uint8_t& b : vga.videoMemory().bytes()) b = uint8_t(random());
}

// Programs the CRT controller by hand for a width x height frame of 16 or 256 colours: the
// geometry the presenter reads (display end, scan lines, offset) of a super-VGA mode.
void SetGeometry(unsigned width, unsigned height, bool packed) {
  SetMode(packed ? 0x13 : 0x12);
  const unsigned characters = packed ? width / 4 : width / 8;
  const unsigned last = height - 1;
  outw(0x3D4, 0x0011);  // unprotect
  outw(0x3D4, uint16_t(0x01 | (characters - 1) << 8));
  outw(0x3D4, uint16_t(0x12 | (last & 0xFF) << 8));
  outw(0x3D4, uint16_t(0x07 | ((last >> 8 & 1) << 1 | (last >> 9 & 1) << 6 | 0x10) << 8));
  outw(0x3D4, 0x4009);  // one scan line per row
  outw(0x3D4, uint16_t(0x13 | (packed ? width / 8 : width / 16) << 8));
}

void BM_PlanarByteWrite(benchmark::State& state) {
  Adapter adapter;
  SetMode(0x12);
  outw(0x3CE, 0x0205);
  uint16_t offset = 0;
  uint8_t mask = 0x80;
  for (auto _ : state) {
    outw(0x3CE, uint16_t(0x08 | mask << 8));
    benchmark::DoNotOptimize(videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset));
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, 0x0C);
    offset = uint16_t((offset + 1) % 38400);
    mask = uint8_t(mask >> 1 | mask << 7);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanarByteWrite);

void BM_Present(benchmark::State& state) {
  const unsigned width = unsigned(state.range(0)), height = unsigned(state.range(1));
  const bool packed = state.range(2) == 256;
  Adapter adapter(1024);
  SetGeometry(width, height, packed);
  RandomMemory(adapter.vga);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  if (picture.width != int(width) || picture.height != int(height)) {
    state.SkipWithError("the registers did not give the wanted geometry");
    return;
  }
  for (auto _ : state) {
    pc::Present(adapter.vga, picture);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_Present)->Args({640, 480, 16})->Args({640, 480, 256})->Args({1024, 768, 16})->Args({1024, 768, 256});

// The frame's bytes in video memory: four planes of width x height / 8, or one byte per pixel.
void BM_MemcpyFrameBytes(benchmark::State& state) {
  const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * (state.range(2) == 256 ? 1 : 4) / (state.range(2) == 256 ? 1 : 8);
  // The destination is moved 64 bytes on, so that source and destination do not share their
  // offsets within a page: that 4 KiB aliasing slows some copy sizes tenfold.
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes + 64);
  uint8_t* destination = to.data() + 64;
  for (auto _ : state) {
    std::memcpy(destination, from.data(), bytes);
    benchmark::DoNotOptimize(destination);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyFrameBytes)->Args({640, 480, 16})->Args({640, 480, 256})->Args({1024, 768, 16})->Args({1024, 768, 256});

}  // namespace
