// The drawing calls through the real 16-colour routine set onto the simulated adapter, read
// back from the presented picture: what each call leaves in video memory and in graphicsState.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "driver/driver_state.h"
#include "driver/fill_rect.h"
#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/screen_region.h"
#include "platform/pc/pc.h"
#include "platform/monitor/presenter.h"
#include "support/program_graphics.h"

namespace {

// A row for SetMode, which always gets width 640 and 16 colours here. name becomes the suffix of
// the test's name.
struct ModeCase {
  const char* name;
  pc::Board board;
  uint16_t height;
  int16_t flags;
};

using Points = std::set<std::pair<int, int>>;

class DrawingOnAdapter : public ::testing::TestWithParam<ModeCase> {
 protected:
  // The machine is made current before the globals are reset and the adapter is detected, and
  // detection comes before the mode is set. A failed assertion here makes GoogleTest skip the test
  // body, so no test draws without a mode.
  void SetUp() override {
    const ModeCase& mode = GetParam();
    box_ = std::make_unique<pc::Pc>(pc::PcSettings{mode.board, {}, {}});
    active_ = std::make_unique<pc::ActiveMachine>(box_->machine());
    ResetProgramGraphics();
    ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
    ASSERT_EQ(graphicsSystem.SetMode(640, int16_t(mode.height), 16, mode.flags), 0);
  }
  // active_ was built from box_'s machine, so it is released first.
  void TearDown() override {
    active_.reset();
    box_.reset();
  }

  // Returns a fresh snapshot by value. A picture taken earlier therefore stays as it was while
  // drawing goes on, and the tests can compare before and after.
  pc::Picture Screen() {
    pc::Picture picture;
    pc::Present(box_->vga(), picture);
    return picture;
  }
  uint8_t PixelOf(const pc::Picture& picture, int x, int y) {
    // Row by row, without a bounds check: at width 640, pixel (25, 20) is index 20 * 640 + 25 =
    // 12825.
    return picture.indices[size_t(y) * size_t(picture.width) + size_t(x)];
  }
  // The pixels of the given colour.
  Points Colored(uint8_t color) {
    pc::Picture picture = Screen();
    Points found;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (PixelOf(picture, x, y) == color) found.insert({x, y});
    return found;
  }

  std::unique_ptr<pc::Pc> box_;
  std::unique_ptr<pc::ActiveMachine> active_;
};

TEST_P(DrawingOnAdapter, PixelDrawnAfterALineHasItsOwnColourAndLeavesTheLineColour) {
  DrawLine(10, 20, 40, 20, 15, Replace);
  // x 25 lies inside the line from 10 to 40, so 12 replaces a 15 already there, while the
  // neighbour at 24 must keep the line's colour.
  DrawPixel(25, 20, 12, Replace);
  EXPECT_EQ(PixelOf(Screen(), 25, 20), 12);
  EXPECT_EQ(PixelOf(Screen(), 24, 20), 15);
  EXPECT_EQ(graphicsState.color, 15);
  EXPECT_EQ(graphicsState.writeMode, Replace);
}

TEST_P(DrawingOnAdapter, SpansCoverTheSamePixelsWhicheverEndComesFirst) {
  Points row;
  // Both ends belong to a span: x 3 to 21 is 19 pixels, and y 30 to 44 below is 15.
  for (int x = 3; x <= 21; ++x) row.insert({x, 7});
  Points column;
  for (int y = 30; y <= 44; ++y) column.insert({50, y});

  DrawHLine(21, 7, 3, 9, Replace);
  DrawVLine(50, 44, 30, 9, Replace);
  Points reversed = Colored(9);
  // Without this clear, the pixels of the first pass would still be there and hide a gap left by
  // the second.
  ClearScreen(0);
  DrawHLine(3, 7, 21, 9, Replace);
  DrawVLine(50, 30, 44, 9, Replace);
  Points inOrder = Colored(9);

  Points both = row;
  both.insert(column.begin(), column.end());
  EXPECT_EQ(inOrder, both);
  EXPECT_EQ(reversed, both);
}

TEST_P(DrawingOnAdapter, TextTwiceInExclusiveOrLeavesTheScreenAsItWas) {
  DrawHLine(0, 105, 639, 9, Replace);  // something under the text for the XOR to meet
  const pc::Picture before = Screen();
  DrawText(10, 100, "Point is in set", 15, Xor);
  const pc::Picture shown = Screen();
  EXPECT_NE(shown.indices, before.indices);
  // A glyph pixel over the colour-9 row shows 9 ^ 15; the cells' other pixels keep it.
  bool crossed = false;
  // Fifteen characters of 8 pixels cover x 10 to 129. Row 105 is the sixth row of the cells, whose
  // top is at 100.
  for (int x = 10; x < 10 + 15 * 8; ++x) {
    uint8_t value = PixelOf(shown, x, 105);
    EXPECT_TRUE(value == 9 || value == (9 ^ 15)) << x;
    crossed |= value == (9 ^ 15);
  }
  // The loop also accepts a row of nothing but 9, so this makes sure that at least one glyph pixel
  // met the line.
  EXPECT_TRUE(crossed);
  EXPECT_EQ(graphicsState.writeMode, Xor);
  // XOR undoes itself: 9 ^ 15 is 6, and 6 ^ 15 is 9 again.
  DrawText(10, 100, "Point is in set", 15, Xor);
  EXPECT_EQ(Screen().indices, before.indices);
}

TEST_P(DrawingOnAdapter, ModeStoredByTextStaysForTheBackgroundFill) {
  DrawHLine(0, 50, 639, 9, Replace);
  // Drawn only to leave Xor in graphicsState; its cell at the top left is far above row 50.
  DrawText(0, 0, "x", 15, Xor);
  graphicsState.textBackground = 6;
  ScreenRect rect;
  rect.SetLeft(100);
  rect.SetTop(50);
  rect.SetRight(107);
  rect.SetBottom(50);
  // The fill takes neither colour nor mode as an argument. It combines textBackground with the
  // line by the stored Xor, giving 9 ^ 6 = 15. Left and right are both inclusive, so 100 and 107
  // change while 99 and 108 keep 9.
  fillRectBackground(&rect);
  const pc::Picture picture = Screen();
  EXPECT_EQ(PixelOf(picture, 99, 50), 9);
  for (int x = 100; x <= 107; ++x) EXPECT_EQ(PixelOf(picture, x, 50), 9 ^ 6) << x;
  EXPECT_EQ(PixelOf(picture, 108, 50), 9);
}

TEST_P(DrawingOnAdapter, ClearScreenFillsEveryPixelAndChangesNoState) {
  // Stores colour 12 and mode And, which the clear must neither use nor change: And would leave a
  // black pixel black, as 0 & 4 is 0.
  DrawLine(0, 0, 5, 5, 12, And);
  ClearScreen(4);
  const pc::Picture picture = Screen();
  EXPECT_EQ(Colored(4).size(), size_t(picture.width) * size_t(picture.height));
  EXPECT_EQ(graphicsState.color, 12);
  EXPECT_EQ(graphicsState.writeMode, And);
}

// Each test above runs once per row. GoogleTest accepts only letters, digits and underscores in
// the generated names.
INSTANTIATE_TEST_SUITE_P(Modes, DrawingOnAdapter,
                         ::testing::Values(ModeCase{"vga", pc::VGA_BOARD, 480, 0},
                                           ModeCase{"ega", pc::EGA_BOARD, 350, MODE_FLAG_EGA}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
