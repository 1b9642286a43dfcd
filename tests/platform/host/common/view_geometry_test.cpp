#include "platform/host/common/view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/machine.h"

namespace {

TEST(ViewGeometry, ThePictureFillsTheWindowAtItsShapeLetterboxed) {
  struct Case {
    int width, height;
    bool at4x3;
    int windowWidth, windowHeight;
    pc::ViewGeometry want;
  };
  const Case cases[] = {
      {640, 480, false, 640, 480, {640, 480, 0, 0, 640, 480}},
      {640, 480, false, 1280, 960, {640, 480, 0, 0, 1280, 960}},
      {640, 480, false, 1000, 1000, {640, 480, 0, 125, 1000, 750}},
      {640, 480, false, 1920, 1080, {640, 480, 240, 0, 1440, 1080}},
      {640, 350, true, 1280, 960, {640, 350, 0, 0, 1280, 960}},
      {640, 350, true, 2000, 1000, {640, 350, 333, 0, 1333, 1000}},
      {1024, 768, false, 512, 600, {1024, 768, 0, 108, 512, 384}},
      {640, 480, false, 320, 100, {640, 480, 93, 0, 133, 100}},
  };
  for (const Case& c : cases) {
    pc::ViewGeometry v = pc::Layout(c.width, c.height, c.at4x3, c.windowWidth, c.windowHeight);
    EXPECT_EQ(v.left, c.want.left) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(v.top, c.want.top) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(v.width, c.want.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(v.height, c.want.height) << c.windowWidth << "x" << c.windowHeight;
  }
  EXPECT_EQ(pc::FitScale(640, 480, 1920, 1080 - 64), 2);
  EXPECT_EQ(pc::FitScale(1024, 768, 800, 600), 1);
  EXPECT_EQ(pc::FitScale(640, 480, 3840, 2160), 4);
}

// The whole-number step of sharp-bilinear: per axis the largest scale within the drawn size,
// and no smooth step when that is the drawn size already.
TEST(ViewGeometry, SharpBilinearPrescale) {
  struct Case {
    int width, height;
    bool at4x3;
    int windowWidth, windowHeight;
    pc::Prescale want;
  };
  const Case cases[] = {
      {640, 480, false, 1280, 960, {2, 2, true}},
      {640, 480, false, 1920, 1080, {2, 2, false}},   // 1440x1080: 2x, then smooth to 2.25x
      {640, 350, true, 1280, 960, {2, 2, false}},     // 700 rows, then smooth to 960
      {640, 480, false, 640, 480, {1, 1, true}},
      {640, 480, false, 400, 300, {1, 1, false}},     // below once: the smooth step alone
      {1024, 768, false, 3072, 2304, {3, 3, true}},
  };
  for (const Case& c : cases) {
    pc::Prescale p = pc::SharpPrescale(
        pc::Layout(c.width, c.height, c.at4x3, c.windowWidth, c.windowHeight));
    EXPECT_EQ(p.x, c.want.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.y, c.want.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.exact, c.want.exact) << c.windowWidth << "x" << c.windowHeight;
  }
}

// The window a picture opens in: the scale when it fits, else the largest of its shape that
// does (a desktop smaller than the picture).
TEST(ViewGeometry, FittingWindow) {
  pc::WindowSize s = pc::FittingWindow(640, 480, 2, 1920, 1016);
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 960);
  s = pc::FittingWindow(1024, 768, 1, 800, 536);
  EXPECT_EQ(s.width, 714);
  EXPECT_EQ(s.height, 536);
}

TEST(ViewGeometry, BarsMapToTheNearestEdge) {
  pc::ViewGeometry v = pc::Layout(640, 480, false, 2000, 1000);  // 1333x1000 at 333,0
  pc::PicturePoint p = pc::WindowToPicture(v, 10, 10);
  EXPECT_FALSE(p.inside);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 5);
  p = pc::WindowToPicture(v, 1999, 999);
  EXPECT_FALSE(p.inside);
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 479);
  p = pc::WindowToPicture(v, 333, 0);
  EXPECT_TRUE(p.inside);
  EXPECT_EQ(p.x, 0);
}

