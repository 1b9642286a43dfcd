// The mouse side of the input layer: the driver test, the own position built from the motion
// counters, the interrupt-level handler and its exclusion with the main line, the limits.
#include <gtest/gtest.h>

#include <random>

#include "input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::SafePoint;
using input_test::slots;
using pc::MouseDriver;

TEST_F(InputTest, AnInstalledDriverIsFoundAndTheHandlerInstalled) {
  EXPECT_TRUE(MousePresent());
  mouse().setButton(MouseDriver::LEFT, true);
  Drain();
  InputEvent ev{};
  WaitEvent(ev, EVENT_PRESS | EVENT_NONE);
  EXPECT_EQ(ev.kind, EVENT_PRESS);
  // After shutdown the driver calls nobody: the click never reaches the ring.
  ShutdownMouse();
  mouse().setButton(MouseDriver::LEFT, false);
  mouse().setButton(MouseDriver::LEFT, true);
  Drain();
  WaitEvent(ev, EVENT_PRESS | EVENT_NONE);
  EXPECT_EQ(ev.kind, EVENT_NONE);
  EXPECT_EQ(ev.buttons, 1);  // the state is still read
}

TEST_F(InputTest, AVectorAtAnIretMeansNoDriver) {
  machine.memory().storeByte(pc::Linear(0x0070, 0x0010), 0xCF);
  machine.memory().setVector(0x33, 0x0070, 0x0010);
  InitInput();
  EXPECT_FALSE(MousePresent());
}

class NoMouse : public InputTest {
  pc::InputSettings Settings() override { return {.mousePresent = false, .irqStress = false}; }
};

TEST_F(NoMouse, TheLayerWorksWithoutADriver) {
  EXPECT_FALSE(MousePresent());
  MoveMouseTo(30, 40);
  InputEvent ev{};
  Key(1, 0x011B);
  WaitEvent(ev, EVENT_KEY);
  EXPECT_EQ(ev.key, 0x011B);
  EXPECT_EQ(ev.buttons, 0);
  EXPECT_EQ(ev.x, 30);
  EXPECT_EQ(ev.y, 40);
  ShutdownMouse();
}

// A driver that reports whatever counters a test sets, odd vertical counts included.
struct RawMouse : pc::InterruptService {
  int16_t h = 0, v = 0;
  uint16_t buttons = 0;
  void serviceInterrupt(uint8_t, Registers& r) override {
    switch (r.ax) {
      case 0x00: r.ax = 0xFFFF; r.bx = 2; break;
      case 0x03: r.bx = buttons; r.cx = 999; r.dx = 999; break;
      case 0x0B: r.cx = uint16_t(h); r.dx = uint16_t(v); h = v = 0; break;
      default: break;
    }
  }
};

TEST_F(InputTest, MotionCountsAreMickeysAcrossAndHalfMickeysDownClampedToTheScreen) {
  RawMouse raw;
  machine.attachInterrupt(0x33, raw);
  InitInput();
  struct Case {
    int16_t h, v;
    int16_t x, y;
  } cases[] = {
      {0, 3, 100, 101},    // +3 mickeys: down one pixel
      {0, -3, 100, 99},    // -3 mickeys: up two
      {-7, 0, 93, 99},     {5, 1, 98, 99},
      {-500, 0, 0, 99},    // past the left edge
      {2000, 0, 639, 99},  // past the right edge
      {0, 2000, 639, 479}, // past the bottom
      {0, -2000, 639, 0},  // past the top
  };
  cursorState.x = 100;
  cursorState.y = 100;
  for (const Case& c : cases) {
    raw.h = c.h;
    raw.v = c.v;
    raw.buttons = 3;
    EXPECT_EQ(ReadMouseMotion(), 3);
    EXPECT_EQ(CursorX(), c.x) << c.h << "," << c.v;
    EXPECT_EQ(CursorY(), c.y) << c.h << "," << c.v;
  }
  // A 350-row screen clamps at row 349.
  graphicsState.screenHeight = 350;
  raw.v = 1000;
  ReadMouseMotion();
  EXPECT_EQ(CursorY(), 349);
}

