/*
 * Checks how the view maps pixels to complex values and back, and how clipped drawing is kept on
 * the screen. SetUpPlaneView derives the scale, origin and limits from a mode's size, and
 * ScreenToPlane, PlaneToScreen and ClampToScreen then read them from the shared planeView. The
 * tests therefore set the view up before they convert or clamp. Drawing goes through the recording
 * driver, so results are compared as recorded calls. Many expectations are exact double
 * comparisons, which hold only if the arithmetic runs in extended precision and rounds once.
 */
#include "orbit/plane_view.h"

#include <gtest/gtest.h>

#include "driver/graphics_state.h"
#include "orbit/recording_set.h"

namespace {

// The view as static initialisation left it, before any test changed it.
const PlaneView initialView = planeView;

class PlaneViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planeView = initialView;
    // Installs the recording driver as well as emptying the log; without it the clipped draws
    // would not reach recorded.
    ResetRecording();
  }
  void TearDown() override { planeView = initialView; }
};

TEST_F(PlaneViewTest, InitialValuesAreThoseOfThe640By480View) {
  EXPECT_EQ(initialView.originX, 320);
  EXPECT_EQ(initialView.originY, 240);
  EXPECT_EQ(initialView.spanRe, 5.333333333);
  EXPECT_EQ(initialView.aspect, 1.0);
  EXPECT_EQ(initialView.left, -2.6666666665);
  EXPECT_EQ(initialView.top, 2.0);
  EXPECT_EQ(initialView.dx, 5.333333333 / 640.0);
  EXPECT_EQ(initialView.dy, initialView.dx);
  // The limits stay 0 until SetUpPlaneView runs, so clamping before that would pull every point to
  // (0, 0).
  EXPECT_EQ(initialView.maxX, 0);
  EXPECT_EQ(initialView.maxY, 0);
}

TEST_F(PlaneViewTest, DefaultModeFigures) {
  SetUpPlaneView(640, 480, 0);
  EXPECT_EQ(planeView.dx, 0.0083333333328125);
  EXPECT_EQ(planeView.dx, initialView.dx);
  EXPECT_EQ(planeView.dy, planeView.dx);
  EXPECT_EQ(planeView.originX, 320);
  EXPECT_EQ(planeView.originY, 240);
  EXPECT_EQ(planeView.maxX, 639);
  EXPECT_EQ(planeView.maxY, 479);
  EXPECT_EQ(planeView.left, -2.6666666665);
  EXPECT_EQ(planeView.top, 2.0);

  // dx is rounded to double while left and top are not recomputed from it: the origin pixel
  // lands just beside 0 + 0i.
  Complex origin = ScreenToPlane(320, 240);
  // 320 * dx cancels left except for the rounding error of dx, which leaves about 1e-16 instead of
  // zero.
  EXPECT_GT(origin.Real(), 0.5e-16);
  EXPECT_LT(origin.Real(), 2e-16);
  // 240 * dy is 1.999999999875, so subtracting it from the fixed top of 2.0 leaves 1.25e-10.
  EXPECT_NEAR(origin.Imag(), 1.25e-10, 1e-15);
  // Computed in extended precision and rounded once.
  EXPECT_EQ(origin.Real(), double(Extended(320.0) * planeView.dx + planeView.left));
  EXPECT_EQ(origin.Imag(), double(Extended(2.0) - Extended(240.0) * planeView.dy));
}

TEST_F(PlaneViewTest, EgaViewRecomputesTop) {
  // The aspect has to be in place before the setup call, which multiplies it into dy: 1.33 *
  // 0.00833333 gives about 0.0110833, and 175 rows of that give a top near 1.93958.
  planeView.aspect = 1.33;
  SetUpPlaneView(640, 350, 1);
  EXPECT_EQ(planeView.dy, double(Extended(1.33) * planeView.dx));
  EXPECT_EQ(planeView.originY, 175);
  EXPECT_EQ(planeView.maxY, 349);
  EXPECT_EQ(planeView.top, double(Extended(175.0) * planeView.dy));
  EXPECT_NEAR(planeView.top, 1.9395833332, 1e-10);
}

