// The backplane: port and video routing, open bus, read-only ROM, interrupt delivery at safe
// points without re-entry, and program exit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/machine.h"

namespace {

struct Latch : pc::PortDevice {
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  uint8_t readPort(uint16_t port) override { return uint8_t(port); }
  void writePort(uint16_t port, uint8_t value) override { writes.emplace_back(port, value); }
};

TEST(Bus, PortsRouteToTheirDeviceAndWordOutputIsIndexThenValue) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  Latch latch;
  machine.attachPorts(0x3CE, 0x3CF, latch);
  outw(0x3CE, 0x0205);
  ASSERT_EQ(latch.writes.size(), 2u);
  EXPECT_EQ(latch.writes[0], (std::pair<uint16_t, uint8_t>{0x3CE, 0x05}));
  EXPECT_EQ(latch.writes[1], (std::pair<uint16_t, uint8_t>{0x3CF, 0x02}));
  EXPECT_EQ(inb(0x3CF), 0xCF);
  EXPECT_EQ(inb(0x3CD), pc::Machine::OPEN_BUS);  // nothing attached there
  outb(0x1234, 1);                                // ignored, harmless
}

TEST(Bus, RomAndVideoWindowsIgnoreProgramWrites) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  machine.memory().storeByte(pc::Linear(0xC000, 0x37), 0x42);
  pokeByte(0xC000, 0x37, 0);
  EXPECT_EQ(peekByte(0xC000, 0x37), 0x42);
  pokeWord(0x0040, 0x63, 0x3D4);
  EXPECT_EQ(peekWord(0x0040, 0x63), 0x3D4);
  // The highest segment:offset stays inside the array, with 64 KiB readable beyond it.
  const uint8_t* top = resolveFarPointer(0xFFFF, 0xFFFF);
  EXPECT_EQ(top[0xFFFF], 0);
}

struct CountingSource : pc::InterruptSource {
  pc::InterruptLine line;
  int pending = 0;
  int depth = 0;
  int maxDepth = 0;
  int serviced = 0;
  void post(int count) {
    pending += count;
    line.set(pending > 0);
  }
  void serviceInterrupt() override {
    line.set(--pending > 0);
    ++serviced;
    maxDepth = std::max(maxDepth, ++depth);
    // A handler that makes machine calls, even with interrupts enabled, is not re-entered.
    enableInterrupts();
    inb(0x60);
    --depth;
  }
};

TEST(Bus, PendingInterruptsArriveAtSafePointsOnlyWithTheFlagSetAndNeverNest) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  CountingSource source;
  source.line.attach(machine.cpu(), source);
  disableInterrupts();
  source.post(3);
  inb(0x60);
  EXPECT_EQ(source.serviced, 0);
  enableInterrupts();  // one delivery per safe point
  EXPECT_EQ(source.serviced, 1);
  inb(0x60);
  inb(0x60);
  EXPECT_EQ(source.serviced, 3);
  EXPECT_EQ(source.maxDepth, 1);
  EXPECT_TRUE(machine.cpu().interruptFlag());
}

TEST(Bus, ExitProgramThrowsTheCodeToTheHost) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  try {
    exitProgram(3);
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 3);
    return;
  }
  FAIL();
}

}  // namespace
