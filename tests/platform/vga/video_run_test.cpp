// Video runs against the plain calls: two machines with the same board, memory and registers
// take the same random access sequence, one through plain calls and one inside runs (a new run
// now and then), with an interrupt raised before random calls whose handler reprograms the
// adapter and draws. Register outputs cover every write mode, function, rotate, set/reset,
// read mode and map mask; the cases cover planar, odd/even and chain-4 addressing and, on the
// ET4000, bank changes inside the run. The reads must answer alike, and afterwards the video
// memory, the registers, the latches and the changed flag must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/vga/differential_adapter.h"
#include "platform/boards.h"

namespace {

struct RunCase {
  const char* name;
  const pc::Board* board;
  uint8_t mode;        // BIOS mode set first
  uint8_t memoryMode;  // sequencer register 4 afterwards
  uint8_t oddEvenMode;  // graphics controller mode register bit 4
  bool banks;          // 3CDh bank changes among the accesses
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Reprograms the adapter as a mouse handler might, then draws.
class Reprogrammer final : public vga_test::Reprogramming {
 public:
  Reprogrammer(pc::Machine& machine, uint32_t seed, bool banks) : Reprogramming(machine, seed, banks, true) {}

 private:
  void reprogram(std::mt19937& random, bool banks) override {
    outw(0x3CE, uint16_t(random() % 9 | (random() & 0xFF) << 8));
    outw(0x3C4, uint16_t(0x02 | (random() & 0x0F) << 8));
    if (banks) outb(0x3CD, uint8_t(random()));
  }
};

struct Side {
  Side(const RunCase& c, uint32_t seed) : adapter(*c.board), handler(adapter.machine, seed, c.banks) {
    vga_test::SetMode(c.mode);
    std::mt19937 fill(seed);
    for (uint8_t& b : adapter.vga.videoMemory().bytes()) b = uint8_t(fill());
    outw(0x3CE, 0x0506);  // the 64 KiB window at A0000h
    outw(0x3C4, uint16_t(0x04 | c.memoryMode << 8));
  }
  vga_test::Adapter adapter;
  Reprogrammer handler;
  std::vector<uint8_t> reads;
};

enum class Op { Read, Write, WriteWord, Modify, Masked, GraphicsRegister, MapMask, Bank, NewRun };

// One step of the sequence, the same on both sides.
struct Step {
  Op op;
  uint16_t offset;
  uint8_t value, index;
  bool interruptBefore;
};

std::vector<Step> RandomSteps(std::mt19937& random, const RunCase& c, int count) {
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) {
    Step s{Op(random() % 9), uint16_t(random()), uint8_t(random()), uint8_t(random() % 10), random() % 16 == 0};
    if (s.op == Op::Bank && !c.banks) s.op = Op::Read;
    // Mode register values keep the case's addressing; index 9 lies outside the controller.
    if (s.op == Op::GraphicsRegister && s.index == 5) s.value = uint8_t((s.value & 0x0B) | c.oddEvenMode);
    if (s.op == Op::GraphicsRegister && s.index == 6) s.value = uint8_t((s.value & 0x03) | 0x04);
    steps.push_back(s);
  }
  return steps;
}

uint8_t Changed(uint8_t old, uint8_t value) { return uint8_t(old ^ value); }

void Plain(Side& side, const std::vector<Step>& steps) {
  pc::ActiveMachine active(side.adapter.machine);
  for (const Step& s : steps) {
    if (s.interruptBefore) side.handler.raise();
    switch (s.op) {
      case Op::Read: side.reads.push_back(videoReadByte(VIDEO_SEGMENT_GRAPHICS, s.offset)); break;
      case Op::Write: videoWriteByte(VIDEO_SEGMENT_GRAPHICS, s.offset, s.value); break;
      case Op::WriteWord: videoWriteWord(VIDEO_SEGMENT_GRAPHICS, s.offset, uint16_t(s.value * 0x0101 ^ 0x5A)); break;
      case Op::Modify: {
        const uint8_t old = videoReadByte(VIDEO_SEGMENT_GRAPHICS, s.offset);
        videoWriteByte(VIDEO_SEGMENT_GRAPHICS, s.offset, Changed(old, s.value));
        break;
      }
      case Op::Masked:
        outw(0x3CE, uint16_t(s.value << 8 | 0x08));
        videoReadByte(VIDEO_SEGMENT_GRAPHICS, s.offset);
        videoWriteByte(VIDEO_SEGMENT_GRAPHICS, s.offset, uint8_t(s.index * 29));
        break;
      case Op::GraphicsRegister: outw(0x3CE, uint16_t(s.value << 8 | s.index)); break;
      case Op::MapMask: outw(0x3C4, uint16_t((s.value & 0x0F) << 8 | 0x02)); break;
      case Op::Bank: outb(0x3CD, s.value); break;
      case Op::NewRun: break;
    }
  }
}

void InRuns(Side& side, const std::vector<Step>& steps) {
  pc::ActiveMachine active(side.adapter.machine);
  auto run = std::make_unique<VideoRun>();
  for (const Step& s : steps) {
    if (s.interruptBefore) side.handler.raise();
    switch (s.op) {
      case Op::Read: side.reads.push_back(run->readByte(VIDEO_SEGMENT_GRAPHICS, s.offset)); break;
      case Op::Write: run->writeByte(VIDEO_SEGMENT_GRAPHICS, s.offset, s.value); break;
      case Op::WriteWord: run->writeWord(VIDEO_SEGMENT_GRAPHICS, s.offset, uint16_t(s.value * 0x0101 ^ 0x5A)); break;
      case Op::Modify:
        run->modifyByte(VIDEO_SEGMENT_GRAPHICS, s.offset, [&](uint8_t old) { return Changed(old, s.value); });
        break;
      case Op::Masked: run->writeMasked(VIDEO_SEGMENT_GRAPHICS, s.offset, s.value, uint8_t(s.index * 29)); break;
      case Op::GraphicsRegister: run->outWord(0x3CE, uint16_t(s.value << 8 | s.index)); break;
      case Op::MapMask: run->outWord(0x3C4, uint16_t((s.value & 0x0F) << 8 | 0x02)); break;
      case Op::Bank: run->out(0x3CD, s.value); break;
      case Op::NewRun:
        run.reset();
        run = std::make_unique<VideoRun>();
        break;
    }
  }
}

void ExpectSameAdapter(Side& plain, Side& runs) {
  const pc::Vga& a = plain.adapter.vga;
  const pc::Vga& b = runs.adapter.vga;
  EXPECT_EQ(plain.reads, runs.reads);
  vga_test::ExpectSameAdapter(a, b);
  // The latches as the data path uses them: a write mode 1 copy reads them back.
  for (Side* side : {&plain, &runs}) {
    pc::ActiveMachine active(side->adapter.machine);
    outw(0x3CE, 0x0105);
    outw(0x3C4, 0x0F02);
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 0, 0);
  }
  EXPECT_EQ(a.videoMemory().bytes()[0], b.videoMemory().bytes()[0]);
}

