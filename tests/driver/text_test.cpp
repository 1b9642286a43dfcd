// Character cells and strings through the mode's BIOS font, read back from video memory.
#include <cstring>
#include <string>

#include "driver/planar.h"
#include "driver/text.h"
#include "driver_fixture.h"

namespace drivertest {
namespace {

class PlanarText : public OnBothBoards {
 protected:
  // Glyph row r of a character, as the font stores it.
  uint8_t GlyphRow(int code, int row) const {
    return graphicsState.font[code * graphicsState.charHeight + row];
  }
  // The expected cell: each pixel of the cell is the glyph colour where the masked glyph bit
  // is set, else the background, combined with the old pixel by the write mode.
  static int Combine(int16_t mode, int old, int value) {
    switch (mode) {
      case And: return old & value;
      case Or: return old | value;
      case Xor: return old ^ value;
      default: return value;
    }
  }
  void ExpectCell(int x, int y, int code, uint16_t mask, int16_t mode, int fg, int bg) {
    Picture screen = pc().Screen();
    uint16_t pattern = mask;
    for (int row = 0; row < graphicsState.charHeight; ++row) {
      uint8_t bits = uint8_t(GlyphRow(code, row) & pattern);
      pattern = uint16_t(pattern << 1 | pattern >> 15);
      for (int i = 0; i < 8; ++i) {
        int old = pc().PatternColor(x + i, y + row);
        int expected = Combine(mode, old, (bits & (0x80 >> i)) ? fg : bg);
        ASSERT_EQ(screen[(y + row) * 640 + x + i], expected)
            << "code " << code << " row " << row << " pixel " << i << " mode " << mode;
      }
    }
  }
};

TEST_P(PlanarText, TheFontComesFromTheBiosWithTheModesHeight) {
  EXPECT_EQ(graphicsState.charHeight, pc().rows() == 350 ? 14 : 16);
  int lit = 0;
  for (int row = 0; row < graphicsState.charHeight; ++row) lit += GlyphRow('A', row) != 0;
  EXPECT_GT(lit, 4);
  for (int row = 0; row < graphicsState.charHeight; ++row) EXPECT_EQ(GlyphRow(' ', row), 0);
}

struct CellCase {
  int16_t x;
  int code;
  uint16_t mask;
  int16_t mode;
};

TEST_P(PlanarText, CellsDrawGlyphAndBackgroundUnderTheRowMaskInEveryWriteMode) {
  const CellCase cases[] = {
      {16, 'A', 0xFFFF, Replace}, {19, 'W', 0xFFFF, Replace}, {3, 'g', 0xFFFF, Replace},
      {40, 'M', 0xAAAA, Replace}, {41, 'M', 0x0000, Replace}, {45, '#', 0x8421, Replace},
      {24, 'B', 0xFFFF, Xor},     {29, '@', 0xFFFF, Or},      {34, 'k', 0xFFFF, And},
      {56, ' ', 0xFFFF, Replace}, {7, 0xDB, 0x00FF, Xor},
  };
  for (const CellCase& c : cases) {
    pc().PaintPattern();
    graphicsState.glyphMask = c.mask;
    graphicsState.writeMode = c.mode;
    graphicsState.color = 0xC;
    graphicsState.textBackground = 0x5;
    drawChar16(c.x, 20, int16_t(c.code));
    ExpectCell(c.x, 20, c.code, c.mask, c.mode, 0xC, 0x5);
    pc().ExpectConventionalState();
    if (pc().isVga()) {
      EXPECT_EQ(pc().GraphicsRegister(7), 0x0F);  // colour don't care back
    }
  }
}

TEST_P(PlanarText, ACellChangesItsEightColumnsAndNothingAround) {
  pc().PaintPattern();
  graphicsState.color = 15;
  graphicsState.textBackground = 0;
  drawChar16(3, 40, 'X');
  Picture screen = pc().Screen();
  const int height = graphicsState.charHeight;
  for (int y = 38; y < 40 + height + 2; ++y) {
    for (int x = 0; x < 24; ++x) {
      bool inCell = x >= 3 && x <= 10 && y >= 40 && y < 40 + height;
      if (!inCell) {
        ASSERT_EQ(screen[y * 640 + x], pc().PatternColor(x, y)) << x << "," << y;
      }
    }
  }
  ExpectCell(3, 40, 'X', 0xFFFF, Replace, 15, 0);
}

TEST_P(PlanarText, XorTextOnBackgroundZeroIsRemovedByDrawingItAgain) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  graphicsState.writeMode = Xor;
  graphicsState.color = 15;
  graphicsState.textBackground = 0;
  drawText(5, 60, "Point is in set");
  Picture between = pc().Screen();
  // The background pixels never change: only glyph pixels differ from the picture before.
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] != between[i]) {
      ++changed;
      ASSERT_EQ(between[i], before[i] ^ 15);
    }
  }
  EXPECT_GT(changed, 50);
  drawText(5, 60, "Point is in set");
  EXPECT_EQ(pc().Screen(), before);
  // The write mode stays XOR, but a following clear still fills with the plain colour.
  EXPECT_EQ(graphicsState.writeMode, Xor);
  clearScreen16(4);
  EXPECT_EQ(pc().Pixel(8, 62), 4);
  EXPECT_EQ(pc().Pixel(600, 300), 4);
}

