// The keyboard BIOS through interrupt 16h as a program calls it: waiting test, read, the
// full type-ahead buffer, the shift state and the host's status hook.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/keyboard.h"
#include "platform/machine.h"
#include "support/keyboard_calls.h"

namespace {

struct KeyboardTest : ::testing::Test {
  pc::Machine machine;
  pc::ActiveMachine active{machine};
  pc::Keyboard keyboard{machine};

  // Function 01h: the word waiting, or nothing; function 00h: the word taken.
  static std::optional<uint16_t> Peek() { return test_support::PeekKey(); }
  static uint16_t Read() { return test_support::ReadKey(); }
};

TEST_F(KeyboardTest, KeysComeOutInOrderAndTheTestLeavesThemWaiting) {
  EXPECT_EQ(Peek(), std::nullopt);
  keyboard.push(0x011B);  // Esc
  keyboard.push(0x0000);  // Ctrl-Break leaves a zero word: still a key
  keyboard.push(0x1C0D);
  EXPECT_EQ(Peek(), 0x011B);
  EXPECT_EQ(Peek(), 0x011B);
  EXPECT_EQ(Read(), 0x011B);
  EXPECT_EQ(Peek(), 0x0000);
  EXPECT_EQ(Read(), 0x0000);
  EXPECT_EQ(Read(), 0x1C0D);
  EXPECT_EQ(Peek(), std::nullopt);
}

TEST_F(KeyboardTest, AFullBufferDropsTheNewKeyAndKeepsTheFifteen) {
  // Start mid-buffer so the ring wraps past its end.
  for (int i = 0; i < 11; ++i) {
    keyboard.push(0x1E61);
    Read();
  }
  for (uint16_t i = 0; i < pc::Keyboard::CAPACITY; ++i) EXPECT_TRUE(keyboard.push(0x0231 + i));
  EXPECT_FALSE(keyboard.push(0x4400));
  EXPECT_EQ(keyboard.pending(), 15);
  for (uint16_t i = 0; i < pc::Keyboard::CAPACITY; ++i) EXPECT_EQ(Read(), 0x0231 + i);
  EXPECT_EQ(Peek(), std::nullopt);
  EXPECT_TRUE(keyboard.push(0x4400));
  EXPECT_EQ(Read(), 0x4400);
}

TEST_F(KeyboardTest, ShiftStateLivesAt0040_0017) {
  EXPECT_EQ(peekWord(0x40, 0x17), 0);
  keyboard.setNumLock(true);
  EXPECT_EQ(peekWord(0x40, 0x17), pc::Keyboard::NUM_LOCK);
  keyboard.setShiftState(pc::Keyboard::NUM_LOCK | pc::Keyboard::ALT | 0x0200);
  Registers r{};
  r.ah = 0x02;
  callInterrupt(0x16, r);
  EXPECT_EQ(r.al, pc::Keyboard::NUM_LOCK | pc::Keyboard::ALT);
  r.ah = 0x12;
  callInterrupt(0x16, r);
  EXPECT_EQ(r.ax, pc::Keyboard::NUM_LOCK | pc::Keyboard::ALT | 0x0200);
  keyboard.setNumLock(false);
  EXPECT_FALSE(keyboard.numLock());
  EXPECT_EQ(peekWord(0x40, 0x17), pc::Keyboard::ALT | 0x0200);
}

TEST_F(KeyboardTest, EveryStatusCheckCallsTheHostAndAWaitingReadPollsIt) {
  int checks = 0;
  keyboard.setStatusHook([&] {
    // The host types on the fifth check, before the BIOS looks.
    if (++checks == 5) keyboard.push(0x3920);
  });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Peek(), std::nullopt);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(Read(), 0x3920);  // waits through checks 4 and 5
  EXPECT_EQ(checks, 5);
  keyboard.push(0x1000);
  EXPECT_EQ(Read(), 0x1000);  // a key already there: no wait
  EXPECT_EQ(checks, 5);
}

TEST_F(KeyboardTest, AReadWithNobodyToTypeReturnsZeroInsteadOfHanging) {
  EXPECT_EQ(Read(), 0);
  Registers r{};
  r.ah = 0x05;
  r.cx = 0x1414;
  callInterrupt(0x16, r);
  EXPECT_EQ(r.al, 0);
  EXPECT_EQ(Read(), 0x1414);
}

}  // namespace
