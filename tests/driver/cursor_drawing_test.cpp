// The arrow on the real adapter in a 16-colour mode: its pixels, its removal, clipping in the
// bottom-right corner, and a handler move while the main line keeps it hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/arrow_cursor.h"
#include "graphics/drawing.h"
#include "driver/cursor.h"
#include "graphics/mode_fixture.h"

namespace {

using modes_test::AdapterTest;

class ArrowOnScreen : public AdapterTest {
 protected:
  void SetUp() override {
    Plug(modes_test::Vga(256));
    ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
    ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
    cursorState = {arrowCursor, 1, 0, 0, 0, 0};
    // A mid-grey background (colour 8) so both black and white cursor pixels show.
    for (int16_t y = 0; y < 480; ++y) DrawHLine(0, y, 639, 8, Replace);
  }
  void TearDown() override {
    cursorState.hideCount = 1;
    graphicsState.driver = DriverTable{};
  }

  // The 16x16 cell at (left, top) as characters: '#' white, '.' black, ' ' background.
  std::string Cell(int16_t left, int16_t top) {
    std::string rows;
    for (int16_t y = top; y < top + 16; ++y) {
      for (int16_t x = left; x < left + 16; ++x) {
        int16_t c = ReadRaw(x, y);
        rows += c == 15 ? '#' : c == 0 ? '.' : c == 8 ? ' ' : '?';
      }
      rows += '\n';
    }
    return rows;
  }

  // Reads the planes directly, so reading does not itself hide and redraw the cursor.
  int16_t ReadRaw(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return 8;
    int16_t color = 0;
    for (uint8_t plane = 0; plane < 4; ++plane) {
      outw(0x3CE, uint16_t(plane << 8 | 0x04));
      uint8_t byte = videoReadByte(0xA000, uint16_t(y * 80 + x / 8));
      if (byte & (0x80 >> (x % 8))) color = int16_t(color | 1 << plane);
    }
    return color;
  }
};

const char* const ARROW =
    ".               \n"
    "..              \n"
    ".#.             \n"
    ".##.            \n"
    ".###.           \n"
    ".####.          \n"
    ".#####.         \n"
    ".######.        \n"
    ".#######.       \n"
    ".#####....      \n"
    ".##.##.         \n"
    ".#. .##.        \n"
    "..  .##.        \n"
    "     .##.       \n"
    "     .##.       \n"
    "      ...       \n";

TEST_F(ArrowOnScreen, ShowDrawsTheArrowAndHideRemovesIt) {
  std::string background = Cell(100, 60);
  cursorState.x = 100;
  cursorState.y = 60;
  ShowCursor();
  EXPECT_EQ(Cell(100, 60), ARROW);
  HideCursor();
  EXPECT_EQ(Cell(100, 60), background);
}

TEST_F(ArrowOnScreen, BottomRightCornerShowsOnlyTheTip) {
  std::string before = Cell(624, 464);
  cursorState.x = 639;
  cursorState.y = 479;
  ShowCursor();
  std::string shown = Cell(624, 464);
  std::string expected = before;
  expected[15 * 17 + 15] = '.';  // the tip pixel, black, at the mouse position
  EXPECT_EQ(shown, expected);
  HideCursor();
  EXPECT_EQ(Cell(624, 464), before);
}

TEST_F(ArrowOnScreen, DrawingUnderAHiddenCursorSurvivesItsReturn) {
  cursorState.x = 20;
  cursorState.y = 20;
  ShowCursor();
  HideCursor();
  DrawHLine(0, 25, 639, 14, Replace);  // runs under the cursor's cell
  cursorState.x = 300;  // moved while hidden: nothing drawn yet
  cursorState.y = 200;
  HideCursor();
  ShowCursor();
  EXPECT_EQ(cursorState.hideCount, 1);
  EXPECT_EQ(ReadRaw(21, 25), 14) << "no stale cursor background put back over the line";
  ShowCursor();
  EXPECT_EQ(Cell(300, 200), ARROW) << "appears at the latest position";
  EXPECT_EQ(ReadRaw(21, 25), 14);
}

}  // namespace
