// The 256-colour pixels of a line against the plain calls: two machines with the same board,
// memory and registers draw the same random pixels, one through PackedPixels and one through
// the plain read and write of each. The registers start in the state the path covers or, now
// and then, in one it does not; bank selects and other port outputs come between the pixels.
// Interrupts are raised at either call of a pixel, and their handler reprograms the adapter
// (write mode, function, rotate, set/reset, bit mask, map mask, bank) and draws; now and then
// the host ends the program from a call, as a script's end does, and the exception leaves
// both machines where it left them. Afterwards video memory, registers, banks, latches and the
// changed flag must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/boards.h"
#include "platform/vga/differential_adapter.h"

namespace {

// Reprograms what the pixels depend on, as a mouse handler that forgot to restore might, or
// puts back the state the driver draws in; then draws.
class Reprogrammer final : public vga_test::Reprogramming {
 public:
  Reprogrammer(pc::Machine& machine, uint32_t seed, bool banks) : Reprogramming(machine, seed, banks, false) {}

  // What the 256-colour driver draws in: write mode 0, no rotation, replace, no set/reset,
  // every bit and plane, one bank for reads and writes.
  static void DrawingState(uint8_t banks) {
    outw(0x3CE, 0x4005);
    outw(0x3CE, 0x0003);
    outw(0x3CE, 0x0001);
    outw(0x3CE, 0xFF08);
    outw(0x3C4, 0x0F02);
    outb(0x3CD, banks);
  }

