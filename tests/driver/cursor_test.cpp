// The bitmap cursor on the real adapter: placement and clipping at every edge, the four mask
// combinations, exact restore, and the bracket with the mouse handler's pair arriving while
// the cursor is being drawn.
#include <array>
#include <string>

#include "driver/arrow_cursor.h"
#include "driver/planar.h"
#include "driver/text.h"
#include "driver_fixture.h"
#include "driver/screen_region.h"
#include "support/interrupt_cursor_move.h"

namespace drivertest {
namespace {

using Shape = std::array<uint16_t, 32>;

// Every bit position of both masks takes both values somewhere.
Shape MixedShape() {
  Shape shape{};
  uint32_t seed = 0x2468ACE1u;
  for (uint16_t& word : shape) {
    seed = seed * 1103515245u + 12345u;
    word = uint16_t(seed >> 12);
  }
  return shape;
}

class PlanarCursor : public OnBothBoards {
 protected:
  CursorState At(int16_t x, int16_t y, int16_t hotX, int16_t hotY, const uint16_t* masks) {
    CursorState cursor{};
    cursor.masks = masks;
    cursor.hideCount = 0;
    cursor.hotX = hotX;
    cursor.hotY = hotY;
    cursor.x = x;
    cursor.y = y;
    return cursor;
  }

  // The screen a cursor must leave: AND then XOR 15 per visible cell pixel.
  Picture Expected(const Picture& before, const CursorState& cursor) const {
    Picture expected = before;
    int x0 = cursor.x - cursor.hotX;
    int y0 = cursor.y - cursor.hotY;
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < 16; ++col) {
        int x = x0 + col;
        int y = y0 + row;
        if (x < 0 || y < 0 || x >= 640 || y >= pc().rows()) continue;
        uint16_t bit = uint16_t(0x8000 >> col);
        uint8_t& pixel = expected[y * 640 + x];
        if (!(cursor.masks[row] & bit)) pixel = 0;
        if (cursor.masks[16 + row] & bit) pixel ^= 15;
      }
    }
    return expected;
  }
};

struct Placement {
  const char* name;
  int16_t x, y, hotX, hotY;  // y < 0 counts from the bottom row
  int16_t left, top, right, bottom;  // the saved region, bottom/top < 0 from the bottom row
};

TEST_P(PlanarCursor, TheCellIsClippedAtEveryEdgeAndRestoredExactly) {
  const Placement placements[] = {
      {"inside on a byte", 96, 40, 0, 0, 96, 40, 111, 55},
      {"inside off a byte", 103, 57, 0, 0, 103, 57, 118, 72},
      {"top-left with hot spot 5,5", 0, 0, 5, 5, 0, 0, 10, 10},
      {"left, five columns off", 3, 100, 8, 0, 0, 100, 10, 115},
      {"left, eight columns off", 0, 100, 8, 0, 0, 100, 7, 115},
      {"left, thirteen columns off", 2, 100, 15, 3, 0, 97, 2, 112},
      {"top, seven rows off", 50, 2, 0, 9, 50, 0, 65, 8},
      {"right, ten columns left", 630, 200, 0, 0, 630, 200, 639, 215},
      {"right, four columns left", 636, 200, 0, 0, 636, 200, 639, 215},
      {"right, on the last byte", 632, 200, 0, 0, 632, 200, 639, 215},
      {"bottom, four rows left", 50, -4, 0, 0, 50, -4, 65, -1},
      {"bottom-right corner", 639, -1, 0, 0, 639, -1, 639, -1},
      {"bottom-right with hot spot 15,15", 639, -1, 15, 15, 624, -16, 639, -1},
  };
  const Shape mixed = MixedShape();
  const uint16_t* shapes[] = {arrowCursor, mixed.data()};
  const int rows = pc().rows();
  for (const uint16_t* shape : shapes) {
    for (const Placement& p : placements) {
      pc().PaintPattern();
      videoWriteByte(0xA000, uint16_t(rows * 80), 0x5A);  // the row after the screen
      Picture before = pc().Screen();
      int16_t y = p.y < 0 ? int16_t(rows + p.y) : p.y;
      CursorState cursor = At(p.x, y, p.hotX, p.hotY, shape);
      cursorDraw16(&cursor);
      EXPECT_EQ(pc().Screen(), Expected(before, cursor)) << p.name;
      const ScreenRect& saved = CursorSaveRegion.rect;
      EXPECT_EQ(saved.topLeft.x, p.left) << p.name;
      EXPECT_EQ(saved.topLeft.y, p.top < 0 ? rows + p.top : p.top) << p.name;
      EXPECT_EQ(saved.bottomRight.x, p.right) << p.name;
      EXPECT_EQ(saved.bottomRight.y, p.bottom < 0 ? rows + p.bottom : p.bottom) << p.name;
      for (int plane = 0; plane < 4; ++plane) {
        EXPECT_EQ(pc().PlaneByte(plane, uint16_t(rows * 80)), 0x5A) << p.name;
      }
      pc().ExpectConventionalState();
      cursorRestore16();
      EXPECT_EQ(pc().Screen(), before) << p.name << " restored";
    }
  }
}

