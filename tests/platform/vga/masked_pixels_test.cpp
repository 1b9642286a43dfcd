// A line's masked pixels against the plain calls: two machines with the same board, memory and
// registers draw the same random pixels, one through MaskedPixels and one through the plain bit
// mask output, read and write of each. Interrupts are raised inside pixels, at any of their
// three calls, and their handler reprograms the adapter (mode, function, map mask, bank) and
// draws; the path must then go on as the plain calls do. Afterwards video memory, registers,
// latches and the changed flag must be the same.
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

// Reprograms what a line's pixels depend on, as a mouse handler that forgot to restore
// might, now and then; mostly it draws only.
class Reprogrammer final : public vga_test::Reprogramming {
 public:
  Reprogrammer(pc::Machine& machine, uint32_t seed, bool banks) : Reprogramming(machine, seed, banks, false) {}

 private:
  void reprogram(std::mt19937& random, bool banks) override {
    switch (random() % 64) {
      case 0: outw(0x3CE, uint16_t(0x05 | (random() % 4) << 8)); break;     // write mode
      case 1: outw(0x3CE, uint16_t(0x03 | (random() % 4) << 11)); break;    // function
      case 2: outw(0x3C4, uint16_t(0x02 | (random() & 0x0F) << 8)); break;  // map mask
      case 3: if (banks) outb(0x3CD, uint8_t(random() % 2 * 0x11)); break;  // bank
      default: break;
    }
  }
};

// The pixel calls at which the run side raised an interrupt: (pixel, stage).
using Raised = std::set<std::pair<unsigned, unsigned>>;

// Raises the handler's line at random checks of the path and notes where, so that the plain
// side can raise it before the same call.
struct Script {
  Reprogrammer* handler;
  std::mt19937 random;
  unsigned pixel = 0;
  Raised raised;
};
Script* script = nullptr;

struct ScriptedAttention {
  const std::atomic<uint32_t>* word;
  bool due(unsigned stage) const {
    if (stage == 0) ++script->pixel;
    if (script->random() % 12 == 0) {
      script->handler->raise();
      script->raised.insert({script->pixel - 1, stage});
    }
    return word->load(std::memory_order_relaxed) != 0;
  }
};

struct PixelsCase {
  const char* name;
  const pc::Board* board;
  bool banks;  // 3CDh selects among the handler's changes
};

void PrintTo(const PixelsCase& c, std::ostream* os) { *os << c.name; }

struct Pixel {
  uint16_t offset;
  uint8_t mask;
};

struct Side {
  Side(const PixelsCase& c, uint32_t seed) : adapter(*c.board), handler(adapter.machine, seed, c.banks) {
    vga_test::SetMode(0x12);
    std::mt19937 fill(seed);
    for (uint8_t& b : adapter.vga.videoMemory().bytes()) b = uint8_t(fill());
    adapter.vga.clearChanged();
  }
  vga_test::Adapter adapter;
  Reprogrammer handler;
};

template <unsigned FUNCTION>
void DrawInPath(Side& side, const std::vector<Pixel>& pixels, uint8_t value) {
  pc::ActiveMachine active(side.adapter.machine);
  VideoRun run;
  {
    pc::MaskedPixels<FUNCTION, ScriptedAttention> path(run, VIDEO_SEGMENT_GRAPHICS, value);
    for (const Pixel& p : pixels) path.put(p.offset, p.mask);
  }
  run.outWord(0x3CE, 0xFF08);
}

void DrawPlainly(Side& side, const std::vector<Pixel>& pixels, uint8_t value, const Raised& raised) {
  pc::ActiveMachine active(side.adapter.machine);
  for (unsigned i = 0; i < pixels.size(); ++i) {
    if (raised.count({i, 0})) side.handler.raise();
    outw(0x3CE, uint16_t(pixels[i].mask << 8 | 0x08));
    if (raised.count({i, 1})) side.handler.raise();
    videoReadByte(VIDEO_SEGMENT_GRAPHICS, pixels[i].offset);
    if (raised.count({i, 2})) side.handler.raise();
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, pixels[i].offset, value);
  }
  outw(0x3CE, 0xFF08);
}

class MaskedPixelsDifferential : public testing::TestWithParam<PixelsCase> {};

TEST_P(MaskedPixelsDifferential, PathLeavesWhatPlainCallsLeave) {
  const PixelsCase& c = GetParam();
  unsigned insidePixels = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed * 104729u);
    // The line's registers, now and then a function the path was not made for, another
    // write mode or a map mask without planes.
    const unsigned function = random() % 4;
    const unsigned registerFunction = random() % 8 == 0 ? random() % 4 : function;
    const uint16_t mode = random() % 8 == 0 ? uint16_t(random() % 4) : 2;
    const uint16_t mapMask = random() % 8 == 0 ? 0 : uint16_t(random() % 16);
    const uint8_t value = uint8_t(random());
    std::vector<Pixel> pixels(400);
    for (Pixel& p : pixels) p = {uint16_t(random() % 2 == 0 ? random() % 0x100 : random()), uint8_t(random())};

    Side plain(c, seed), paths(c, seed);
    for (Side* side : {&plain, &paths}) {
      pc::ActiveMachine active(side->adapter.machine);
      outw(0x3CE, uint16_t(registerFunction << 11 | 0x03));
      outw(0x3CE, uint16_t(mode << 8 | 0x05));
      outw(0x3C4, uint16_t(mapMask << 8 | 0x02));
      if (c.banks) outb(0x3CD, 0x11);
    }
    Script s{&paths.handler, std::mt19937(seed), 0, {}};
    script = &s;
    switch (function) {
      case 0: DrawInPath<0>(paths, pixels, value); break;
      case 1: DrawInPath<1>(paths, pixels, value); break;
      case 2: DrawInPath<2>(paths, pixels, value); break;
      default: DrawInPath<3>(paths, pixels, value); break;
    }
    script = nullptr;
    for (const auto& [pixel, stage] : s.raised) insidePixels += stage != 0;
    DrawPlainly(plain, pixels, value, s.raised);
    vga_test::ExpectSameAdapter(plain.adapter.vga, paths.adapter.vga);
    if (testing::Test::HasFailure()) return;
  }
  // Interrupts came inside pixels, not only before them.
  EXPECT_GT(insidePixels, 500u);
}

INSTANTIATE_TEST_SUITE_P(Boards, MaskedPixelsDifferential,
                         testing::Values(PixelsCase{"Vga", &pc::VGA_BOARD, false},
                                         PixelsCase{"Et4000Banks", &pc::ET4000_RECORD.board, true}),
                         [](const testing::TestParamInfo<PixelsCase>& info) { return std::string(info.param.name); });

}  // namespace