class VideoRunDifferential : public testing::TestWithParam<RunCase> {};

TEST_P(VideoRunDifferential, RunsLeaveWhatPlainCallsLeave) {
  const RunCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed * 7919u + c.mode);
    const std::vector<Step> steps = RandomSteps(random, c, 600);
    Side plain(c, seed);
    Side runs(c, seed);
    plain.adapter.vga.clearChanged();
    runs.adapter.vga.clearChanged();
    Plain(plain, steps);
    InRuns(runs, steps);
    ExpectSameAdapter(plain, runs);
    if (testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addressings, VideoRunDifferential,
    testing::Values(RunCase{"Planar", &pc::VGA_BOARD, 0x12, 0x06, 0x00, false},
                    RunCase{"OddEven", &pc::VGA_BOARD, 0x12, 0x02, 0x10, false},
                    RunCase{"Chain4", &pc::VGA_BOARD, 0x13, 0x0E, 0x00, false},
                    RunCase{"Et4000Banks", &pc::ET4000_RECORD.board, 0x13, 0x0E, 0x00, true},
                    RunCase{"Et4000PlanarBanks", &pc::ET4000_RECORD.board, 0x12, 0x06, 0x00, true}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Counting operations for the pace sets the attention word, so every call of a run goes the
// plain way and counts as the plain call does.
TEST(VideoRun, CountsTheOperationsOfThePlainCalls) {
  vga_test::Adapter plain, runs;
  for (vga_test::Adapter* a : {&plain, &runs}) {
    pc::ActiveMachine active(a->machine);
    vga_test::SetMode(0x12);
    a->machine.hostAtOperations(~0ull);
    a->machine.countOperations(true);
  }
  {
    pc::ActiveMachine active(plain.machine);
    vga_test::PutPixel16(3, 4, 9);
  }
  {
    pc::ActiveMachine active(runs.machine);
    VideoRun run;
    run.outWord(0x3CE, 0x1008);
    run.outWord(0x3CE, 0x0205);
    run.modifyByte(VIDEO_SEGMENT_GRAPHICS, 4 * 80, [](uint8_t) { return uint8_t(9); });
    run.outWord(0x3CE, 0xFF08);
    run.outWord(0x3CE, 0x0005);
  }
  EXPECT_EQ(plain.machine.operations(), 10u);
  EXPECT_EQ(runs.machine.operations(), 10u);
  EXPECT_EQ(plain.vga.videoMemory().bytes()[4 * 80 * 4 + 3], 0x10);
  EXPECT_EQ(runs.vga.videoMemory().bytes()[4 * 80 * 4 + 3], 0x10);
}

}  // namespace
