// Lines, spans, the whole-screen fill and the background rectangle, read back from video
// memory.
#include <set>
#include <utility>
#include <vector>

#include "driver/fill_rect.h"
#include "driver/planar.h"
#include "driver_fixture.h"
#include "driver/screen_region.h"

namespace drivertest {
namespace {

using Points = std::set<std::pair<int, int>>;

class PlanarLines : public OnBothBoards {
 protected:
  // The pixels of the first 16 rows and columns 0..63 that are not black.
  Points Lit() const {
    // A set drops order and repeats, so it cannot show that a point was drawn twice; the XOR tests
    // below do that. Cases compared through it must stay inside the 64 by 16 window.
    Points lit;
    Picture screen = pc().Screen();
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (screen[y * 640 + x] != 0) lit.insert({x, y});
      }
    }
    return lit;
  }
};

struct LineCase {
  const char* name;
  int16_t x1, y1, x2, y2;
  Points expected;
};

// A line draws max(|dx|, |dy|) points, or one when both ends are equal. For (0,0) to (4,2) the
// exact rows are 0, 0.5, 1 and 1.5; a half stays on the old row, giving 0, 0, 1, 1. Swapping the
// ends changes the picture: 0 to 3 lights columns 0..2, but 3 to 0 lights 3..1.
TEST_P(PlanarLines, LineStepsFromTheStartAndLeavesTheEndPointOut) {
  const LineCase cases[] = {
      {"single point", 10, 10, 10, 10, {{10, 10}}},
      {"horizontal", 0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {"backwards", 3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},
      {"tie takes the axial step", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"equal lengths are x-major", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"y-major", 5, 1, 7, 6, {{5, 1}, {5, 2}, {6, 3}, {6, 4}, {7, 5}}},
      {"up and left", 7, 6, 5, 1, {{7, 6}, {7, 5}, {6, 4}, {6, 3}, {5, 2}}},
      {"x-major, right and up", 0, 5, 6, 2, {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}}},
      {"y-major, down and left", 9, 0, 7, 5, {{9, 0}, {9, 1}, {8, 2}, {8, 3}, {7, 4}}},
      {"negative x clamps to 0", -5, 4, 5, 4, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"negative y clamps to 0", 9, -3, 9, 2, {{9, 0}, {9, 1}}},
  };
  for (const LineCase& c : cases) {
    // Lit() collects everything that is not black, so the previous case has to be wiped first.
    clearScreen16(0);
    graphicsState.writeMode = Replace;
    graphicsState.color = 14;
    line16(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Lit(), c.expected) << c.name;
    pc().ExpectConventionalState();
  }
}

