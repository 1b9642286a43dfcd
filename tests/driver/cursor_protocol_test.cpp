// The hide/show bracket: nesting, the surplus show, the shape change, and the mouse handler's
// pair arriving at interrupt level while the main line is drawing or removing the cursor.
// The driver's two cursor slots are replaced by recorders here: what is checked is when the
// bracket calls them, not what they draw.
#include <gtest/gtest.h>

#include <string>

#include "driver/arrow_cursor.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "support/interrupt_cursor_move.h"

namespace {

class MouseMove;

std::string calls;
bool flagDuringCall = false;
pc::Machine* machineUnderTest = nullptr;
// When set, the next cursor routine arms this move before its own machine call, so that the
// handler runs in the middle of the routine.
MouseMove* moveInside = nullptr;
void ArmMoveInside();

// A machine call inside a cursor routine, as the real ones make: a safe point where a pending
// mouse interrupt is delivered.
void TouchMachine() { inb(0x3DA); }

void RecordRestore() {
  calls += "R";
  flagDuringCall = machineUnderTest->cpu().interruptFlag();
  ArmMoveInside();
  TouchMachine();
}

void RecordDraw(CursorState* cursor) {
  calls += 'D';
  calls += std::to_string(cursor->x);
  calls += ',';
  calls += std::to_string(cursor->y);
  flagDuringCall = machineUnderTest->cpu().interruptFlag();
  ArmMoveInside();
  TouchMachine();
}

// The mouse handler's move, pending as soon as it is armed.
class MouseMove : public test_support::InterruptCursorMove {
 public:
  using InterruptCursorMove::InterruptCursorMove;
  void arm(int16_t x, int16_t y) {
    InterruptCursorMove::arm(x, y);
    raise();
  }
};

void ArmMoveInside() {
  if (moveInside == nullptr) return;
  moveInside->arm(7, 8);
  moveInside = nullptr;
}

class CursorProtocol : public ::testing::Test {
 protected:
  CursorProtocol() : active_(machine_), move_(machine_) {
    machineUnderTest = &machine_;
    calls.clear();
    cursorState = {arrowCursor, 1, 0, 0, 0, 0};
    graphicsState.driver.cursorRestore = RecordRestore;
    graphicsState.driver.cursorDraw = RecordDraw;
  }
  ~CursorProtocol() override {
    graphicsState.driver.cursorRestore = nullptr;
    graphicsState.driver.cursorDraw = nullptr;
    moveInside = nullptr;
  }
  void Show() {
    ShowCursor();
    calls.clear();
  }