 private:
  void reprogram(std::mt19937& random, bool banks) override {
    switch (random() % 40) {
      case 0: outw(0x3CE, uint16_t(0x05 | (0x40 | random() % 4 | (random() % 2) << 3) << 8)); break;
      case 1: outw(0x3CE, uint16_t(0x03 | (random() & 0x1F) << 8)); break;  // rotate, function
      case 2: outw(0x3CE, uint16_t(0x01 | (random() & 0x0F) << 8)); break;  // set/reset enable
      case 3: outw(0x3CE, uint16_t(0x08 | (random() & 0xFF) << 8)); break;  // bit mask
      case 4: outw(0x3C4, uint16_t(0x02 | (random() & 0x0F) << 8)); break;  // map mask
      case 5:
        if (banks) outb(0x3CD, uint8_t(random()));
        break;
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11: DrawingState(banks ? uint8_t(random() % 16 * 0x11) : 0); break;
      default: break;
    }
  }
};

// Ends the program at its turn, as the script host does at the script's end.
struct ExitingHost final : pc::Host {
  void safePoint() override { throw pc::ProgramExit{3}; }
};

// The calls of a pixel (stage 0 its first, 1 the write after its read) at which the path
// side raised an interrupt or asked for the host.
using Calls = std::set<std::pair<unsigned, unsigned>>;

struct Script {
  pc::Machine* machine;
  Reprogrammer* handler;
  std::mt19937 random;
  unsigned interruptEvery;  // 0: none
  unsigned exitAt;          // the pixel at one of whose calls the host ends the program, or none
  unsigned exitStage;
  unsigned pixel = 0;
  unsigned onPath = 0;  // pixels whose first call found the path usable
  Calls raised;
  Calls hostAt;
};
Script* script = nullptr;

struct ScriptedAttention {
  const std::atomic<uint32_t>* word;
  bool due(unsigned stage) const {
    if (stage == 0) {
      script->onPath += word == &script->machine->cpu().attentionWord();
      ++script->pixel;
    }
    const unsigned pixel = script->pixel - 1;
    if (script->interruptEvery && script->random() % script->interruptEvery == 0) {
      script->handler->raise();
      script->raised.insert({pixel, stage});
    }
    if (pixel == script->exitAt && stage == script->exitStage) {
      script->machine->requestHost();
      script->hostAt.insert({pixel, stage});
    }
    return word->load(std::memory_order_relaxed) != 0;
  }
};

// A change with no undo: the path keeps each byte it reads.
struct Scramble {
  uint8_t value;
  uint8_t operator()(uint8_t old) const { return uint8_t(old * 5 + value); }
};
struct Xor {
  uint8_t value;
  uint8_t operator()(uint8_t old) const { return uint8_t(old ^ value); }
  uint8_t undo(uint8_t written) const { return uint8_t(written ^ value); }
};

enum class Kind { Store, Xor, Scramble };

// A pixel, or between pixels a plain output: a bank select or another register.
struct Step {
  enum { PIXEL, BANK, GRAPHICS, SEQUENCER } what;
  uint16_t offset;  // of the pixel, or the register's index
  uint8_t value;
};

struct PixelsCase {
  const char* name;
  const pc::Board* board;
  uint8_t mode;
  bool banks;
};

void PrintTo(const PixelsCase& c, std::ostream* os) { *os << c.name; }

struct Side {
  Side(const PixelsCase& c, uint32_t seed) : adapter(*c.board), handler(adapter.machine, seed, c.banks) {
    vga_test::SetMode(c.mode);
    std::mt19937 fill(seed);
    for (uint8_t& b : adapter.vga.videoMemory().bytes()) b = uint8_t(fill());
    adapter.machine.attachHost(&host);
  }
  vga_test::Adapter adapter;
  Reprogrammer handler;
  ExitingHost host;
};

// Runs of neighbouring pixels, as lines draw them, among jumps anywhere in the window.
std::vector<Step> RandomSteps(std::mt19937& random, bool banks) {
  std::vector<Step> steps;
  uint16_t offset = uint16_t(random());
  for (int i = 0; i < 500; ++i) {
    const unsigned pick = random() % 64;
    if (pick == 0 && banks) {
      steps.push_back({Step::BANK, 0, uint8_t(random() % 3 == 0 ? random() : random() % 16 * 0x11)});
    } else if (pick == 1) {
      // Half of them the value the driver draws with; the window stays the 64 KiB at A0000h.
      static constexpr uint8_t DRAWING[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF};
      const uint8_t index = uint8_t(random() % 9);
      steps.push_back({Step::GRAPHICS, index, uint8_t(index == 6 || random() % 2 ? DRAWING[index] : random())});
    } else if (pick == 2) {
      // The map mask, or chain-4 addressing off and on.
      if (random() % 2) {
        steps.push_back({Step::SEQUENCER, 0x02, uint8_t(random() % 2 ? 0x0F : random() & 0x0F)});
      } else {
        steps.push_back({Step::SEQUENCER, 0x04, uint8_t(random() % 2 ? 0x0E : 0x06)});
      }
    } else {
      offset = uint16_t(pick < 8 ? random() : offset + (pick < 40 ? 1 : random() % 2 ? 640 : 0xFFFF));
      steps.push_back({Step::PIXEL, offset, uint8_t(random())});
    }
  }
  return steps;
}

void PlainOutput(const Step& s) {
  switch (s.what) {
    case Step::BANK: outb(0x3CD, s.value); break;
    case Step::GRAPHICS: outw(0x3CE, uint16_t(s.value << 8 | s.offset)); break;
    case Step::SEQUENCER: outw(0x3C4, uint16_t(s.value << 8 | s.offset)); break;
    case Step::PIXEL: break;
  }
}

template <typename Pixels>
void PutAll(Pixels& pixels, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.what != Step::PIXEL) {
      pixels.plainly([s] { PlainOutput(s); });
    } else if constexpr (requires { pixels.write(s.offset, s.value); }) {
      pixels.write(s.offset, s.value);
    } else {
      pixels.modify(s.offset);
    }
  }
}

void DrawInPath(Side& side, const std::vector<Step>& steps, Kind kind, uint8_t value) {
  pc::ActiveMachine active(side.adapter.machine);
  try {
    VideoRun run;
    if (kind == Kind::Store) {
      pc::PackedPixels<void, ScriptedAttention> pixels(run, VIDEO_SEGMENT_GRAPHICS);
      PutAll(pixels, steps);
    } else if (kind == Kind::Xor) {
      pc::PackedPixels<Xor, ScriptedAttention> pixels(run, VIDEO_SEGMENT_GRAPHICS, Xor{value});
      PutAll(pixels, steps);
    } else {
      pc::PackedPixels<Scramble, ScriptedAttention> pixels(run, VIDEO_SEGMENT_GRAPHICS, Scramble{value});
      PutAll(pixels, steps);
    }
  } catch (const pc::ProgramExit&) {
  }
}