TEST_P(PlanarLines, ClampedPointsAreDrawnOncePerStep) {
  // Six of the ten points land on (0, 4): in XOR mode an even count leaves it unchanged.
  clearScreen16(0);
  graphicsState.writeMode = Xor;
  graphicsState.color = 7;
  line16(-5, 4, 5, 4);
  // (0, 4) is lit by the same line in Replace mode above. Its absence here shows that each clamped
  // step is really written: skipping the steps left of the screen would write the point once and
  // leave it lit.
  EXPECT_EQ(Lit(), (Points{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// Each vertex is the start of one line and the end of another. As the end is left out, it is XORed
// once and keeps colour 9; drawing both ends would give 9 ^ 9 = 0 and leave holes at the corners.
TEST_P(PlanarLines, AChainInXorSetsEachSharedVertexOnce) {
  clearScreen16(0);
  graphicsState.writeMode = Xor;
  graphicsState.color = 9;
  line16(2, 2, 12, 2);
  line16(12, 2, 12, 9);
  line16(12, 9, 2, 2);
  Points lit = Lit();
  EXPECT_TRUE(lit.count({2, 2}));
  EXPECT_TRUE(lit.count({12, 2}));
  EXPECT_TRUE(lit.count({12, 9}));
}

struct SpanCase {
  int16_t x1, x2;
  int first, last;  // the pixels drawn, inclusive
};

TEST_P(PlanarLines, HorizontalSpansCoverBothEndsInEitherOrderAndNothingElse) {
  // The pairs vary how a span meets the 8-pixel bytes: 3..5 starts and ends inside one byte, 7..8
  // takes one pixel from each of two, 8..15 is exactly one byte, and 5..21 has a whole byte
  // between two partial ones.
  const SpanCase cases[] = {
      {3, 9, 3, 9},   {9, 3, 3, 9},     {8, 15, 8, 15},   {3, 5, 3, 5},   {0, 639, 0, 639},
      {7, 8, 7, 8},   {16, 16, 16, 16}, {1, 630, 1, 630}, {0, 7, 0, 7},   {5, 21, 5, 21},
      {632, 639, 632, 639},
  };
  for (const SpanCase& c : cases) {
    pc().PaintPattern();
    graphicsState.writeMode = Replace;
    // Colour 0 in Replace mode must clear bits in all four planes, not just set some.
    graphicsState.color = 0;
    hLine16(c.x1, 11, c.x2);
    Picture screen = pc().Screen();
    for (int x = 0; x < 640; ++x) {
      int expected = (x >= c.first && x <= c.last) ? 0 : pc().PatternColor(x, 11);
      ASSERT_EQ(screen[11 * 640 + x], expected) << c.x1 << ".." << c.x2 << " at " << x;
    }
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(screen[10 * 640 + x], pc().PatternColor(x, 10));
      ASSERT_EQ(screen[12 * 640 + x], pc().PatternColor(x, 12));
    }
    pc().ExpectConventionalState();
  }
}

TEST_P(PlanarLines, SpansCombineByTheWriteMode) {
  // For an old colour of 0xC the results with 0xA are 0xA for Replace, 8 for And, 0xE for Or and 6
  // for Xor. The pattern is repainted for each mode because the expected values are worked out
  // from it.
  const int16_t modes[] = {Replace, And, Or, Xor};
  for (int16_t mode : modes) {
    pc().PaintPattern();
    graphicsState.writeMode = mode;
    graphicsState.color = 0xA;
    hLine16(2, 5, 40);
    vLine16(50, 30, 3);
    for (int x = 2; x <= 40; ++x) {
      int old = pc().PatternColor(x, 5);
      int expected = mode == Replace ? 0xA : mode == And ? (old & 0xA) : mode == Or ? (old | 0xA) : (old ^ 0xA);
      ASSERT_EQ(pc().Pixel(x, 5), expected) << "mode " << mode << " x " << x;
    }
    for (int y = 3; y <= 30; ++y) {
      int old = pc().PatternColor(50, y);
      int expected = mode == Replace ? 0xA : mode == And ? (old & 0xA) : mode == Or ? (old | 0xA) : (old ^ 0xA);
      ASSERT_EQ(pc().Pixel(50, y), expected) << "mode " << mode << " y " << y;
    }
    EXPECT_EQ(pc().Pixel(50, 2), pc().PatternColor(50, 2));
    EXPECT_EQ(pc().Pixel(50, 31), pc().PatternColor(50, 31));
    // Columns 49 and 51 share the video byte of column 50 (48..55), so they change if the line's
    // bit mask is too wide.
    EXPECT_EQ(pc().Pixel(49, 10), pc().PatternColor(49, 10));
    EXPECT_EQ(pc().Pixel(51, 10), pc().PatternColor(51, 10));
  }
}

TEST_P(PlanarLines, EveryLineDrawnTwiceInXorLeavesTheScreenUnchanged) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  graphicsState.writeMode = Xor;
  graphicsState.color = 13;
  // Both passes must run each line in the same direction, since a reversed line16 leaves out the
  // other end point. Where lines cross, the order does not matter, because XOR gives the same
  // result in any order.
  for (int pass = 0; pass < 2; ++pass) {
    line16(0, 0, 639, int16_t(pc().rows() - 1));
    line16(600, 3, 17, 40);
    hLine16(631, 100, 3);
    hLine16(8, 101, 15);
    vLine16(333, int16_t(pc().rows() - 1), 0);
  }
  EXPECT_EQ(pc().Screen(), before);
}

TEST_P(PlanarLines, ClearScreenFillsTheVisiblePageAndTheSecondWhenTheModeHasOne) {
  const uint32_t page = 80u * pc().rows();
  auto markSecondPage = [&]() {
    // 5Ah is neither 00h nor FFh, the only bytes a solid fill leaves in a plane, so any fill that
    // reaches a mark changes it.
    videoWriteByte(0xA000, uint16_t(page), 0x5A);  // write mode 0: every plane gets 5Ah
    videoWriteByte(0xA000, uint16_t(page + 79), 0x5A);
  };
  // PlaneBytes returns the planes one after another, so plane p starts at p * bytes. Colour 6 is
  // 0110 in binary: planes 1 and 2 must be all FFh, planes 0 and 3 all 00h. A failed ASSERT leaves
  // only this lambda, and the test goes on.
  auto expectPlanes = [&](uint32_t bytes, int color) {
    std::vector<uint8_t> planes = pc().PlaneBytes(bytes);
    for (int plane = 0; plane < 4; ++plane) {
      uint8_t expected = (color >> plane) & 1 ? 0xFF : 0x00;
      for (uint32_t i = 0; i < bytes; ++i) {
        ASSERT_EQ(planes[plane * bytes + i], expected) << "plane " << plane << " byte " << i;
      }
    }
  };
  driverState.singlePage = 1;
  pc().PaintPattern();
  markSecondPage();
  graphicsState.writeMode = Xor;  // ignored: the fill always replaces
  clearScreen16(6);
  expectPlanes(page, 6);
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(pc().PlaneByte(plane, uint16_t(page)), 0x5A) << "second page untouched";
  }
  pc().ExpectConventionalState();

  // Two pages of 480 rows would take 76800 bytes a plane, more than the 64 KiB window; two of 350
  // take 56000 and leave room for a mark behind them.
  if (pc().rows() != 350) return;
  // 640x350 with a second page: both pages, 2 x 350 x 80 bytes per plane, and no further.
  driverState.singlePage = 0;
  markSecondPage();
  videoWriteByte(0xA000, uint16_t(2 * page), 0x5A);
  clearScreen16(9);
  expectPlanes(2 * page, 9);
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(pc().PlaneByte(plane, uint16_t(2 * page)), 0x5A) << "beyond the second page";
  }
}

