// The mouse driver through interrupt 33h, and its hardware interrupt: motion in mickeys that
// lands a program's own position exactly under the host's pointer, delivery of the user
// handler in order at safe points, coalescing, no re-entry, the stress setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/machine.h"
#include "platform/input/mouse_driver.h"
#include "platform/machine.h"

namespace {

using pc::MouseDriver;

Registers MouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0,
                    InterruptHandler handler = nullptr) {
  Registers r{};
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  r.handler = handler;
  callInterrupt(0x33, r);
  return r;
}

// A safe point with no other effect.
void SafePoint() { inb(0x60); }

// What the handler saw, one entry per call, with the motion counters it read.
struct Call {
  uint16_t condition, buttons;
  int16_t x, y, h, v;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
int depth = 0;
int maxDepth = 0;

void RecordingHandler(const Registers& r) {
  maxDepth = std::max(maxDepth, ++depth);
  Registers counters = MouseCall(0x000B);
  // Machine calls with interrupts enabled inside the handler must not bring it back in.
  enableInterrupts();
  SafePoint();
  calls.push_back({r.ax, r.bx, int16_t(r.cx), int16_t(r.dx), int16_t(counters.cx),
                   int16_t(counters.dx)});
  --depth;
}

// A program's own position as the input layer keeps it: the counters added, vertical halved
// with the rounding of an arithmetic shift, clamped to its screen.
struct ProgramPosition {
  int width, height;
  int x = 0, y = 0;
  void read() {
    Registers r = MouseCall(0x000B);
    x = std::clamp(x + int16_t(r.cx), 0, width - 1);
    y = std::clamp(y + (int16_t(r.dx) >> 1), 0, height - 1);
  }
};

struct MouseTest : ::testing::Test {
  pc::Machine machine;
  pc::ActiveMachine active{machine};

