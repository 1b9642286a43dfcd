// A frame-like picture through the whole chain (mode set-up, palette, the drawing calls, the
// driver, the adapter) compared pixel for pixel with the presented screen, then cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/mode_fixture.h"
#include "data/program_palette.h"
#include "graphics/drawing.h"
#include "driver/palette.h"
#include "driver/cursor.h"
#include "platform/monitor/presenter.h"

namespace modes_test {
namespace {

struct FrameCase {
  const char* name;
  pc::Board board;
  int16_t height, flags;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FramePicture : public AdapterTest, public ::testing::WithParamInterface<FrameCase> {};

// What the frame should look like: border and axes in 15, the text's glyph pixels in 15 on
// the text background 0, everything else 0.
std::vector<uint8_t> ExpectedFrame(int w, int h, int textX, int textY, const char* text) {
  std::vector<uint8_t> picture(size_t(w) * h, 0);
  auto set = [&](int x, int y) { picture[size_t(y) * w + x] = 15; };
  // For 350 rows the horizontal lines are at y 0, 349 and 175. For width 640 the vertical ones are
  // at x 0, 639 and 320.
  for (int x = 0; x < w; ++x) set(x, 0), set(x, h - 1), set(x, h / 2);
  for (int y = 0; y < h; ++y) set(0, y), set(w - 1, y), set(w / 2, y);
  int cellHeight = graphicsState.charHeight;
  for (size_t i = 0; i < std::strlen(text); ++i) {
    // A glyph takes one byte per row, so with 14 rows 'F' (70) starts at byte 980. The cast keeps
    // characters above 127 from giving a negative offset.
    const uint8_t* glyph = graphicsState.font + uint8_t(text[i]) * cellHeight;
    for (int row = 0; row < cellHeight; ++row)
      for (int col = 0; col < 8; ++col) {
        uint8_t& pixel = picture[size_t(textY + row) * w + textX + int(i) * 8 + col];
        // Bit 7 is the leftmost pixel. Clear bits write 0 too, as text in Replace mode covers its
        // whole cell.
        pixel = (glyph[row] & (0x80 >> col)) ? 15 : 0;
      }
  }
  return picture;
}

TEST_P(FramePicture, DrawsAndClears) {
  const FrameCase& c = GetParam();
  Plug(c.board);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, c.height, 16, c.flags), 0);
  // Bit 0 of the flags marks the EGA entry, which goes without the program's palette; entry 15 is
  // set to white below in either case.
  if ((c.flags & 1) == 0) LoadPalette(&programPalette);
  PaletteColor white;
  white.SetRgb(255, 255, 255);
  white.flags = 0;
  SetPaletteEntry(white, 15);

  const int w = 640, h = c.height;
  const char* text = "F1 for HELP";
  // Leaves three empty rows above the bottom border: with 480 rows and 16-row glyphs the text
  // covers y 460 to 475, and the border is at 479.
  const int textX = 9, textY = h - 1 - graphicsState.charHeight - 3;
  HideCursor();
  DrawHLine(0, 0, int16_t(w - 1), 15, Replace);
  DrawHLine(int16_t(w - 1), int16_t(h - 1), 0, 15, Replace);  // ends given right to left
  DrawVLine(0, 0, int16_t(h - 1), 15, Replace);
  DrawVLine(int16_t(w - 1), int16_t(h - 1), 0, 15, Replace);
  DrawHLine(0, int16_t(h / 2), int16_t(w - 1), 15, Replace);
  DrawVLine(int16_t(w / 2), 0, int16_t(h - 1), 15, Replace);
  ShowCursor();
  DrawText(int16_t(textX), int16_t(textY), text, 15, Replace);

  pc::Picture picture;
  pc::Present(vga(), picture);
  // The sizes must match before the pixels are indexed with w and h below.
  ASSERT_EQ(picture.width, w);
  ASSERT_EQ(picture.height, h);
  EXPECT_EQ(picture.showAt4x3, h == 350);
  EXPECT_TRUE(picture.indices == ExpectedFrame(w, h, textX, textY, text));
  // Index 0 is the border's corner and the other one a pixel of the horizontal axis, both colour
  // 15.
  EXPECT_EQ(picture.rgb[0], picture.rgb[size_t(h / 2) * w + 5]) << "one white for all";
  // Index w + 5 is pixel (5, 1), just under the top border and still background.
  EXPECT_NE(picture.rgb[0], picture.rgb[size_t(w) + 5]) << "white on black";

  ClearScreen(0);
  pc::Present(vga(), picture);
  EXPECT_TRUE(picture.indices == std::vector<uint8_t>(size_t(w) * h, 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, FramePicture,
                         ::testing::Values(FrameCase{"Ega", Ega(256), 350, 1},
                                           FrameCase{"Vga350", Vga(256), 350, 0},
                                           FrameCase{"Vga480", Vga(256), 480, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modes_test
