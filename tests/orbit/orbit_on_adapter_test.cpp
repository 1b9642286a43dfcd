// The orbit drawn through the whole program stack onto the simulated adapter: the drawing
// calls, the 16-colour driver routines, the real event poll, read back from the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

#include "driver/driver_state.h"
#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "platform/pc/pc.h"
#include "platform/monitor/presenter.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "orbit/display_switches.h"
#include "support/program_graphics.h"

namespace {

const PlaneView initialView = planeView;

struct ModeCase {
  const char* name;
  pc::Board board;
  uint16_t width, height;
  int16_t flags;
  double aspect;
};

using Pixels = std::map<std::pair<int, int>, uint8_t>;

class OrbitOnAdapter : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    const ModeCase& mode = GetParam();
    box_ = std::make_unique<pc::Pc>(pc::PcSettings{mode.board, {}, {}});
    active_ = std::make_unique<pc::ActiveMachine>(box_->machine());
    ResetProgramGraphics();
    ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
    ASSERT_EQ(graphicsSystem.SetMode(int16_t(mode.width), int16_t(mode.height), 16, mode.flags), 0);
    planeView = initialView;
    planeView.aspect = mode.aspect;
    SetUpPlaneView(mode.width, mode.height, mode.flags);
    showInitial = 1;
    colorByIteration = 0;
    traceLines = 1;
    traceErasePending = 0;
    abortEnabled = 1;
    iteration = 0;
  }
  void TearDown() override {
    planeView = initialView;
    active_.reset();
    box_.reset();
  }

  // Every pixel that is not black.
  Pixels Lit() {
    pc::Picture picture;
    pc::Present(box_->vga(), picture);
    EXPECT_EQ(picture.width, GetParam().width);
    EXPECT_EQ(picture.height, GetParam().height);
    Pixels lit;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (uint8_t index = picture.indices[size_t(y) * picture.width + x]) lit[{x, y}] = index;
    return lit;
  }

  // Without trace lines each pixel keeps the colour of the last step that drew it.
  Pixels Expected(int32_t previousIteration) {
    Pixels expected;
    auto plot = [&](const Complex& value, int32_t k) {
      int16_t x, y;
      PlaneToScreen(value, x, y);
      ClampToScreen(x, y);
      expected[{x, y}] = uint8_t(k & 15);  // the 16-colour driver keeps the low 4 bits
    };
    Complex point = ScreenToPlane(currentPoint.x, currentPoint.y);
    if (showInitial) plot(point, colorByIteration && previousIteration ? previousIteration : 15);
    Complex value(0, 0), before(0, 0);
    for (int32_t step = 0; step < iterationLimit; ++step) {
      value = value * value + point;
      if (Norm(value) >= 4.0 || value == before || value == Complex(0, 0)) break;
      before = value;
      if (step != 0) plot(value, colorByIteration ? step : 15);
    }
    for (auto it = expected.begin(); it != expected.end();)
      it = it->second == 0 ? expected.erase(it) : std::next(it);
    return expected;
  }

  std::unique_ptr<pc::Pc> box_;
  std::unique_ptr<pc::ActiveMachine> active_;
};

struct PointCase {
  int16_t x, y;  // in 640x480 terms; scaled to the mode's height
  int32_t limit;
};
// A 2-cycle near -1 + 0.1i, a slow escape near -0.75 + 0.05i, a slow inward spiral.
constexpr PointCase POINTS[] = {{200, 228, 256}, {230, 234, 1000}, {308, 162, 1000}};

OrbitPoint Scaled(const PointCase& p, uint16_t height) {
  return OrbitPoint{p.x, int16_t(p.y * height / 480)};
}

TEST_P(OrbitOnAdapter, PixelsLandWhereTheOrbitGoesInTheirStepColours) {
  for (int16_t byIteration : {0, 1}) {
    for (const PointCase& p : POINTS) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " colour by step " << byIteration);
      ClearScreen(0);
      traceLines = 0;
      colorByIteration = byIteration;
      currentPoint = Scaled(p, GetParam().height);
      iterationLimit = p.limit;
      int32_t before = iteration;
      TrackOrbit();
      EXPECT_EQ(Lit(), Expected(before));
    }
  }
}

TEST_P(OrbitOnAdapter, EraseLeavesTheScreenBlack) {
  // A 2-cycle draws each line twice, which removes it again: look for lines over all points.
  bool tracesShown = false;
  for (const PointCase& p : POINTS) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    ClearScreen(0);
    currentPoint = Scaled(p, GetParam().height);
    iterationLimit = p.limit;
    TrackOrbit();
    for (const auto& [at, index] : Lit()) tracesShown |= index == TRACE_COLOR;
    EraseOrbit();
    EXPECT_TRUE(Lit().empty());
  }
  EXPECT_TRUE(tracesShown);
}

// The walk keeps only the latest point's trace lines by tracking each point twice: the second
// run's exclusive-or lines take the first run's away and the pixels stay where they were.
TEST_P(OrbitOnAdapter, TrackingTwiceRemovesTheTraceLinesAndKeepsThePixels) {
  for (const PointCase& p : POINTS) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    ClearScreen(0);
    currentPoint = Scaled(p, GetParam().height);
    iterationLimit = p.limit;
    TrackOrbit();
    Pixels once = Lit();
    TrackOrbit();
    Pixels twice = Lit();

    Pixels orbitPixels = Expected(0);
    EXPECT_GT(once.size(), orbitPixels.size()) << "the first run shows trace lines";
    ASSERT_EQ(twice.size(), orbitPixels.size());
    for (const auto& [at, index] : twice) {
      EXPECT_TRUE(orbitPixels.count(at)) << at.first << "," << at.second;
      // A pixel a later line crossed keeps the crossing, the same in both runs.
      EXPECT_EQ(index, once[at]) << at.first << "," << at.second;
    }
  }
}

TEST_P(OrbitOnAdapter, EscAbortsTheOrbitMidway) {
  currentPoint = Scaled(POINTS[0], GetParam().height);
  iterationLimit = 65536;
  int polls = 0;
  box_->setSafePointHook([&] {
    if (++polls == 5000) box_->keyboard().push(KEY_ESC);
  });
  EXPECT_THROW(TrackOrbit(), AbortRequest);
  box_->setSafePointHook(nullptr);
  EXPECT_GT(iteration, 0);
  EXPECT_LT(iteration, 65536);
  EXPECT_EQ(orbitStatus, ORBIT_IN_SET);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OrbitOnAdapter,
    ::testing::Values(ModeCase{"vga", pc::VGA_BOARD, 640, 480, 0, 1.0},
                      ModeCase{"ega", pc::EGA_BOARD, 640, 350, MODE_FLAG_EGA, 1.33}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