  pc::Machine machine_;
  pc::ActiveMachine active_;
  MouseMove move_;
};

TEST_F(CursorProtocol, StartsHiddenAndAppearsAtTheFirstShow) {
  EXPECT_EQ(cursorState.hideCount, 1);
  EXPECT_EQ(cursorState.masks, arrowCursor);
  ShowCursor();
  EXPECT_EQ(calls, "D0,0");
  EXPECT_EQ(cursorState.hideCount, 0);
  EXPECT_TRUE(flagDuringCall) << "the drawing runs with interrupts enabled";
  EXPECT_TRUE(machine_.cpu().interruptFlag());
}

TEST_F(CursorProtocol, NestedHidesDrawOnlyAtTheOutermostLevel) {
  Show();
  HideCursor();
  HideCursor();
  ShowCursor();
  EXPECT_EQ(calls, "R") << "still hidden after one of two shows";
  EXPECT_EQ(cursorState.hideCount, 1);
  ShowCursor();
  EXPECT_EQ(calls, "RD0,0");
  EXPECT_EQ(cursorState.hideCount, 0);
}

TEST_F(CursorProtocol, SurplusShowChangesNothing) {
  Show();
  ShowCursor();
  ShowCursor();
  EXPECT_EQ(calls, "");
  EXPECT_EQ(cursorState.hideCount, 0);
  HideCursor();
  EXPECT_EQ(calls, "R") << "one hide still hides after surplus shows";
  EXPECT_EQ(cursorState.hideCount, 1);
}

TEST_F(CursorProtocol, ShapeChangeWhileHiddenDrawsNothing) {
  static const uint16_t solid[32] = {};
  SetCursorShape(3, 4, solid);
  EXPECT_EQ(calls, "");
  EXPECT_EQ(cursorState.hideCount, 1);
  EXPECT_EQ(cursorState.masks, solid);
  EXPECT_EQ(cursorState.hotX, 3);
  EXPECT_EQ(cursorState.hotY, 4);
  ShowCursor();
  EXPECT_EQ(calls, "D0,0") << "the new image appears at the next show";
}

TEST_F(CursorProtocol, ShapeChangeWhileShownRedrawsAtOnce) {
  Show();
  SetCursorShape(1, 1, arrowCursor);
  EXPECT_EQ(calls, "RD0,0");
  EXPECT_EQ(cursorState.hideCount, 0);
}

TEST_F(CursorProtocol, HandlerMovesAShownCursor) {
  Show();
  move_.arm(100, 50);
  TouchMachine();
  EXPECT_EQ(move_.delivered, 1);
  EXPECT_EQ(calls, "RD100,50");
  EXPECT_EQ(cursorState.hideCount, 0);
}

TEST_F(CursorProtocol, MovementWhileHiddenAppearsAtTheLatestPosition) {
  Show();
  HideCursor();
  for (int16_t step = 1; step <= 3; ++step) {
    move_.arm(int16_t(10 * step), int16_t(5 * step));
    TouchMachine();
  }
  EXPECT_EQ(move_.delivered, 3);
  EXPECT_EQ(calls, "R") << "no cursor while the command keeps it hidden";
  ShowCursor();
  EXPECT_EQ(calls, "RD30,15");
}

// The handler's pair lands inside the main line's own cursor routine: it only counts, the
// main line finishes its drawing, and the count is balanced afterwards.
TEST_F(CursorProtocol, HandlerPairDuringMainLineDrawOnlyCounts) {
  moveInside = &move_;
  ShowCursor();  // count 1 -> 0; the move arrives inside cursorDraw
  EXPECT_EQ(move_.delivered, 1);
  EXPECT_EQ(calls, "D0,0") << "no nested restore or draw";
  EXPECT_EQ(cursorState.hideCount, 0);
  EXPECT_EQ(cursorState.x, 7);
  // The stale place is corrected by the next movement.
  calls.clear();
  move_.arm(9, 9);
  TouchMachine();
  EXPECT_EQ(calls, "RD9,9");
}

TEST_F(CursorProtocol, HandlerPairDuringMainLineRestoreOnlyCounts) {
  Show();
  moveInside = &move_;
  HideCursor();  // count 0 -> 1; the move arrives inside cursorRestore
  EXPECT_EQ(move_.delivered, 1);
  EXPECT_EQ(calls, "R");
  EXPECT_EQ(cursorState.hideCount, 1);
  ShowCursor();
  EXPECT_EQ(calls, "RD7,8");
  EXPECT_EQ(cursorState.hideCount, 0);
}

// A mouse moving all the time: a move is delivered at every safe point the main line passes.
class RestlessMouse : public pc::InterruptSource {
 public:
  pc::InterruptLine line;  // raised for good
  void serviceInterrupt() override {
    ++moves;
    cursorState.x = int16_t(moves % 640);
    HideCursor();
    ShowCursor();
  }
  int moves = 0;
};

// Every restore must follow the draw whose background it puts back: the recorded calls
// alternate draw, restore, draw, ... whatever the interleaving.
bool Alternates(const std::string& log) {
  char expected = 'D';
  for (char c : log) {
    if (c != 'D' && c != 'R') continue;
    if (c != expected) return false;
    expected = expected == 'D' ? 'R' : 'D';
  }
  return true;
}

TEST_F(CursorProtocol, StaysBalancedWithAMoveAtEverySafePoint) {
  RestlessMouse mouse;
  mouse.line.attach(machine_.cpu(), mouse);
  mouse.line.set(true);
  ShowCursor();
  for (int pass = 0; pass < 50; ++pass) {
    HideCursor();
    HideCursor();
    TouchMachine();
    ShowCursor();
    TouchMachine();
    ShowCursor();
    ShowCursor();  // surplus
  }
  EXPECT_GT(mouse.moves, 100);
  EXPECT_EQ(cursorState.hideCount, 0);
  EXPECT_TRUE(Alternates(calls)) << calls;
  EXPECT_EQ(calls[calls.find_last_of("DR")], 'D') << "the cursor ends shown";
  HideCursor();
  EXPECT_EQ(cursorState.hideCount, 1);
}

}  // namespace
