// A whole screen as the monitor shows it: a frame-like drawing (border, axes, a text line in
// XOR) gives exactly the expected index picture, and a clear takes it all away.
#include <cstring>

#include "driver/planar.h"
#include "driver/text.h"
#include "driver_fixture.h"
#include "platform/monitor/presenter.h"

namespace drivertest {
namespace {

class PlanarFrame : public OnBothBoards {};

TEST_P(PlanarFrame, BorderAxesAndTextGiveTheExpectedPictureAndClearingRemovesThem) {
  const int w = 640;
  const int h = pc().rows();
  const char* text = "F1 for HELP";
  // Column 9 is not a multiple of 8, so each glyph straddles two video bytes. The 11 cells end at
  // column 96, left of the vertical axis at 320, and start well below the middle row, so the text
  // meets neither axis.
  const int textX = 9, textY = h - 30;

  clearScreen16(0);
  graphicsState.writeMode = Replace;
  graphicsState.color = 15;
  hLine16(0, 0, int16_t(w - 1));
  // The bottom and right edges are given with their ends swapped, so spans must accept either
  // order.
  hLine16(int16_t(w - 1), int16_t(h - 1), 0);
  vLine16(0, 0, int16_t(h - 1));
  vLine16(int16_t(w - 1), int16_t(h - 1), 0);
  graphicsState.color = 11;
  // The axes stop one pixel inside the border, because in Replace mode a longer one would
  // overwrite its colour 15 with 11.
  hLine16(1, int16_t(h / 2), int16_t(w - 2));
  vLine16(int16_t(w / 2), 1, int16_t(h - 2));
  graphicsState.writeMode = Xor;
  graphicsState.color = 12;
  graphicsState.textBackground = 0;
  drawText(textX, textY, text);

  Picture expected(size_t(w) * h, 0);
  for (int x = 0; x < w; ++x) expected[x] = expected[(h - 1) * w + x] = 15;
  for (int y = 0; y < h; ++y) expected[y * w] = expected[y * w + w - 1] = 15;
  for (int x = 1; x <= w - 2; ++x) expected[(h / 2) * w + x] = 11;
  for (int y = 1; y <= h - 2; ++y) expected[y * w + w / 2] = 11;
  for (size_t i = 0; i < std::strlen(text); ++i) {
    const uint8_t* glyph = graphicsState.font + uint8_t(text[i]) * graphicsState.charHeight;
    for (int row = 0; row < graphicsState.charHeight; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        // Bit 7 is the leftmost pixel. Over black, 0 ^ 12 gives 12; a clear bit changes nothing,
        // as XOR with background 0 should.
        if (glyph[row] & (0x80 >> bit)) expected[(textY + row) * w + textX + 8 * i + bit] ^= 12;
      }
    }
  }

  pc::Picture shown;
  pc::Present(pc().vga(), shown);
  ASSERT_EQ(shown.width, w);
  ASSERT_EQ(shown.height, h);
  // A mismatch here prints no pixels; the count below says how many differ.
  EXPECT_TRUE(shown.indices == expected);
  size_t wrong = 0;
  for (size_t i = 0; i < expected.size(); ++i) wrong += shown.indices[i] != expected[i];
  EXPECT_EQ(wrong, 0u);

  clearScreen16(0);
  pc::Present(pc().vga(), shown);
  EXPECT_EQ(shown.indices, Picture(size_t(w) * h, 0));
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarFrame, testing::Values(EGA_350, VGA_480, VGA_350),
                         BoardName);

}  // namespace
}  // namespace drivertest
