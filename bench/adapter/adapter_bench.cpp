// The adapter's costs: one planar byte write through the machine interface as the driver makes
// it. The presenter's are in bench/presenter.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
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

}  // namespace