TEST_P(PlanarText, StringsAdvanceByTheCharacterWidth) {
  pc().PaintPattern();
  graphicsState.color = 0xE;
  graphicsState.textBackground = 0x1;
  drawText(100, 50, "AB");
  ExpectCell(100, 50, 'A', 0xFFFF, Replace, 0xE, 0x1);
  ExpectCell(108, 50, 'B', 0xFFFF, Replace, 0xE, 0x1);
  EXPECT_EQ(pc().Pixel(116, 50), pc().PatternColor(116, 50));
  EXPECT_EQ(cursorState.hideCount, 1);  // the bracket is balanced
}

TEST_P(PlanarText, FormattedTextIsCutToItsBufferAndMeasuresAreInPixels) {
  pc().PaintPattern();
  graphicsState.textBackground = 0x2;
  drawTextFormatted(0, 100, "%s=%d", "limit", 256);
  ExpectCell(0, 100, 'l', 0xFFFF, Replace, graphicsState.color, 0x2);
  ExpectCell(40, 100, '=', 0xFFFF, Replace, graphicsState.color, 0x2);
  ExpectCell(64, 100, '6', 0xFFFF, Replace, graphicsState.color, 0x2);

  // 100 characters formatted: only the first 87 are drawn. Cells from 80 on spill into the
  // next pixel row's start (cell 80 at byte 0 of row y + 1), so the bottom glyph row of cell
  // 86 lies at x 48..55 of row y + charHeight, below every cell of the first 80, and that of
  // cell 87 would lie at x 56..63.
  pc().PaintPattern();
  graphicsState.color = 0xE;
  std::string hundred(100, 'H');
  drawTextFormatted(0, 200, "%s", hundred.c_str());
  const int bottom = 200 + graphicsState.charHeight;
  for (int x = 48; x < 56; ++x) {
    int pixel = pc().Pixel(x, bottom);
    EXPECT_TRUE(pixel == 0xE || pixel == 0x2) << "cell 86 at " << x;
  }
  for (int x = 56; x < 64; ++x) {
    EXPECT_EQ(pc().Pixel(x, bottom), pc().PatternColor(x, bottom)) << "cell 87 at " << x;
  }

  EXPECT_EQ(textWidth("Quorvane"), 64);
  EXPECT_EQ(textWidth(""), 0);
  EXPECT_EQ(centredTextX("F1 for HELP"), (640 - 88) / 2);
  graphicsState.screenWidth = 640;
  EXPECT_EQ(centredTextX(""), 320);
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarText, testing::Values(EGA_350, VGA_480), BoardName);

}  // namespace
}  // namespace drivertest
