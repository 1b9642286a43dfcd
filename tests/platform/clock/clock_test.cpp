// The tick clock: rate, the count in the BIOS data area, the wrap at midnight with its flag
// (cleared by the read), and the DOS time and date that follow it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/machine.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"

namespace {

struct ClockTest : ::testing::Test {
  pc::Machine machine;
  pc::ActiveMachine active{machine};
  pc::Clock clock{machine};
  pc::Dos dos{machine, clock};

  struct Reading {
    uint32_t ticks;
    uint8_t midnight;
  };
  Reading Read() {
    Registers r{};
    r.ah = 0x00;
    callInterrupt(0x1A, r);
    return {uint32_t{r.cx} << 16 | r.dx, r.al};
  }
};

TEST_F(ClockTest, TicksAt1193182Over65536HzWithFractionsCarried) {
  EXPECT_NEAR(pc::Clock::TICKS_PER_SECOND, 18.2065, 0.0001);
  // One hour of virtual time in uneven steps.
  double step = pc::Clock::TICKS_PER_SECOND * 3600 / 1000;
  for (int i = 0; i < 1000; ++i) clock.advance(step);
  EXPECT_NEAR(double(Read().ticks), 65543, 1);
  // Quarter ticks add up.
  clock.setTicks(100);
  for (int i = 0; i < 7; ++i) clock.advance(0.25);
  EXPECT_EQ(Read().ticks, 101u);
  clock.advance(0.25);
  EXPECT_EQ(Read().ticks, 102u);
  EXPECT_EQ(peekWord(0x40, 0x6C), 102);
}

TEST_F(ClockTest, MidnightWrapsTheCountAndSetsTheFlagUntilRead) {
  clock.setTicks(pc::Clock::TICKS_PER_DAY - 2);
  clock.advance(1);
  EXPECT_EQ(Read().midnight, 0);
  clock.advance(3);
  EXPECT_EQ(peekByte(0x40, 0x70), 1);
  Reading first = Read();
  EXPECT_EQ(first.ticks, 2u);
  EXPECT_EQ(first.midnight, 1);
  EXPECT_EQ(peekByte(0x40, 0x70), 0);  // the read cleared it
  EXPECT_EQ(Read().midnight, 0);
  // Several days unread still leave a flag of 1.
  clock.advance(3.0 * pc::Clock::TICKS_PER_DAY + 5);
  first = Read();
  EXPECT_EQ(first.ticks, 7u);
  EXPECT_EQ(first.midnight, 1);
}

TEST_F(ClockTest, DosTimeFollowsTheTicksAndItsDateTheMidnightFlag) {
  dos.setDate({1999, 12, 31});
  clock.setTicks(pc::Clock::TICKS_PER_DAY - 1);  // the last tick of the day, 23:59:59
  Registers r{};
  r.ah = 0x2C;
  callInterrupt(0x21, r);
  EXPECT_EQ(r.ch, 23);
  EXPECT_EQ(r.cl, 59);
  EXPECT_EQ(r.dh, 59);
  EXPECT_GE(r.dl, 50);
  clock.advance(1 + pc::Clock::TICKS_PER_SECOND * 3723.5);  // past midnight by 1:02:03.5
  // A program that read the count hands the flag back, then asks DOS for the time.
  EXPECT_EQ(Read().midnight, 1);
  pokeByte(0x40, 0x70, 1);
  r = {};
  r.ah = 0x2C;
  callInterrupt(0x21, r);
  EXPECT_EQ(r.ch, 1);
  EXPECT_EQ(r.cl, 2);
  EXPECT_EQ(r.dh, 3);
  r = {};
  r.ah = 0x2A;
  callInterrupt(0x21, r);
  EXPECT_EQ(r.cx, 2000);
  EXPECT_EQ(r.dh, 1);
  EXPECT_EQ(r.dl, 1);
  EXPECT_EQ(r.al, 6);  // a Saturday
}

// In real time a read brings the count up to the host's clock itself: no host advances it.
TEST_F(ClockTest, InRealTimeEachReadFollowsTheHostsClock) {
  clock.useRealTime();
  const uint32_t start = Read().ticks;
  // At least four ticks of the host's time; a busy machine only makes the wait longer.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const uint32_t later = Read().ticks;
  EXPECT_GE((later + pc::Clock::TICKS_PER_DAY - start) % pc::Clock::TICKS_PER_DAY, 4u);
}

TEST_F(ClockTest, DosReadsInterruptVectors) {
  machine.memory().setVector(0x33, 0x1234, 0x5678);
  Registers r{};
  r.ah = 0x35;
  r.al = 0x33;
  callInterrupt(0x21, r);
  EXPECT_EQ(r.es, 0x1234);
  EXPECT_EQ(r.bx, 0x5678);
}

}  // namespace