// Every picture pixel, at every scale: the window point the host warps its pointer to lies on
// that pixel, every pixel can be reached, and a window pixel maps to the picture pixel drawn
// there (the one under its centre: 350 rows stretched to 480 show some rows twice).
TEST(ViewGeometry, EveryPixelRoundTripsAtEveryScale) {
  struct Shape {
    int width, height;
    bool at4x3;
  };
  for (Shape shape : {Shape{640, 480, false}, Shape{640, 350, true}, Shape{320, 200, false},
                      Shape{800, 600, false}, Shape{1024, 768, false}}) {
    for (int scale = 1; scale <= 4; ++scale) {
      int shown = pc::ShownHeight(shape.width, shape.height, shape.at4x3);
      pc::ViewGeometry view = pc::Layout(shape.width, shape.height, shape.at4x3,
                                         shape.width * scale + 31, shown * scale + 17);
      std::vector<bool> reached(size_t(shape.height), false);
      for (int windowY = 0; windowY < view.height + 2 * view.top; ++windowY)
        reached[size_t(pc::WindowToPicture(view, view.left, windowY).y)] = true;
      for (int y = 0; y < shape.height; ++y) {
        ASSERT_TRUE(reached[size_t(y)]) << shape.height << " rows, scale " << scale << ", row " << y;
        int windowX = 0, windowY = 0;
        pc::PictureToWindow(view, y % shape.width, y, windowX, windowY);
        pc::PicturePoint back = pc::WindowToPicture(view, windowX, windowY);
        ASSERT_EQ(back.y, y) << shape.height << " rows, scale " << scale;
        ASSERT_EQ(back.x, y % shape.width) << shape.height << " rows, scale " << scale;
      }
    }
  }
  // 350 rows over 480: window row 4 (centre 4.5 * 350 / 480 = 3.28) shows row 3, the row the
  // program set when the pointer was warped there.
  pc::ViewGeometry ega = pc::Layout(640, 350, true, 640, 480);
  EXPECT_EQ(pc::WindowToPicture(ega, 0, 4).y, 3);
  int windowX = 0, windowY = 0;
  pc::PictureToWindow(ega, 0, 3, windowX, windowY);
  EXPECT_EQ(windowY, 4);
}

// The program's side of the mouse, as the input layer does it: the motion counters added to
// its own position, vertical mickeys halved, clamped to the screen.
struct ProgramPosition {
  int x = 0, y = 0;
  void read(int width, int height) {
    Registers r{};
    r.ax = 0x000B;
    callInterrupt(0x33, r);
    x = std::clamp(x + int16_t(r.cx), 0, width - 1);
    y = std::clamp(y + (int16_t(r.dx) >> 1), 0, height - 1);
  }
};

TEST(ViewGeometry, TheProgramLandsUnderTheHostPointerAtEveryScale) {
  struct Mode {
    uint8_t number;
    int width, height;
    bool at4x3;
  };
  for (Mode mode : {Mode{0x12, 640, 480, false}, Mode{0x10, 640, 350, true}}) {
    for (int scale = 1; scale <= 4; ++scale) {
      pc::Pc machine(pc::PcSettings{pc::VGA_BOARD, {}, {}});
      pc::ActiveMachine active(machine.machine());
      Registers r{};
      r.ax = 0x0000;
      callInterrupt(0x33, r);
      r = {};
      r.ax = 0x0007;
      r.dx = uint16_t(mode.width - 1);
      callInterrupt(0x33, r);
      r = {};
      r.ax = 0x0008;
      r.dx = uint16_t(mode.height - 1);
      callInterrupt(0x33, r);

      int shown = pc::ShownHeight(mode.width, mode.height, mode.at4x3);
      pc::ViewGeometry view = pc::Layout(mode.width, mode.height, mode.at4x3,
                                         mode.width * scale + 30, shown * scale + 20);
      ProgramPosition program;
      // A walk over the window, bars included, with odd steps in both directions.
      int windowX = 0, windowY = 0;
      for (int i = 0; i < 400; ++i) {
        windowX = (windowX + 37 * scale + 11) % (view.width + 2 * view.left);
        windowY = (windowY + 29 * scale + 7) % (view.height + 2 * view.top);
        if (i % 3 == 0) windowY = view.height + 2 * view.top - 1 - windowY;
        pc::PicturePoint p = pc::WindowToPicture(view, windowX, windowY);
        machine.mouseDriver().moveTo(p.x, p.y);
        program.read(mode.width, mode.height);
        ASSERT_EQ(program.x, p.x) << "scale " << scale << " step " << i;
        ASSERT_EQ(program.y, p.y) << "scale " << scale << " step " << i;
        // And back: the window point of a picture pixel lies on that pixel.
        int backX = 0, backY = 0;
        pc::PictureToWindow(view, p.x, p.y, backX, backY);
        pc::PicturePoint again = pc::WindowToPicture(view, backX, backY);
        ASSERT_EQ(again.x, p.x);
        ASSERT_EQ(again.y, p.y);
        ASSERT_TRUE(again.inside);
      }
    }
  }
}

}  // namespace
