// The help window's keys and page on the simulated adapter: the scroll keys of its table, the
// keys that close it, the drawn page read back from the picture, and a full heap.
#include <gtest/gtest.h>

#include <vector>

#include "driver/image_heap.h"
#include "graphics/drawing.h"
#include "driver/screen_region.h"
#include "platform/vga/rom_fonts.h"
#include "input/get_event.h"
#include "shell/help_lines.h"
#include "shell/help_screen.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"

namespace {

class HelpScreenTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    SetUpScreen();
    helpTopLine = 0;
  }

  // Opens the window with the keys waiting, then Esc, which closes it.
  void Help(std::initializer_list<uint16_t> keys) {
    Type(keys);
    Type({KEY_ESC});
    ShowHelp();
    EXPECT_EQ(pc_.keyboard().pending(), 0);
  }
};

TEST_F(HelpScreenTest, ScrollKeysMoveTheTopLineWithinTheText) {
  struct Case {
    int16_t from;
    uint16_t key;
    int16_t to;
  };
  const Case cases[] = {
      {0, KEY_PAGE_DOWN, 10}, {10, KEY_PAGE_DOWN, 20}, {20, KEY_PAGE_DOWN, 30},
      {30, KEY_PAGE_DOWN, 37}, {37, KEY_PAGE_DOWN, 37},
      {37, KEY_PAGE_UP, 27}, {27, KEY_PAGE_UP, 17}, {17, KEY_PAGE_UP, 7},
      {7, KEY_PAGE_UP, 0}, {10, KEY_PAGE_UP, 0}, {0, KEY_PAGE_UP, 0},
      {36, KEY_DOWN, 37}, {37, KEY_DOWN, 37}, {1, KEY_UP, 0}, {0, KEY_UP, 0},
      {25, KEY_HOME, 0}, {3, KEY_END, 37},
      // The keypad with NumLock on.
      {0, KEY_KEYPAD_3, 10}, {37, KEY_KEYPAD_9, 27}, {5, KEY_KEYPAD_2, 6},
      {5, KEY_KEYPAD_8, 4}, {5, KEY_KEYPAD_7, 0}, {5, KEY_KEYPAD_1, 37},
  };
  for (const Case& c : cases) {
    helpTopLine = c.from;
    Help({c.key});
    EXPECT_EQ(helpTopLine, c.to) << std::hex << c.key << std::dec << " from " << c.from;
  }
  helpTopLine = 0;
  Help({KEY_END, KEY_DOWN, KEY_HOME, KEY_UP});
  EXPECT_EQ(helpTopLine, 0);
}

// Esc, F1, Space, Enter and any other key close the window, without an abort, and the page
// stays for the next opening; the drawing state and the abort come back.
TEST_F(HelpScreenTest, OtherKeysCloseTheWindowAndThePageIsKept) {
  graphicsState.textBackground = 3;
  graphicsState.writeMode = Xor;
  for (uint16_t key : {KEY_ESC, KEY_F1, KEY_SPACE, KEY_ENTER, uint16_t(0x1E61)}) {
    helpTopLine = 20;
    Type({key, KEY_PAGE_DOWN});
    ShowHelp();
    EXPECT_EQ(pc_.keyboard().pending(), 1) << std::hex << key << " did not close it";
    EXPECT_EQ(helpTopLine, 20);
    EXPECT_EQ(abortEnabled, 1);
    EXPECT_EQ(graphicsState.textBackground, 3);
    EXPECT_EQ(graphicsState.writeMode, Xor);
    Help({});
  }
}

// Black glyphs on the white box, ten lines of charHeight rows from (x, y); a page near the end
// of the text stops at its last line and leaves the rest of the box white.
TEST_F(HelpScreenTest, PageShowsTenLinesFromTheFirstAndStopsAtTheCount) {
  const int16_t x = 61, y = 241;
  for (int16_t first : {int16_t(0), int16_t(40)}) {
    SCOPED_TRACE(first);
    ClearScreen(0);
    SavedRegion box(52, 240, 588, 402, 0);
    graphicsState.textBackground = 15;
    DrawHelpPage(x, y, first, 47, box.rect);
    const std::vector<uint8_t> shown = Pixels();
    std::vector<uint8_t> expected(shown.size(), 0);
    for (int py = 240; py <= 402; ++py)
      for (int px = 52; px <= 588; ++px) expected[size_t(py) * 640 + px] = 15;
    for (int line = 0; line < helpLinesPerPage && first + line < 47; ++line)
      for (int ch = 0; helpLines[first + line][ch]; ++ch)
        for (int row = 0; row < 16; ++row) {
          uint8_t bits = pc::FONT_8X16[uint8_t(helpLines[first + line][ch]) * 16 + row];
          for (int col = 0; col < 8; ++col)
            if (bits & (0x80 >> col))
              expected[size_t(y + line * 16 + row) * 640 + x + ch * 8 + col] = 0;
        }
    EXPECT_EQ(shown, expected);
  }
}

// Without memory for the saved pixels the window still scrolls and closes; what it drew stays.
TEST_F(HelpScreenTest, FullHeapLeavesTheWindowOnTheScreen) {
  imageHeapLimit = 0;
  Help({KEY_PAGE_DOWN});
  imageHeapLimit = UINT32_MAX;
  EXPECT_EQ(helpTopLine, 10);
  const std::vector<uint8_t> shown = Pixels();
  EXPECT_EQ(shown[size_t(300) * 640 + 53], 15);
  EXPECT_EQ(shown[size_t(410) * 640 + 53], 7);
  EXPECT_EQ(imageHeapInUse(), 0u);
}

}  // namespace