TEST_F(PlaneViewTest, TopFollowsTheScreenShapeOnlyWhereItMust) {
  struct Case {
    uint16_t width, height;
    double aspect;
    bool topRecomputed;
  };
  // At 800x600, 300 rows of 5.333333333 / 800 already come to about 2.0, so top can stay. At
  // 640x350, 175 rows of 0.0083333 reach only about 1.4583, and a top of 2.0 would move the real
  // axis off originY.
  for (Case k : {Case{800, 600, 1.0, false}, Case{1024, 768, 1.0, false},
                 // 640x350 reached without the EGA switch: the axis at originY must still
                 // be im = 0.
                 Case{640, 350, 1.0, true}}) {
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height);
    // Starting from the initial view keeps a top recomputed for one case out of the next.
    planeView = initialView;
    planeView.aspect = k.aspect;
    SetUpPlaneView(k.width, k.height, 0);
    EXPECT_EQ(planeView.originX, k.width / 2);
    EXPECT_EQ(planeView.dx, double(Extended(5.333333333) / Extended(k.width)));
    if (k.topRecomputed) {
      EXPECT_EQ(planeView.top, double(Extended(planeView.originY) * planeView.dy));
    } else {
      EXPECT_EQ(planeView.top, 2.0);
    }
    EXPECT_NEAR(ScreenToPlane(planeView.originX, planeView.originY).Imag(), 0.0, 1e-9);
    EXPECT_NEAR(ScreenToPlane(planeView.originX, planeView.originY).Real(), 0.0, 1e-9);
  }
}

TEST_F(PlaneViewTest, PlaneToScreenTruncatesTowardZero) {
  SetUpPlaneView(640, 480, 0);
  const double dx = planeView.dx;
  struct Case {
    double steps;  // multiples of dx (and dy)
    int16_t x, y;
  };
  // The offset is truncated before it is combined with the origin: -1.5 steps become -1, giving x
  // = 320 - 1 and, as y grows downward, y = 240 + 1.
  for (Case k : {Case{-0.5, 320, 240}, Case{0.5, 320, 240}, Case{-1.5, 319, 241},
                 Case{1.5, 321, 239}, Case{-0.0, 320, 240}, Case{100.25, 420, 140}}) {
    SCOPED_TRACE(k.steps);
    int16_t x = 0, y = 0;
    PlaneToScreen(Complex(k.steps * dx, k.steps * dx), x, y);
    EXPECT_EQ(x, k.x);
    EXPECT_EQ(y, k.y);
  }
}

TEST_F(PlaneViewTest, PlaneToScreenKeepsOnlyTheLow16Bits) {
  SetUpPlaneView(640, 480, 0);
  int16_t x = 0, y = 0;
  // 65536 + 5 pixels to the right wraps onto originX + 5; 65536 + 7 up onto originY - 7.
  PlaneToScreen(Complex(65541.0 * planeView.dx + planeView.dx / 4,
                        65543.0 * planeView.dy + planeView.dy / 4),
                x, y);
  EXPECT_EQ(x, 325);
  EXPECT_EQ(y, 233);
}

TEST_F(PlaneViewTest, ClampToScreen) {
  SetUpPlaneView(640, 480, 0);
  struct Case {
    int16_t x, y, clampedX, clampedY;
  };
  for (Case k : {Case{-5, 700, 0, 479}, Case{640, -1, 639, 0}, Case{0, 479, 0, 479},
                 Case{639, 0, 639, 0}, Case{-32768, 32767, 0, 479}, Case{300, 200, 300, 200}}) {
    int16_t x = k.x, y = k.y;
    ClampToScreen(x, y);
    EXPECT_EQ(x, k.clampedX) << k.x;
    EXPECT_EQ(y, k.clampedY) << k.y;
  }
}

TEST_F(PlaneViewTest, ClippedDrawsLandOnTheScreenEdge) {
  SetUpPlaneView(640, 480, 0);
  PlotClipped(-5, 700, 7, Xor);
  DrawLineClipped(10, 10, 900, 10, 12, Xor);
  // Each end is clamped on its own, so a line with both ends outside changes its slope instead of
  // being cut at the border.
  DrawLineClipped(-3, 500, 650, -20, 5, Replace);
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], PixelAt(0, 479, 7, Xor));
  EXPECT_EQ(recorded[1], LineFrom(10, 10, 639, 10, 12, Xor));
  EXPECT_EQ(recorded[2], LineFrom(0, 479, 639, 0, 5, Replace));
}

}  // namespace
