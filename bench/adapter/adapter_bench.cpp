// The adapter's costs: one planar byte write through the machine interface as the driver makes
// it. The presenter's are in bench/presenter.
#include <benchmark/benchmark.h>

#include "planar_pixels.h"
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
  DrawPlanarPixels(state);
}
BENCHMARK(BM_PlanarByteWrite);

}  // namespace
