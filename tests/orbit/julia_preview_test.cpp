// The Julia preview on the simulated adapter: the escape count's rules and its one poll per
// pixel, and a preview that Esc abandons midway, read back from the picture.
#include <gtest/gtest.h>

#include <vector>

#include "driver/cursor.h"
#include "orbit/julia_preview.h"
#include "orbit/plane_view.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"

namespace {

const PlaneView initialView = planeView;

class JuliaPreviewTest : public shell_test::ShellTest,
                         public testing::WithParamInterface<int16_t> {
 protected:
  void SetUp() override {
    planeView = initialView;
    videoChoice = GetParam();
    SetUpScreen();
    juliaShown = 0;
  }
  void TearDown() override { planeView = initialView; }
};

struct CountCase {
  Complex c, start;
  int32_t limit, count;
};

TEST_P(JuliaPreviewTest, EscapeCountFollowsTheStopRules) {
  const CountCase cases[] = {
      {{0, 0}, {0, 0}, 256, 0},       // 0 again at once: equals the previous value
      {{0, 0}, {1, 0}, 256, 0},       // 1 again: a return to the start
      {{0, 0}, {1.5, 0}, 256, 0},     // escapes at the first step
      {{2, 0}, {0, 0}, 256, 0},       // |z| = 2 exactly at the first step already escapes
      {{0, 0}, {1.06, 0}, 256, 3},    // the fourth new value is the first to escape
      {{0, 0}, {1.06, 0}, 4, 3},
      {{0, 0}, {1.06, 0}, 3, 0},      // the limit comes first: bounded
      {{0, 1}, {0, 0}, 65536, 0},     // a 2-cycle runs to the limit
      // The previous value starts as 0, not as the start: 0 at the first step is a repeat.
      {{-4, 0}, {2, 0}, 256, 0},
  };
  for (const CountCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "c " << k.c.re << "," << k.c.im << " from " << k.start.re
                                    << "," << k.start.im << " limit " << k.limit);
    c = k.c;
    z = k.start;
    iterationLimit = k.limit;
    EXPECT_EQ(JuliaEscapeCount(), k.count);
    EXPECT_TRUE(initial == k.start);
  }
}

TEST_P(JuliaPreviewTest, EscapeCountPollsOncePerPixel) {
  c = Complex(0, 1);
  z = Complex(0, 0);
  iterationLimit = 65536;
  Type({0x1E61, 0x3062});  // 'a', 'b'
  EXPECT_EQ(JuliaEscapeCount(), 0);
  EXPECT_EQ(pc_.keyboard().pending(), 1);
  EXPECT_EQ(JuliaEscapeCount(), 0);
  EXPECT_EQ(pc_.keyboard().pending(), 0);
  Type({KEY_ESC});
  EXPECT_THROW(JuliaEscapeCount(), AbortRequest);
}

