// The window host's present at 640x480 into a 1920x1080 full screen: the texture upload (the
// whole picture, or the 25 rows an orbit's trace line touches), the draw into the window
// (sharp-bilinear as the host does it, or one nearest-neighbour copy at the whole-number scale
// for comparison) and the swap. Needs a display: present.sh runs it on a virtual X server.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/host/window/sdl_sharp_scaler.h"
#include "platform/host/common/view_geometry.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 480;
constexpr int ORBIT_ROWS = 25;

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  pc::ViewGeometry view;
  std::vector<uint32_t> rgb = std::vector<uint32_t>(size_t(WIDTH) * HEIGHT);

  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("present bench", 0, 0, 1920, 1080, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return false;
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                WIDTH, HEIGHT);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    view = pc::Layout(WIDTH, HEIGHT, false, w, h);
    return picture != nullptr;
  }
};

Screen& TheScreen() {
  static Screen screen;
  static bool opened = screen.open();
  (void)opened;
  return screen;
}

void Present(benchmark::State& state, int rows, bool sharp) {
  Screen& s = TheScreen();
  if (!s.picture) {
    state.SkipWithError("no display (run bench/window/present.sh)");
    return;
  }
  pc::SdlSharpScaler scaler;
  for (auto _ : state) {
    SDL_Rect changed{0, 200, WIDTH, rows};
    SDL_UpdateTexture(s.picture, rows == HEIGHT ? nullptr : &changed,
                      s.rgb.data() + (rows == HEIGHT ? 0 : 200 * WIDTH), WIDTH * 4);
    if (sharp) {
      scaler.draw(s.renderer, s.picture, s.view);
    } else {
      // The old way: the largest whole-number scale, letterboxed.
      SDL_Rect target{320, 60, 1280, 960};
      SDL_SetTextureScaleMode(s.picture, SDL_ScaleModeNearest);
      SDL_RenderClear(s.renderer);
      SDL_RenderCopy(s.renderer, s.picture, nullptr, &target);
    }
    SDL_RenderPresent(s.renderer);
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.renderer, &info);
  state.SetLabel(std::string(info.name) + ", " + std::to_string(s.view.width) + "x" +
                 std::to_string(s.view.height));
}

void BM_PresentFullFrameSharpBilinear(benchmark::State& state) { Present(state, HEIGHT, true); }
void BM_PresentOrbitRowsSharpBilinear(benchmark::State& state) { Present(state, ORBIT_ROWS, true); }
void BM_PresentFullFrameWholeScale(benchmark::State& state) { Present(state, HEIGHT, false); }
void BM_PresentOrbitRowsWholeScale(benchmark::State& state) { Present(state, ORBIT_ROWS, false); }

BENCHMARK(BM_PresentFullFrameSharpBilinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOrbitRowsSharpBilinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullFrameWholeScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOrbitRowsWholeScale)->Unit(benchmark::kMicrosecond);

}  // namespace
