// What the window host's turn costs a machine call while the program draws without polling:
// the same pixels (bit mask, latch load, write) on a headless PC and on one shown by the window
// host with its 60 Hz turn active (SDL's dummy video driver, so no display is needed). The two
// figures should be the same: the turn lies behind the attention word's one load.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "planar_pixels.h"
#include "platform/host/window/sdl_host.h"
#include "platform/machine.h"

namespace {

void SetMode12h() {
  Registers r{};
  r.ax = 0x0012;
  callInterrupt(0x10, r);
}

void BM_PixelHeadless(benchmark::State& state) {
  pc::Pc pc(pc::PcSettings{pc::VGA_BOARD, {}, {}});
  pc::ActiveMachine active(pc.machine());
  SetMode12h();
  DrawPlanarPixels(state);
}
BENCHMARK(BM_PixelHeadless);

void BM_PixelInWindowHost(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("SDL's dummy video driver is not available");
    return;
  }
  {
    pc::Pc pc(pc::PcSettings{pc::VGA_BOARD, {}, {}});
    pc::SdlHost host(pc, pc::WindowSettings{1, false, pc::PACE_MAX, {}}, true);
    pc::ActiveMachine active(pc.machine());
    SetMode12h();
    DrawPlanarPixels(state);
  }
  SDL_Quit();
}
BENCHMARK(BM_PixelInWindowHost);

}  // namespace