// Harmless keys fed one at a time let exactly `done` pixels finish; Esc then stops the next
// one after its count, before its colour replaces the white marker.
TEST_P(JuliaPreviewTest, EscLeavesThePreviewHalfDrawnWithTheMarkerOnTheStoppedPixel) {
  const JuliaWindowArea w = JuliaWindow;
  const int done = (w.width - 1) * 20 + 7;
  int fed = 0;
  pc_.setSafePointHook([&] {
    if (pc_.keyboard().pending() != 0 || fed > done) return;
    pc_.keyboard().push(fed++ < done ? 0x1E61 : KEY_ESC);
  });
  currentPoint = {230, int16_t(234 * graphicsState.screenHeight / 480)};
  iterationLimit = 256;
  EXPECT_THROW(PreviewJulia(), AbortRequest);
  pc_.setSafePointHook(nullptr);
  EXPECT_EQ(juliaShown, 0);

  // The expected window, replaying the rules pixel by pixel up to the stopped one.
  const int width = graphicsState.screenWidth;
  std::vector<uint8_t> expected(size_t(width) * graphicsState.screenHeight, 0);
  auto put = [&](int x, int y, int index) { expected[size_t(y) * width + x] = uint8_t(index); };
  for (int x = w.left; x <= w.left + w.width; ++x) put(x, w.top, 15), put(x, w.top + w.height, 15);
  for (int y = w.top; y <= w.top + w.height; ++y) put(w.left, y, 15), put(w.left + w.width, y, 15);
  const Complex point = ScreenToPlane(currentPoint.x, currentPoint.y);
  const double step = 4.0 / w.width;
  const double ystep = double(Extended(planeView.aspect) * step);
  int pixel = 0;
  for (int row = 1; row <= w.halfHeight && pixel <= done; ++row) {
    for (int col = 1; col < w.width && pixel <= done; ++col, ++pixel) {
      if (pixel == done) {
        put(w.left + col, w.top + row, 15);
        continue;
      }
      Complex value(double(Extended(col - w.halfWidth) * step),
                    double(Extended(w.halfHeight - row) * ystep));
      const Complex start = value;
      Complex before(0, 0);
      int32_t n = 0;
      for (int32_t k = 0; k < iterationLimit; ++k) {
        value = value * value + point;
        if (Norm(value) >= 4.0) {
          n = k;
          break;
        }
        if (value == before || value == start) break;
        before = value;
      }
      put(w.left + col, w.top + row, n & 15);
      put(w.left + w.width - col, w.top + w.height - row, n & 15);
    }
  }

  // The window pixel by pixel; colours show in the rows done.
  const std::vector<uint8_t> shown = Pixels();
  int lit = 0;
  for (int y = w.top; y <= w.top + w.height; ++y)
    for (int x = w.left; x <= w.left + w.width; ++x) {
      const size_t k = size_t(y) * width + x;
      EXPECT_EQ(shown[k], expected[k]) << x << "," << y;
      lit += shown[k] != 0 && x != w.left && x != w.left + w.width && y != w.top &&
             y != w.top + w.height;
    }
  EXPECT_GT(lit, 100) << "the rows done show colours";
}

// Any pixel on the screen is a point, the leftmost column too; only the "no point" of a
// program that has not picked one yet falls back to the pixel of 0 + 0i.
TEST_P(JuliaPreviewTest, JuliaPointIsTheCurrentPointOrBeforeAnyTheOrigin) {
  const int16_t maxX = planeView.maxX, maxY = planeView.maxY;
  struct Case {
    OrbitPoint current, expected;
  };
  const Case cases[] = {
      {{-1, -1}, {planeView.originX, planeView.originY}},
      {{0, 100}, {0, 100}},
      {{0, 0}, {0, 0}},
      {{maxX, maxY}, {maxX, maxY}},
  };
  for (const Case& k : cases) {
    currentPoint = k.current;
    const OrbitPoint point = JuliaPoint();
    EXPECT_EQ(point.x, k.expected.x) << k.current.x << "," << k.current.y;
    EXPECT_EQ(point.y, k.expected.y) << k.current.x << "," << k.current.y;
  }
}

// The preview hides the cursor while it draws; once it is complete the cursor shows again.
TEST_P(JuliaPreviewTest, ACompletePreviewLeavesTheCursorAsItFoundIt) {
  currentPoint = {-1, -1};
  iterationLimit = 256;
  ASSERT_EQ(cursorState.hideCount, 1);
  PreviewJulia();
  EXPECT_EQ(cursorState.hideCount, 1);
  // From the pick loop, where the cursor is shown.
  ShowCursor();
  PreviewJulia();
  EXPECT_EQ(cursorState.hideCount, 0);
  HideCursor();
}

TEST_P(JuliaPreviewTest, ClearBlanksTheWholeWindowFrameIncluded) {
  currentPoint = {-1, -1};
  iterationLimit = 256;
  PreviewJulia();
  EXPECT_EQ(juliaShown, 1);
  ClearJuliaWindow();
  EXPECT_EQ(juliaShown, 0);
  const JuliaWindowArea w = JuliaWindow;
  const std::vector<uint8_t> shown = Pixels();
  for (int y = w.top; y <= w.top + w.height; ++y)
    for (int x = w.left; x <= w.left + w.width; ++x)
      ASSERT_EQ(shown[size_t(y) * graphicsState.screenWidth + x], 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Modes, JuliaPreviewTest, testing::Values(int16_t(1), int16_t(0)),
                         [](const auto& info) { return info.param ? "vga" : "ega_mode"; });

}  // namespace