void DrawPlainly(Side& side, const std::vector<Step>& steps, Kind kind, uint8_t value, const Calls& raised,
                 const Calls& hostAt) {
  pc::ActiveMachine active(side.adapter.machine);
  auto before = [&](unsigned pixel, unsigned stage) {
    if (raised.count({pixel, stage})) side.handler.raise();
    if (hostAt.count({pixel, stage})) side.adapter.machine.requestHost();
  };
  try {
    unsigned pixel = 0;
    for (const Step& s : steps) {
      if (s.what != Step::PIXEL) {
        PlainOutput(s);
        continue;
      }
      before(pixel, 0);
      if (kind == Kind::Store) {
        videoWriteByte(VIDEO_SEGMENT_GRAPHICS, s.offset, s.value);
      } else {
        const uint8_t old = videoReadByte(VIDEO_SEGMENT_GRAPHICS, s.offset);
        before(pixel, 1);
        videoWriteByte(VIDEO_SEGMENT_GRAPHICS, s.offset, kind == Kind::Xor ? Xor{value}(old) : Scramble{value}(old));
      }
      ++pixel;
    }
  } catch (const pc::ProgramExit&) {
  }
}

void ExpectSameAdapter(Side& plain, Side& paths) {
  const pc::Vga& a = plain.adapter.vga;
  const pc::Vga& b = paths.adapter.vga;
  vga_test::ExpectSameAdapter(a, b);
  // The chunks whose stamps are later than the one the drawing began after.
  const pc::ChangeMap& am = a.videoMemory().changes();
  const pc::ChangeMap& bm = b.videoMemory().changes();
  unsigned differing = 0;
  for (uint32_t cell = 0; cell < a.videoMemory().cellCount(); cell += 1u << pc::ChangeMap::CHUNK_SHIFT)
    differing += am.cellsChangedAfter(1, cell, 1) != bm.cellsChangedAfter(1, cell, 1);
  EXPECT_EQ(differing, 0u) << "chunks marked differently";
  uint8_t banks[2];
  for (Side* side : {&plain, &paths}) {
    pc::ActiveMachine active(side->adapter.machine);
    banks[side == &paths] = inb(0x3CD);
  }
  EXPECT_EQ(banks[0], banks[1]);
}

class PackedPixelsDifferential : public testing::TestWithParam<PixelsCase> {};

TEST_P(PackedPixelsDifferential, PathLeavesWhatPlainCallsLeave) {
  const PixelsCase& c = GetParam();
  unsigned atWrites = 0, onPath = 0, exits = 0;
  for (uint32_t seed = 1; seed <= 48; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed * 104729u + c.mode);
    const Kind kind = Kind(seed % 3);
    const uint8_t value = uint8_t(random());
    const std::vector<Step> steps = RandomSteps(random, c.banks);
    const unsigned interruptEvery = seed % 4 == 0 ? 0 : 6 + random() % 30;
    const unsigned exitAt = seed % 5 == 0 ? unsigned(random() % 400) : ~0u;

    Side plain(c, seed), paths(c, seed);
    for (Side* side : {&plain, &paths}) {
      pc::ActiveMachine active(side->adapter.machine);
      Reprogrammer::DrawingState(c.banks ? 0x22 : 0);
      // Now and then a state the path does not cover to begin with.
      if (seed % 7 == 0) outw(0x3CE, uint16_t(0x03 | (seed & 0x1F) << 8));
      if (seed % 11 == 0) outb(0x3CD, 0x31);
      side->adapter.vga.clearChanged();
      // Writes from here on carry stamps later than 1.
      ASSERT_EQ(side->adapter.vga.videoMemory().changes().observe(), 1u);
    }
    Script s{&paths.adapter.machine, &paths.handler, std::mt19937(seed), interruptEvery, exitAt,
             kind == Kind::Store ? 0 : seed / 5 % 2, 0, 0, {}, {}};
    script = &s;
    DrawInPath(paths, steps, kind, value);
    script = nullptr;
    for (const auto& call : s.raised) atWrites += call.second == 1;
    onPath += s.onPath;
    exits += !s.hostAt.empty();
    DrawPlainly(plain, steps, kind, value, s.raised, s.hostAt);
    ExpectSameAdapter(plain, paths);
    if (testing::Test::HasFailure()) return;
  }
  // The path drew, interrupts came between a pixel's read and its write too, and exits
  // ended some of the lines.
  EXPECT_GT(onPath, 3000u);
  EXPECT_GT(atWrites, 50u);
  EXPECT_GT(exits, 4u);
}

INSTANTIATE_TEST_SUITE_P(Boards, PackedPixelsDifferential,
                         testing::Values(PixelsCase{"Vga13h", &pc::VGA_BOARD, 0x13, false},
                                         PixelsCase{"Et4000Banks", &pc::ET4000_RECORD.board, 0x2E, true}),
                         [](const testing::TestParamInfo<PixelsCase>& info) { return std::string(info.param.name); });

}  // namespace