TEST_P(PlanarCursor, MaskCombinationsKeepPaintBlackOrInvert) {
  struct Case {
    const char* name;
    uint16_t andWord, xorWord;
    int (*effect)(int old);
  };
  const Case cases[] = {
      {"transparent", 0xFFFF, 0x0000, [](int old) { return old; }},
      {"black", 0x0000, 0x0000, [](int) { return 0; }},
      {"cursor colour", 0x0000, 0xFFFF, [](int) { return 15; }},
      {"inverted", 0xFFFF, 0xFFFF, [](int old) { return old ^ 15; }},
  };
  for (const Case& c : cases) {
    Shape shape{};
    for (int row = 0; row < 16; ++row) {
      shape[row] = c.andWord;
      shape[16 + row] = c.xorWord;
    }
    pc().PaintPattern();
    CursorState cursor = At(205, 33, 0, 0, shape.data());
    cursorDraw16(&cursor);
    for (int y = 33; y < 49; ++y) {
      for (int x = 205; x < 221; ++x) {
        ASSERT_EQ(pc().Pixel(x, y), c.effect(pc().PatternColor(x, y))) << c.name;
      }
    }
    EXPECT_EQ(pc().Pixel(204, 33), pc().PatternColor(204, 33));
    EXPECT_EQ(pc().Pixel(221, 33), pc().PatternColor(221, 33));
    cursorRestore16();
  }
}

// Moves the cursor as the mouse handler does: new position, then the pair. Armed, it fires
// inside ShowCursor's drawing, some machine calls after the count reached 0 (the draw has read
// the position and is saving the background by then): it watches every call as a host would,
// and raises its line at the 40th after the count reached 0.
class HandlerMove : public test_support::InterruptCursorMove, public pc::Host {
 public:
  explicit HandlerMove(pc::Machine& machine) : InterruptCursorMove(machine), machine_(machine) {
    machine.attachHost(this);
    machine.setHostEveryCall(true);
  }
  ~HandlerMove() {
    machine_.setHostEveryCall(false);
    machine_.attachHost(nullptr);
  }
  void safePoint() override {
    if (!armed() || cursorState.hideCount != 0) return;
    if (++callsShown_ > 40) raise();
  }

 private:
  pc::Machine& machine_;
  int callsShown_ = 0;
};

TEST_P(PlanarCursor, TheBracketKeepsTheScreenExactWhenTheHandlerMovesTheCursorMidDraw) {
  pc().PaintPattern();
  Picture background = pc().Screen();
  HandlerMove move(pc().machine());
  cursorState.masks = arrowCursor;
  cursorState.hotX = 0;
  cursorState.hotY = 0;
  cursorState.x = 300;
  cursorState.y = 100;

  // The handler's pair arrives while the main line draws: it only counts, and the cursor is
  // drawn where the main line began.
  move.arm(20, 30);
  ShowCursor();
  EXPECT_EQ(move.delivered, 1);
  EXPECT_EQ(cursorState.hideCount, 0);
  CursorState drawnAt = cursorState;
  drawnAt.x = 300;
  drawnAt.y = 100;
  EXPECT_EQ(pc().Screen(), Expected(background, drawnAt));

  // Text drawn while the cursor shows hides it around the drawing and brings it back.
  graphicsState.writeMode = Xor;
  graphicsState.color = 15;
  drawText(280, 104, "Quorvane");
  HideCursor();
  Picture textOnly = pc().Screen();
  drawText(280, 104, "Quorvane");
  EXPECT_EQ(pc().Screen(), background) << "the cursor left nothing behind";
  drawText(280, 104, "Quorvane");

  // Shown again, it appears at the handler's latest position; hidden, nothing is left.
  ShowCursor();
  EXPECT_EQ(pc().Screen(), Expected(textOnly, cursorState));
  HideCursor();
  EXPECT_EQ(pc().Screen(), textOnly);
  EXPECT_EQ(cursorState.hideCount, 1);
}

TEST_P(PlanarCursor, RoutinesThatHideTheCursorThemselvesSeeOnlyTheBackground) {
  pc().PaintPattern();
  Picture background = pc().Screen();
  cursorState.masks = arrowCursor;
  cursorState.hotX = 0;
  cursorState.hotY = 0;
  cursorState.x = 64;
  cursorState.y = 64;
  ShowCursor();
  ASSERT_NE(pc().Screen(), background);
  // The arrow's tip row paints pixel (64, 65) black; readPixel sees what lies beneath.
  EXPECT_EQ(pc().Pixel(64, 65), 0);
  EXPECT_EQ(readPixel16(64, 65), pc().PatternColor(64, 65));
  // A region saved under the shown cursor holds the background only.
  SavedRegion region(60, 60, 90, 90, 0);
  region.Save();
  clearScreen16(0);
  HideCursor();
  region.Restore();
  for (int y = 60; y <= 90; ++y) {
    for (int x = 56; x < 96; ++x) ASSERT_EQ(pc().Pixel(x, y), pc().PatternColor(x, y)) << x << "," << y;
  }
  EXPECT_EQ(cursorState.hideCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarCursor, testing::Values(EGA_350, VGA_480), BoardName);

}  // namespace
}  // namespace drivertest