TEST_F(InputTest, APressAndAReleaseInOneCallAreOnePressEvent) {
  Registers r{};
  r.ax = MOUSE_LEFT_PRESSED | MOUSE_LEFT_RELEASED;
  MouseHandler(r);
  r.ax = MOUSE_MOVED | MOUSE_RIGHT_RELEASED;
  MouseHandler(r);
  InputEvent ev{};
  WaitEvent(ev, EVENT_PRESS | EVENT_RELEASE);
  EXPECT_EQ(ev.kind, EVENT_PRESS);
  EXPECT_EQ(ev.change, MOUSE_LEFT_PRESSED | MOUSE_LEFT_RELEASED);
  WaitEvent(ev, EVENT_PRESS | EVENT_RELEASE);
  EXPECT_EQ(ev.kind, EVENT_RELEASE);
  EXPECT_EQ(ev.change, MOUSE_RIGHT_RELEASED);
}

TEST_F(InputTest, TheHandlerMovesAShownCursorAndLeavesAHiddenOnesMotionCounted) {
  mouse().moveTo(50, 60);
  Drain();  // hidden: the handler returns at once
  EXPECT_EQ(CursorX(), 0);
  EXPECT_EQ(slots.draws, 0);
  ShowCursor();
  EXPECT_EQ(slots.draws, 1);
  mouse().moveTo(70, 80);
  Drain();  // shown: the handler takes all motion so far and redraws
  EXPECT_EQ(CursorX(), 70);
  EXPECT_EQ(CursorY(), 80);
  EXPECT_EQ(slots.restores, 1);
  EXPECT_EQ(slots.draws, 2);
  HideCursor();
  mouse().moveTo(10, 20);
  Drain();
  EXPECT_EQ(CursorX(), 70);
  ShowCursor();  // appears at the place the main line's next read gives
  InputEvent ev{};
  StampEvent(ev);
  EXPECT_EQ(ev.x, 10);
  EXPECT_EQ(ev.y, 20);
  EXPECT_EQ(slots.outOfTurn, 0);
}

TEST_F(InputTest, MoveMouseToHoldsTheLimitsAndMovesDriverAndCursor) {
  int hookX = -1, hookY = -1;
  mouse().setPositionHook([&](int x, int y) { hookX = x, hookY = y; });
  ShowCursor();
  struct Case {
    int16_t x, y, wantX, wantY;
  } cases[] = {{-5, 900, 0, 479}, {700, 10, 639, 10}, {320, 240, 320, 240}};
  for (const Case& c : cases) {
    int draws = slots.draws;
    MoveMouseTo(c.x, c.y);
    EXPECT_EQ(CursorX(), c.wantX);
    EXPECT_EQ(CursorY(), c.wantY);
    EXPECT_EQ(mouse().x(), c.wantX);
    EXPECT_EQ(mouse().y(), c.wantY);
    EXPECT_EQ(hookX, c.wantX);
    EXPECT_EQ(hookY, c.wantY);
    EXPECT_EQ(slots.draws, draws + 1);
  }
  // New limits go to the driver too: the host's pointer is held inside them.
  SetMouseLimits(0, 0, 199, 99);
  MoveMouseTo(300, 300);
  EXPECT_EQ(CursorX(), 199);
  EXPECT_EQ(CursorY(), 99);
  mouse().moveTo(500, 500);
  Drain();
  InputEvent ev{};
  StampEvent(ev);
  EXPECT_EQ(ev.x, 199);
  EXPECT_EQ(ev.y, 99);
}

