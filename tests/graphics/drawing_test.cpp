/*
 * Checks how the drawing calls hand colour and write mode to the driver routines, with a recording
 * routine set in place of a real one. Each call goes through graphicsState to a slot, and the
 * entry it adds to recorded shows what the routine saw. graphicsState is then read to see which
 * values stay behind for later routines. The recording must be emptied before a test counts its
 * entries.
 */
#include "graphics/drawing.h"

#include <gtest/gtest.h>

#include "driver/graphics_state.h"
#include "orbit/recording_set.h"

namespace {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecording();
    // No test draws with colour 3 or mode Or, so a value stored by a call can't be mistaken for
    // these.
    graphicsState.color = 3;
    graphicsState.writeMode = Or;
  }
};

// Each call hands the routine its colour and mode through graphicsState, and leaves them there.
TEST_F(DrawingTest, CallsStoreColourAndModeThenCallTheirSlot) {
  struct Case {
    const char* name;
    void (*draw)();
    Recorded seen;
  };
  // Ends are recorded as given, not sorted: the hline from x 5 to 1 arrives as (5, 6) to (1, 6).
  const Case cases[] = {
      {"hline", [] { DrawHLine(5, 6, 1, 9, Xor); }, {Op::HLine, 5, 6, 1, 6, 9, Xor, {}}},
      {"vline", [] { DrawVLine(7, 1, 300, 14, And); }, {Op::VLine, 7, 1, 7, 300, 14, And, {}}},
      {"line", [] { DrawLine(1, 2, 3, 4, 12, Xor); }, LineFrom(1, 2, 3, 4, 12, Xor)},
      {"text", [] { DrawText(10, 26, "abc", 15, Xor); }, {Op::Text, 10, 26, 0, 0, 15, Xor, "abc"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRecording();
    k.draw();
    // Stops here if nothing was recorded, before recorded[0] is read.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], k.seen);
    EXPECT_EQ(graphicsState.color, k.seen.color);
    EXPECT_EQ(graphicsState.writeMode, k.seen.mode);
  }
}

TEST_F(DrawingTest, PixelTakesItsColourAsArgumentAndLeavesTheCurrentColour) {
  DrawLine(0, 0, 10, 0, 15, Replace);
  DrawPixel(4, 5, 12, Xor);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[1], PixelAt(4, 5, 12, Xor));
  EXPECT_EQ(graphicsState.color, 15);
  EXPECT_EQ(graphicsState.writeMode, Xor);
}

TEST_F(DrawingTest, StoredModeStaysForLaterRoutines) {
  DrawText(0, 0, "x", 15, Xor);
  // A routine called later without a mode of its own sees Xor.
  graphicsState.driver.hLine(0, 1, 5);
  EXPECT_EQ(recorded.back().mode, Xor);
  EXPECT_EQ(recorded.back().color, 15);
}

TEST_F(DrawingTest, ClearScreenChangesNoState) {
  ClearScreen(4);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].op, Op::Clear);
  EXPECT_EQ(recorded[0].x1, 4);
  EXPECT_EQ(graphicsState.color, 3);
  EXPECT_EQ(graphicsState.writeMode, Or);
}

// The function number sits in bits 3 and 4 of the controller's register, so Xor, number 3, is 3 <<
// 3 = 24.
TEST(WriteMode, ValuesAreTheGraphicsControllerFunctionCodes) {
  EXPECT_EQ(Replace, 0);
  EXPECT_EQ(And, 8);
  EXPECT_EQ(Or, 16);
  EXPECT_EQ(Xor, 24);
  EXPECT_EQ(sizeof(DriverTable), 19 * sizeof(void (*)()));
}

}  // namespace
