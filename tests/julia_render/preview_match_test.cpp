// The exact render of a header that F10 saved equals, pixel for pixel inside the frame, the F9
// window the program drew on the simulated adapter: the palette index of the picture as
// shown and the colour the screen gave it. In the VGA's 640x480 and the EGA mode with 16
// colours (aspects 1.0 and 1.33), and at 1024x768 with 256.
#include <gtest/gtest.h>

#include <filesystem>

#include "julia_render/header_file.h"
#include "julia_render/picture_colors.h"
#include "julia_render/render.h"
#include "orbit/julia_header.h"
#include "orbit/julia_preview.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "platform/boards.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const PlaneView initialView = planeView;

struct ModeCase {
  const char* name;
  pc::Board board;
  int16_t videoChoice;
  int colorCount;
  int32_t limit;
};

const ModeCase MODES[] = {
    {"vga_640x480x16", pc::Board{pc::BoardKind::Vga, "vga", 256}, 1, 16, 256},
    {"ega_mode", pc::Board{pc::BoardKind::Vga, "vga", 256}, 0, 16, 1024},
    {"et4000_1024x768x256", pc::ET4000_RECORD.board, -1, 256, 512},
};

class PreviewMatchTest : public shell_test::ShellTest, public testing::WithParamInterface<ModeCase> {
 protected:
  PreviewMatchTest() : ShellTest(shell_test::OnBoard(GetParam().board)) {}
  void SetUp() override {
    folder_ = test_files::NewScratchFolder();
    kept_ = fs::current_path();
    fs::current_path(folder_);
    planeView = initialView;
    videoChoice = GetParam().videoChoice;
    SetUpScreen();
  }
  void TearDown() override {
    fs::current_path(kept_);
    fs::remove_all(folder_);
    planeView = initialView;
  }

  fs::path folder_, kept_;
};

TEST_P(PreviewMatchTest, ExactRenderAtTheWindowSizeIsTheF9Window) {
  const ModeCase& mode = GetParam();
  ASSERT_EQ(graphicsState.colorCount, mode.colorCount);
  const JuliaWindowArea w = JuliaWindow;
  const int width = graphicsState.screenWidth, height = graphicsState.screenHeight;
  // Points of the plane as fractions of the screen: the rabbit, a dendrite near the cusp, dust
  // outside the set, and a point of the real axis.
  const double points[][2] = {{0.477, 0.314}, {0.553, 0.497}, {0.36, 0.35}, {0.30, 0.5}};
  for (const auto& point : points) {
    currentPoint = {int16_t(point[0] * width), int16_t(point[1] * height)};
    SCOPED_TRACE(testing::Message() << mode.name << " point " << currentPoint.x << "," << currentPoint.y);
    iterationLimit = mode.limit;
    PreviewJulia();
    Type({0x254B, KEY_ENTER});  // K
    SaveJuliaHeader();

    JuliaParameters parameters;
    std::string error;
    ASSERT_TRUE(ReadJuliaHeaderFile("K.img", parameters, error)) << error;
    const RenderJob job{parameters, w.width, w.height, mode.limit, mode.colorCount, true, nullptr, 3};
    const std::vector<uint8_t> rendered = RenderJulia(job, nullptr);
    const std::vector<Rgb8> colors = PictureColors(mode.colorCount, parameters.aspect);

    pc::Picture shown;
    pc::Present(pc_.vga(), shown);
    int differing = 0, lit = 0;
    for (int row = 1; row < w.height; ++row)
      for (int col = 1; col < w.width; ++col) {
        const size_t screen = size_t(w.top + row) * width + w.left + col;
        const uint8_t index = rendered[size_t(row) * w.width + col];
        const Rgb8 color = colors[index];
        const uint32_t rgb = uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue;
        differing += shown.indices[screen] != index || (shown.rgb[screen] & 0xFFFFFF) != rgb;
        lit += index != 0;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 100) << "the window shows more than the set's black";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PreviewMatchTest, testing::ValuesIn(MODES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
