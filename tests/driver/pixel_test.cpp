// Single pixels in all four write modes, read back from video memory, and the conventional
// register state every routine leaves behind.
#include "driver/planar.h"
#include "driver_fixture.h"

namespace drivertest {
namespace {

// Draws single pixels with putPixel16 under the mode held in graphicsState.writeMode and compares
// video memory with the expected colours. That mode is shared state which the drawing routines
// pick up, so a test sets it just before the call it is meant for. The suite runs once on each of
// the two boards named at the end.
class PlanarPixel : public OnBothBoards {};

struct WriteModeCase {
  int16_t mode;
  int old;
  int color;
  int expected;
};

TEST_P(PlanarPixel, PutPixelCombinesWithTheOldPixelByTheWriteMode) {
  // Worked bitwise: And of 0xC (1100) and 0xA (1010) leaves 1000, which is 0x8.
  const WriteModeCase cases[] = {
      {Replace, 0x9, 0x6, 0x6}, {Replace, 0xF, 0x0, 0x0}, {And, 0xC, 0xA, 0x8},
      {And, 0xF, 0x5, 0x5},     {Or, 0x9, 0x6, 0xF},      {Or, 0x0, 0x3, 0x3},
      {Xor, 0xF, 0x5, 0xA},     {Xor, 0x6, 0x6, 0x0},
  };
  for (const WriteModeCase& c : cases) {
    // Neighbours in the same byte keep their colour.
    graphicsState.writeMode = Replace;
    // Columns 96 to 103 share one byte (96 = 12 * 8), so 101 has neighbours on both sides.
    for (int x = 96; x < 104; ++x) putPixel16(int16_t(x), 7, 0x3);
    putPixel16(101, 7, int16_t(c.old));
    graphicsState.writeMode = c.mode;
    putPixel16(101, 7, int16_t(c.color));
    EXPECT_EQ(pc().Pixel(101, 7), c.expected) << "mode " << c.mode << " old " << c.old;
    EXPECT_EQ(pc().Pixel(100, 7), 0x3);
    EXPECT_EQ(pc().Pixel(102, 7), 0x3);
    pc().ExpectConventionalState();
  }
}

TEST_P(PlanarPixel, ReadPixelReturnsEveryColourWrittenInReplaceMode) {
  for (int color = 0; color < 16; ++color) {
    // Since 37 leaves 5 modulo 8, the sixteen columns 5 to 560 hit every bit position in a byte
    // twice.
    putPixel16(int16_t(color * 37 + 5), int16_t(pc().rows() - 1 - color), int16_t(color));
  }
  for (int color = 0; color < 16; ++color) {
    int x = color * 37 + 5;
    int y = pc().rows() - 1 - color;
    EXPECT_EQ(readPixel16(int16_t(x), int16_t(y)), color);
    EXPECT_EQ(pc().Pixel(x, y), color);
  }
  pc().ExpectConventionalState();
  if (pc().isVga()) {
    EXPECT_EQ(pc().GraphicsRegister(4), 0);  // read map back at plane 0
  }
}

TEST_P(PlanarPixel, XorTwiceRestoresTheScreen) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  graphicsState.writeMode = Xor;
  for (int pass = 0; pass < 2; ++pass) {
    // Columns differ by 15, so no pixel repeats within a pass and each is XORed exactly twice.
    for (int i = 0; i < 40; ++i) putPixel16(int16_t(i * 15 + 1), int16_t(i * 7), int16_t(i & 15));
  }
  EXPECT_EQ(pc().Screen(), before);
}

TEST_P(PlanarPixel, AReplacePixelAfterAnyRoutineHasExactlyItsColour) {
  pc().PaintPattern();
  // Leaves writeMode at Replace, so the mode must be set again before the next routine.
  auto replacePixelIsExact = [&](const char* after) {
    graphicsState.writeMode = Replace;
    putPixel16(333, 44, 0x9);
    EXPECT_EQ(pc().Pixel(333, 44), 0x9) << "after " << after;
    EXPECT_EQ(pc().Pixel(332, 44), pc().PatternColor(332, 44)) << "after " << after;
    pc().ExpectConventionalState();
  };
  graphicsState.writeMode = Xor;
  graphicsState.color = 5;
  line16(10, 10, 200, 90);
  replacePixelIsExact("line");
  graphicsState.writeMode = And;
  hLine16(3, 20, 77);
  replacePixelIsExact("hLine");
  graphicsState.writeMode = Or;
  vLine16(9, 3, 60);
  replacePixelIsExact("vLine");
  graphicsState.writeMode = Xor;
  drawChar16(13, 30, 'Q');
  replacePixelIsExact("drawChar");
  readPixel16(5, 5);
  replacePixelIsExact("readPixel");
  clearScreen16(3);
  // The clear wiped the pattern that the neighbour check at column 332 compares against.
  pc().PaintPattern();
  replacePixelIsExact("clearScreen");
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarPixel, testing::Values(EGA_350, VGA_480), BoardName);

}  // namespace
}  // namespace drivertest
