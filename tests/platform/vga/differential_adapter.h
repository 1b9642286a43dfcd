// What the differential tests of the drawing paths share: an interrupt whose handler
// reprograms the adapter from its own random stream and then draws, and the comparison of two
// adapters after the same work.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/vga/adapter_fixture.h"

namespace vga_test {

// An interrupt line whose handler runs at the safe point that finds it raised: reprogram()
// with the handler's own random stream, then a write of a random byte, after a read of the
// one before it unless a coin says otherwise (a write without a read combines with the
// latches the interrupted drawing left).
class Reprogramming : public pc::InterruptSource {
 public:
  Reprogramming(pc::Machine& machine, uint32_t seed, bool banks, bool alwaysRead)
      : machine_(machine), random_(seed), banks_(banks), alwaysRead_(alwaysRead) {
    line_.attach(machine.cpu(), *this);
  }
  void raise() { line_.set(true); }
  void serviceInterrupt() final {
    line_.set(false);
    pc::ActiveMachine active(machine_);
    reprogram(random_, banks_);
    const uint16_t offset = uint16_t(random_());
    if (alwaysRead_ || random_() % 2) videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset);
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, uint16_t(offset + 1), uint8_t(random_()));
  }

 protected:
  ~Reprogramming() = default;
  // Register outputs, a bank select among them where banks holds.
  virtual void reprogram(std::mt19937& random, bool banks) = 0;

 private:
  pc::Machine& machine_;
  pc::InterruptLine line_;
  std::mt19937 random_;
  bool banks_;
  bool alwaysRead_;
};

// The same video memory, graphics controller and sequencer registers and indexes, latches and
// changed flag.
inline void ExpectSameAdapter(const pc::Vga& a, const pc::Vga& b) {
  const auto ab = a.videoMemory().bytes();
  const auto bb = b.videoMemory().bytes();
  EXPECT_TRUE(std::equal(ab.begin(), ab.end(), bb.begin(), bb.end())) << "video memory differs";
  EXPECT_EQ(a.graphicsController().latches(), b.graphicsController().latches());
  EXPECT_EQ(a.graphicsController().index(), b.graphicsController().index());
  for (uint8_t i = 0; i < pc::GraphicsController::COUNT; ++i)
    EXPECT_EQ(a.graphicsController()[i], b.graphicsController()[i]) << "graphics register " << int(i);
  for (uint8_t i = 0; i < pc::Sequencer::COUNT; ++i)
    EXPECT_EQ(a.sequencer()[i], b.sequencer()[i]) << "sequencer register " << int(i);
  EXPECT_EQ(a.sequencer().index(), b.sequencer().index());
  EXPECT_EQ(a.changed(), b.changed());
}

}  // namespace vga_test