TEST_P(PlanarLines, BackgroundRectangleUsesTextBackgroundAndTheCurrentWriteMode) {
  pc().PaintPattern();
  graphicsState.color = 15;
  graphicsState.textBackground = 0x6;
  graphicsState.writeMode = Xor;
  ScreenRect rect;
  rect.SetLeft(5);
  rect.SetTop(20);
  rect.SetRight(29);
  rect.SetBottom(23);
  fillRectBackground(&rect);
  for (int y = 19; y <= 24; ++y) {
    for (int x = 4; x <= 30; ++x) {
      // All four edges belong to the rectangle, and the loops go one pixel further on each side to
      // catch an overrun. Columns 5 and 29 both lie inside a byte. Using color instead of
      // textBackground would flip all four planes (15) rather than planes 1 and 2 (6).
      bool inside = x >= 5 && x <= 29 && y >= 20 && y <= 23;
      int expected = pc().PatternColor(x, y) ^ (inside ? 0x6 : 0);
      ASSERT_EQ(pc().Pixel(x, y), expected) << x << "," << y;
    }
  }
  // The caller's colour and write mode must be the same after the fill, as later drawing depends
  // on them.
  EXPECT_EQ(graphicsState.color, 15);
  EXPECT_EQ(graphicsState.writeMode, Xor);
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarLines, testing::Values(EGA_350, VGA_480), BoardName);

}  // namespace
}  // namespace drivertest