// The host's pointer, whatever it does between the program's reads and the handler's, is
// where the program's position ends, in a 350-row mode as in a 480-row one.
TEST_F(InputTest, TheOwnPositionLandsUnderThePointerThroughHandlerAndMainLine) {
  for (uint16_t height : {350, 480}) {
    graphicsState.screenHeight = height;
    SetMouseLimits(0, 0, 639, int16_t(height - 1));
    ShowCursor();
    std::mt19937 random(height);
    std::uniform_int_distribution<int> px(0, 639), py(0, height - 1), action(0, 3);
    for (int move = 0; move < 200; ++move) {
      int x = px(random), y = py(random);
      mouse().moveTo(x, y);
      if (action(random) == 0) mouse().setButton(MouseDriver::LEFT, move % 2 == 0);
      if (action(random) == 1) HideCursor(), SafePoint(), ShowCursor();
      Drain();
      InputEvent ev{};
      WaitEvent(ev, EVENT_NONE);
      ASSERT_EQ(ev.x, x) << height << " move " << move;
      ASSERT_EQ(ev.y, y) << height << " move " << move;
    }
    HideCursor();
  }
  EXPECT_EQ(slots.outOfTurn, 0);
}

class Stress : public InputTest {
  pc::InputSettings Settings() override { return {.mousePresent = true, .irqStress = true}; }
};

// The handler arrives at every safe point it can, inside the main line's cursor bracket and
// inside the cursor routines themselves: the bracket stays balanced, draws and restores keep
// their turns, every press arrives and no motion is lost.
TEST_F(Stress, TheCursorProtocolStaysBalancedAndNoMotionIsLost) {
  ShowCursor();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> px(0, 639), py(0, 479);
  int clicks = 0;
  double tick = 1;
  int lastX = 0, lastY = 0;
  for (int i = 0; i < 40; ++i, tick += 1) {
    lastX = px(random);
    lastY = py(random);
    Move(tick, lastX, lastY);
    if (i % 4 == 0) {
      Button(tick + 0.25, MouseDriver::LEFT, true);
      Button(tick + 0.5, MouseDriver::LEFT, false);
      ++clicks;
    }
  }
  int presses = 0;
  while (!schedule.empty() || mouse().pendingEvents() > 0) {
    HideCursor();
    for (int i = 0; i < 5; ++i) SafePoint();  // drawing
    HideCursor();  // a nested bracket
    SafePoint();
    ShowCursor();
    ShowCursor();
    InputEvent ev{};
    WaitEvent(ev, EVENT_PRESS | EVENT_KEY | EVENT_NONE);
    if (ev.IsPress()) ++presses;
  }
  InputEvent ev{};
  StampEvent(ev);
  EXPECT_EQ(cursorState.hideCount, 0);
  EXPECT_TRUE(slots.drawn);
  EXPECT_EQ(slots.outOfTurn, 0);
  EXPECT_EQ(slots.draws, slots.restores + 1);
  EXPECT_EQ(presses, clicks);
  EXPECT_EQ(ev.x, lastX);
  EXPECT_EQ(ev.y, lastY);
}

}  // namespace

// The keypad moves the own position while the handler still has motion to deliver at every
// safe point: none of it may land between the program's store and the driver's new place,
// or the two positions part for good.
TEST_F(Stress, MoveMouseToWhileMotionIsPendingKeepsTheProgramAndTheDriverTogether) {
  ShowCursor();
  struct Case {
    int fromX, fromY, setX, setY, toX, toY;
  } cases[] = {{300, 300, 10, 10, 50, 60}, {0, 0, 639, 479, 600, 400}, {200, 100, 200, 101, 5, 5}};
  for (const Case& c : cases) {
    mouse().moveTo(c.fromX, c.fromY);
    Drain();
    mouse().moveTo(c.fromX + 40, c.fromY + 30);  // forty steps to come
    SafePoint();
    SafePoint();
    MoveMouseTo(int16_t(c.setX), int16_t(c.setY));
    EXPECT_EQ(CursorX(), c.setX);
    EXPECT_EQ(CursorY(), c.setY);
    mouse().moveTo(c.toX, c.toY);
    Drain();
    InputEvent ev{};
    StampEvent(ev);
    EXPECT_EQ(ev.x, c.toX) << c.setX << "," << c.setY;
    EXPECT_EQ(ev.y, c.toY) << c.setX << "," << c.setY;
  }
  EXPECT_EQ(slots.outOfTurn, 0);
}
