// The mode the start-up chooses from videoChoice and the board, and the values derived from
// it: aspect, plane view, Julia window, the colours the sixteen indices show, and the outline
// table the frame draws.
#include <gtest/gtest.h>

#include <array>

#include "data/outline_tables.h"
#include "graphics/drawing.h"
#include "orbit/julia_preview.h"
#include "orbit/plane_view.h"
#include "platform/monitor/presenter.h"
#include "platform/boards.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::Sized;

using Colors = std::array<uint32_t, 16>;  // 0x00RRGGBB per palette index

// The program palette's first sixteen entries (6-bit levels 20, 42 and 63 shown as 81, 170 and
// 255), entry 15 made white.
constexpr Colors PROGRAM_COLORS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5100, 0xAAAAAA,
    0x515151, 0x5151FF, 0x51FF51, 0x51FFFF, 0xFF5151, 0xFF51FF, 0xFFFF51, 0xFFFFFF,
};
// The EGA mode keeps the BIOS palette of mode 10h: the sixteen EGA colours.
constexpr Colors EGA_COLORS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct SetUpCase {
  const char* name;
  pc::Board board;
  int16_t videoChoice;
  uint8_t biosMode;
  uint16_t width, height;
  int16_t colors;
  double aspect;
  int16_t videoChoiceAfter;
  int16_t juliaTop;
  const OutlinePoint* outline;
  int16_t outlineCount;
  const Colors& shown;  // what indices 0-15 show after the set-up
};

const SetUpCase kCases[] = {
    {"default", pc::VGA_BOARD, 1, 0x12, 640, 480, 16, 1.0, 1, 335, outline640x480,
     outline640x480Count, PROGRAM_COLORS},
    {"ega switch", pc::VGA_BOARD, 0, 0x10, 640, 350, 16, 1.33, 0, 244, outline640x350,
     outline640x350Count, EGA_COLORS},
    // The best of the eight preferred modes a plain VGA has; the 640-wide table for 480 rows.
    {"highest on vga", pc::VGA_BOARD, -1, 0x12, 640, 480, 16, 1.0, -1, 335, outline640x480,
     outline640x480Count, PROGRAM_COLORS},
    // None of the eight preferred modes on an EGA: the search falls back to the EGA mode.
    {"highest on ega", pc::EGA_BOARD, -1, 0x10, 640, 350, 16, 1.33, 0, 244, outline640x350,
     outline640x350Count, EGA_COLORS},
    // The super-VGA boards: the first preferred mode the memory holds, with its outline table.
    {"highest on et4000", pc::ET4000_RECORD.board, -1, 0x38, 1024, 768, 256, 1.0, -1, 537,
     outline1024, outline1024Count, PROGRAM_COLORS},
    {"highest on trident 3 with 512 KiB", Sized(pc::TRIDENT_3_RECORD, 512), -1, 0x5E, 800, 600,
     256, 1.0, -1, 419, outline800, outline800Count, PROGRAM_COLORS},
    // 640x480x256 needs six banks; the VGA's 640x480x16 comes before 640x350x256.
    {"highest on ati with 256 KiB", Sized(pc::ATI_RECORD, 256), -1, 0x12, 640, 480, 16, 1.0, -1,
     335, outline640x480, outline640x480Count, PROGRAM_COLORS},
};

class SetUpScreenTest : public shell_test::ShellTest,
                        public testing::WithParamInterface<SetUpCase> {
 protected:
  SetUpScreenTest() : ShellTest(shell_test::OnBoard(GetParam().board)) {}
};

TEST_P(SetUpScreenTest, ChoosesTheModeAndDerivesTheScreenValues) {
  const SetUpCase& c = GetParam();
  planeView.aspect = 1.0;
  videoChoice = c.videoChoice;
  SetUpScreen();
  EXPECT_EQ(pc_.videoMode(), c.biosMode);
  EXPECT_EQ(graphicsState.screenWidth, c.width);
  EXPECT_EQ(graphicsState.screenHeight, c.height);
  EXPECT_EQ(graphicsState.colorCount, c.colors);
  EXPECT_EQ(videoChoice, c.videoChoiceAfter);
  EXPECT_EQ(planeView.aspect, c.aspect);
  EXPECT_EQ(planeView.originX, c.width / 2);
  EXPECT_EQ(planeView.originY, c.height / 2);
  EXPECT_EQ(planeView.maxY, c.height - 1);
  EXPECT_EQ(JuliaWindow.left, int16_t(c.width * 0.05));
  EXPECT_EQ(JuliaWindow.top, c.juliaTop);

  if (c.colors == 256) {
    // The program's palette, with entry 254 made white for the cursor.
    auto dac = [](uint8_t index) {
      outb(0x3C7, index);
      uint8_t red = inb(0x3C9), green = inb(0x3C9), blue = inb(0x3C9);
      return red << 16 | green << 8 | blue;
    };
    EXPECT_EQ(dac(254), 63 << 16 | 63 << 8 | 63);
    EXPECT_EQ(dac(255), 0);
    EXPECT_EQ(dac(32), 63) << "the first hue: 0/0/63";
  }

  // The frame drew every point of the table for this screen in colour 11.
  pc::Picture picture;
  pc::Present(pc_.vga(), picture);
  ASSERT_EQ(picture.height, c.height);
  ASSERT_EQ(picture.width, c.width);
  int wrong = 0;
  for (int16_t i = 0; i < c.outlineCount; i++) {
    const OutlinePoint& point = c.outline[i];
    if (picture.indices[size_t(point.y) * picture.width + point.x] != 11) wrong++;
  }
  EXPECT_EQ(wrong, 0) << "outline points not in colour 11";
}

TEST_P(SetUpScreenTest, LoadsThePaletteOfTheModeAndMakesFifteenWhite) {
  const SetUpCase& c = GetParam();
  videoChoice = c.videoChoice;
  SetUpScreen();
  // A row of one pixel per index, away from the frame, the axes and the outline.
  constexpr int16_t ROW = 300, FIRST_X = 500;
  for (int16_t i = 0; i < 16; i++) DrawPixel(int16_t(FIRST_X + i), ROW, i, Replace);
  pc::Picture picture;
  pc::Present(pc_.vga(), picture);
  for (int i = 0; i < 16; i++) {
    uint32_t shown = picture.rgb[size_t(ROW) * picture.width + FIRST_X + i] & 0xFFFFFF;
    EXPECT_EQ(shown, c.shown[size_t(i)]) << "index " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, SetUpScreenTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SetUpCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