  void SetUp() override {
    calls.clear();
    depth = maxDepth = 0;
  }
  void Drain(MouseDriver& mouse) {
    while (mouse.pendingEvents() > 0) SafePoint();
  }
};

TEST_F(MouseTest, WithoutADriverTheVectorIsNullAndResetSaysNoMouse) {
  MouseDriver mouse(machine, false);
  EXPECT_EQ(machine.memory().vector(0x33), 0u);
  EXPECT_EQ(MouseCall(0x0000).ax, 0);
  mouse.moveTo(10, 10);
  mouse.setButton(MouseDriver::LEFT, true);
  EXPECT_EQ(mouse.pendingEvents(), 0u);
}

TEST_F(MouseTest, AnInstalledDriverHasAVectorAndResets) {
  MouseDriver mouse(machine, true);
  uint32_t vector = machine.memory().vector(0x33);
  ASSERT_NE(vector, 0u);
  EXPECT_NE(peekByte(uint16_t(vector >> 16), uint16_t(vector)), 0xCF);
  // The pointer stood somewhere before the program started: after the reset the program's
  // position, which starts at (0, 0), reaches it with its first read.
  mouse.moveTo(100, 50);
  mouse.setButton(MouseDriver::LEFT, true);
  Registers r = MouseCall(0x0000);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(mouse.buttons(), 1);
  ProgramPosition program{640, 480};
  program.read();
  EXPECT_EQ(program.x, 100);
  EXPECT_EQ(program.y, 50);
}

TEST_F(MouseTest, HandlerCallsComeInOrderWithTheMotionBeforeEachTransition) {
  MouseDriver mouse(machine, true);
  MouseCall(0x0000);
  MouseCall(0x000C, 0x1F, 0, RecordingHandler);
  disableInterrupts();  // nothing is delivered while the flag is clear
  mouse.moveTo(10, 0);
  mouse.moveTo(20, 5);
  mouse.moveTo(30, 10);                // motion alone coalesces...
  mouse.setButton(MouseDriver::LEFT, true);  // ...and goes with the press
  mouse.moveTo(40, 10);
  mouse.setButton(MouseDriver::LEFT, false);
  mouse.setButton(MouseDriver::RIGHT, true);
  mouse.setButton(MouseDriver::RIGHT, true);  // no change, no event
  mouse.moveTo(50, 9);
  SafePoint();
  EXPECT_EQ(mouse.pendingEvents(), 4u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(MouseCall(0x0003).bx, 0);  // the reported buttons wait for the calls

  const std::vector<Call> expected = {
      {MouseDriver::MOVED | MouseDriver::LEFT_PRESSED, 1, 30, 10, 30, 20},
      {MouseDriver::MOVED | MouseDriver::LEFT_RELEASED, 0, 40, 10, 10, 0},
      {MouseDriver::RIGHT_PRESSED, 2, 40, 10, 0, 0},
      {MouseDriver::MOVED, 2, 50, 9, 10, -2},
  };
  enableInterrupts();  // a safe point: the first call
  for (std::size_t delivered = 1; delivered <= expected.size(); ++delivered) {
    ASSERT_EQ(calls.size(), delivered);
    EXPECT_EQ(calls.back(), expected[delivered - 1]) << delivered;
    EXPECT_EQ(mouse.buttons(), expected[delivered - 1].buttons);
    SafePoint();  // the next call
  }
  EXPECT_EQ(calls.size(), expected.size());
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(MouseTest, TheEventMaskSelectsCallsButTheStateFollowsEveryEvent) {
  MouseDriver mouse(machine, true);
  MouseCall(0x0000);
  MouseCall(0x000C, MouseDriver::LEFT_PRESSED | MouseDriver::RIGHT_PRESSED, 0, RecordingHandler);
  mouse.setButton(MouseDriver::LEFT, true);
  mouse.setButton(MouseDriver::LEFT, false);
  mouse.moveTo(3, 4);
  mouse.setButton(MouseDriver::RIGHT, true);
  Drain(mouse);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].condition, MouseDriver::LEFT_PRESSED);
  EXPECT_EQ(calls[1].condition, MouseDriver::RIGHT_PRESSED);  // the mask strips the motion bit
  EXPECT_EQ(calls[1].buttons, 2);
  Registers state = MouseCall(0x0003);
  EXPECT_EQ(state.cx, 3);
  EXPECT_EQ(state.dx, 4);
  // Removing the handler stops the calls; a reset drops pending motion.
  MouseCall(0x000C, 0, 0, nullptr);
  mouse.setButton(MouseDriver::RIGHT, false);
  Drain(mouse);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(MouseCall(0x0003).bx, 0);
}

// The host's pointer on a window at scale s, the picture letterboxed, 350 rows stretched to
// 480 * s: whatever pixel it maps to, the program's position stands there after its reads,
// however its reads and the deliveries interleave.
struct LandingCase {
  int width, height, scale;
  bool stress;
};

class MouseLanding : public MouseTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(MouseLanding, TheProgramsPositionLandsExactlyUnderThePointer) {
  const LandingCase c = GetParam();
  MouseDriver mouse(machine, true, c.stress);
  MouseCall(0x0000);
  MouseCall(0x0007, 0, uint16_t(c.width - 1));
  MouseCall(0x0008, 0, uint16_t(c.height - 1));
  ProgramPosition program{c.width, c.height};
  int shownRows = c.height == 350 ? 480 : c.height;
  std::mt19937 random(uint32_t(c.width * 31 + c.height * 7 + c.scale));
  std::uniform_int_distribution<int> windowX(0, c.width * c.scale - 1);
  std::uniform_int_distribution<int> windowY(0, shownRows * c.scale - 1);
  std::uniform_int_distribution<int> action(0, 5);
  for (int move = 0; move < 300; ++move) {
    int wx = windowX(random), wy = windowY(random);
    if (move % 50 == 0) wx = wy = 0;                                       // top-left corner
    if (move % 50 == 25) wx = c.width * c.scale - 1, wy = shownRows * c.scale - 1;  // bottom-right
    int x = wx / c.scale;
    int y = wy * c.height / (shownRows * c.scale);
    mouse.moveTo(x, y);
    // Reads and deliveries in any order, some moves going by unread.
    switch (action(random)) {
      case 0: program.read(); break;
      case 1: SafePoint(); program.read(); program.read(); break;
      case 2: break;
      default:
        Drain(mouse);
        program.read();
        ASSERT_EQ(program.x, x) << "move " << move;
        ASSERT_EQ(program.y, y) << "move " << move;
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ScalesAndModes, MouseLanding,
    ::testing::Values(LandingCase{640, 350, 1, false}, LandingCase{640, 350, 2, false},
                      LandingCase{640, 350, 3, false}, LandingCase{640, 350, 4, true},
                      LandingCase{640, 480, 1, false}, LandingCase{640, 480, 2, true},
                      LandingCase{800, 600, 3, false}, LandingCase{1024, 768, 4, false},
                      LandingCase{1024, 768, 1, true}));

TEST_F(MouseTest, SetPositionRestartsTheProgramsCountFromTheSetPoint) {
  MouseDriver mouse(machine, true);
  int hookX = -1, hookY = -1;
  mouse.setPositionHook([&](int x, int y) { hookX = x, hookY = y; });
  MouseCall(0x0000);
  MouseCall(0x0007, 0, 639);
  MouseCall(0x0008, 0, 479);
  ProgramPosition program{640, 480};
  mouse.moveTo(100, 100);
  SafePoint();                          // delivered, not read
  mouse.moveTo(120, 90);                // pending
  mouse.setButton(MouseDriver::LEFT, true);   // pending, with that motion
  // The program moves its own position (keypad keys) and tells the driver.
  disableInterrupts();
  program.x = 5;
  program.y = 7;
  MouseCall(0x0004, 5, 7);
  enableInterrupts();
  EXPECT_EQ(hookX, 5);
  EXPECT_EQ(hookY, 7);
  Drain(mouse);
  program.read();
  EXPECT_EQ(program.x, 5);
  EXPECT_EQ(program.y, 7);
  EXPECT_EQ(MouseCall(0x0003).bx, 1);  // the press survived
  mouse.moveTo(10, 10);
  Drain(mouse);
  program.read();
  EXPECT_EQ(program.x, 10);
  EXPECT_EQ(program.y, 10);
  // Out of the limits: held at them.
  MouseCall(0x0004, 0xFFF0, 900);
  EXPECT_EQ(hookX, 0);
  EXPECT_EQ(hookY, 479);
}

TEST_F(MouseTest, LimitsHoldThePointerAndASmallerScreenClampsLikeTheProgram) {
  MouseDriver mouse(machine, true);
  MouseCall(0x0000);
  MouseCall(0x0007, 1023, 0);  // given reversed: taken as 0..1023
  MouseCall(0x0008, 0, 767);
  ProgramPosition program{1024, 768};
  mouse.moveTo(2000, -5);
  Drain(mouse);
  program.read();
  EXPECT_EQ(program.x, 1023);
  EXPECT_EQ(program.y, 0);
  mouse.moveTo(900, 700);
  Drain(mouse);
  program.read();
  // The program switches to 640x350: it clamps its own position, the driver its own.
  program.width = 640;
  program.height = 350;
  MouseCall(0x0007, 0, 639);
  MouseCall(0x0008, 0, 349);
  program.read();
  EXPECT_EQ(mouse.pointerX(), 639);
  EXPECT_EQ(mouse.pointerY(), 349);
  mouse.moveTo(600, 300);
  Drain(mouse);
  program.read();
  EXPECT_EQ(program.x, 600);
  EXPECT_EQ(program.y, 300);
}

TEST_F(MouseTest, UnderStressEveryPixelIsItsOwnInterruptAndNoMotionIsLost) {
  MouseDriver mouse(machine, true, true);
  MouseCall(0x0000);
  MouseCall(0x000C, 0x1F, 0, RecordingHandler);
  disableInterrupts();
  mouse.moveTo(5, 3);
  mouse.setButton(MouseDriver::LEFT, true);
  mouse.moveTo(2, 3);
  EXPECT_EQ(mouse.pendingEvents(), 5u + 1u + 3u);
  enableInterrupts();
  Drain(mouse);
  ASSERT_EQ(calls.size(), 9u);
  int h = 0, v = 0;
  for (const Call& call : calls) {
    h += call.h;
    v += call.v;
    EXPECT_LE(std::abs(call.h), 1);
    EXPECT_LE(std::abs(call.v), 2);
    EXPECT_EQ(call.v % 2, 0);
  }
  EXPECT_EQ(h, 2);
  EXPECT_EQ(v, 6);
  EXPECT_EQ(calls[5].condition, MouseDriver::LEFT_PRESSED);
  EXPECT_EQ(calls[5].x, 5);
  EXPECT_EQ(maxDepth, 1);
}

// Input has reached the program once nothing is pending and the motion delivered has been
// asked for; a program that never asks the driver anything is not waited for.
TEST_F(MouseTest, SettledOnceEveryEventIsDeliveredAndItsMotionRead) {
  MouseDriver mouse(machine, true, true);
  MouseCall(0x0000);
  EXPECT_TRUE(mouse.settled());
  mouse.moveTo(3, 0);
  EXPECT_FALSE(mouse.settled());
  Drain(mouse);
  EXPECT_TRUE(mouse.settled()) << "the program has not asked the driver anything yet";
  MouseCall(0x0003);
  mouse.moveTo(5, 0);
  Drain(mouse);
  EXPECT_FALSE(mouse.settled()) << "delivered, not read";
  MouseCall(0x000B);
  EXPECT_TRUE(mouse.settled());
  mouse.setButton(MouseDriver::LEFT, true);
  EXPECT_FALSE(mouse.settled());
  Drain(mouse);
  EXPECT_TRUE(mouse.settled()) << "a button change moves nothing";
}

}  // namespace
