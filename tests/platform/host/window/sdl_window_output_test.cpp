// The window host's outputs without a display: the GL driver names taken for software
// rendering, and the window-surface output on SDL's dummy driver, whose surface is plain
// memory: a whole picture drawn with its letterbox black, then a change drawn into its own
// rows and no others.
#include "platform/host/window/sdl_window_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/host/window/software_sharp_scaler.h"

namespace {

TEST(SdlWindowOutput, SoftwareGlDriversAreKnownByName) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"SWR (LLVM 6.0, AVX2)", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (NVIDIA GeForce RTX 3070)", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(pc::SoftwareGlRenderer(name), software) << name;
}

class SurfaceOutput : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, WIDTH, HEIGHT, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    output_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  uint32_t at(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
  }

  // The drawn picture, pixel by pixel, against the scaler's rows; "" when it matches.
  std::string differences(const pc::Picture& picture, const pc::ViewGeometry& view) {
    pc::SoftwareSharpScaler scaler;
    scaler.layout(view);
    std::vector<uint32_t> row(size_t(view.width));
    for (int y = 0; y < view.height; ++y) {
      scaler.scaleRow(picture.rgb.data(), y, row.data());
      for (int x = 0; x < view.width; ++x)
        if ((at(view.left + x, view.top + y) & 0xFFFFFF) != row[size_t(x)])
          return "drawn pixel " + std::to_string(x) + ", " + std::to_string(y);
    }
    return "";
  }

  static constexpr int WIDTH = 1000, HEIGHT = 700;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<pc::SdlWindowOutput> output_;
};

TEST_F(SurfaceOutput, DrawsTheWholePictureThenOnlyTheRowsAChangeShowsIn) {
  output_ = pc::OpenWindowOutput(window_, pc::RenderPath::Software);
  ASSERT_NE(output_, nullptr);
  pc::Picture picture;
  picture.width = 640;
  picture.height = 480;
  picture.rgb.resize(640 * 480);
  std::mt19937 random(5);
  for (uint32_t& pixel : picture.rgb) pixel = random() & 0xFFFFFF;
  const pc::ViewGeometry view = pc::Layout(640, 480, false, WIDTH, HEIGHT);
  ASSERT_GT(view.left, 0);  // letterboxed left and right

  // Whatever the surface held before, the letterbox comes out black.
  SDL_FillRect(SDL_GetWindowSurface(window_), nullptr, 0xFFFFFF);
  output_->show(picture, {0, 480}, true, view);
  EXPECT_EQ(differences(picture, view), "");
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(WIDTH - 1, HEIGHT - 1), 0u);

  // Rows 200 to 209 change; a mark on the window rows far from them must stay.
  for (int y = 200; y < 210; ++y)
    for (int x = 0; x < 640; ++x) picture.rgb[size_t(y) * 640 + size_t(x)] ^= 0x808080;
  uint32_t* pixels = static_cast<uint32_t*>(SDL_GetWindowSurface(window_)->pixels);
  const size_t pitch = size_t(SDL_GetWindowSurface(window_)->pitch / 4);
  const int above = view.top + view.height * 190 / 480, below = view.top + view.height * 220 / 480;
  pixels[size_t(above) * pitch + size_t(view.left)] = 0x123456;
  pixels[size_t(below) * pitch + size_t(view.left)] = 0x123456;
  output_->show(picture, {200, 210}, false, view);
  EXPECT_EQ(at(view.left, above), 0x123456u) << "a row the change does not show in was drawn";
  EXPECT_EQ(at(view.left, below), 0x123456u) << "a row the change does not show in was drawn";
  // With the marks put back as the picture has them, the window shows the changed picture.
  pc::SoftwareSharpScaler scaler;
  scaler.layout(view);
  std::vector<uint32_t> row(size_t(view.width));
  for (int y : {above, below}) {
    scaler.scaleRow(picture.rgb.data(), y - view.top, row.data());
    pixels[size_t(y) * pitch + size_t(view.left)] = row[0];
  }
  EXPECT_EQ(differences(picture, view), "");
}

}  // namespace
