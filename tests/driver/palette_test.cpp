// Palette loads in the attribute-controller and colour-register forms (rotation, fixed
// entries, one entry by value) and the display start, read back from the adapter's registers
// and the presented picture.
#include <vector>

#include "driver/palette_routines.h"
#include "driver/planar.h"
#include "driver_fixture.h"
#include "driver/palette.h"
#include "platform/monitor/presenter.h"

namespace drivertest {
namespace {

class PlanarPalette : public OnBothBoards {
 protected:
  // Entry i has a colour of its own in every component.
  static PaletteBlock Block(int16_t first, int16_t last, int16_t rotate, int16_t flags) {
    PaletteBlock block{};
    block.first = first;
    block.last = last;
    block.rotate = rotate;
    block.flags = flags;
    for (int i = 0; i < PALETTE_SIZE; ++i) {
      block.colors[i] = PaletteColor(uint8_t(i & 0x3F), uint8_t((i * 3) & 0x3F),
                                     uint8_t((i * 7 + 1) & 0x3F), 0);
    }
    return block;
  }
  static pc::DacColor DacOf(const PaletteColor& c) { return {c.red, c.green, c.blue}; }
  static uint8_t EgaOf(const PaletteColor& c) { return (c.red | c.green | c.blue) & 0x3F; }
};

TEST_P(PlanarPalette, TheModesRoutineSetRoutesThePaletteToItsAdapter) {
  if (pc().isVga()) {
    EXPECT_EQ(graphicsState.driver.setPaletteEntry, &setPaletteEntryDac);
    EXPECT_EQ(graphicsState.driver.setPaletteRange, &setPaletteRangeDac);
  } else {
    EXPECT_EQ(graphicsState.driver.setPaletteEntry, &setPaletteEntryEga);
    EXPECT_EQ(graphicsState.driver.setPaletteRange, &setPaletteRangeEga);
  }
  // Through the table, as SetPaletteEntry reaches it: colour 1 becomes bright white.
  putPixel16(0, 0, 1);
  SetPaletteEntry(PaletteColor(255, 255, 255, 0), 1);
  pc::Picture picture;
  pc::Present(pc().vga(), picture);
  EXPECT_EQ(picture.rgb[0], 0xFFFFFFu);
}

struct RotationCase {
  const char* name;
  int16_t first, last, rotate;
  int fixedEntry;                  // -1: none
  std::vector<int> registerEntry;  // for registers first..last: the entry loaded, -1 = none
};

const RotationCase ROTATIONS[] = {
    {"straight", 1, 4, 1, -1, {1, 2, 3, 4}},
    {"one step", 1, 4, 2, -1, {2, 3, 4, 1}},
    {"fixed entry stays", 1, 4, 2, 3, {2, 4, -1, 1}},
    {"last step wraps", 0, 15, 15, -1, {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    {"rotation skips a fixed source", 0, 5, 1, 2, {1, 3, -1, 4, 5, 0}},
};

// The colour registers exist on the VGA only.
class DacPalette : public PlanarPalette {};

TEST_P(DacPalette, DacRangeRotatesWithinTheRunAndLeavesFixedEntriesAlone) {
  for (const RotationCase& c : ROTATIONS) {
    PaletteBlock block = Block(c.first, c.last, c.rotate, c.fixedEntry >= 0 ? 1 : 0);
    if (c.fixedEntry >= 0) block.colors[c.fixedEntry].flags = 1;
    std::vector<pc::DacColor> before(256);
    for (int i = 0; i < 256; ++i) before[i] = pc().vga().dac()[i];
    setPaletteRangeDac(&block);
    for (int reg = 0; reg < 256; ++reg) {
      int slot = reg - c.first;
      int entry = (slot >= 0 && reg <= c.last) ? c.registerEntry[slot] : -1;
      pc::DacColor expected = entry >= 0 ? DacOf(block.colors[entry]) : before[reg];
      ASSERT_EQ(pc().vga().dac()[reg], expected) << c.name << " register " << reg;
    }
  }
}

TEST_P(PlanarPalette, AttributeRangeRotatesTheSixteenPaletteRegisters) {
  for (const RotationCase& c : ROTATIONS) {
    PaletteBlock block = Block(c.first, c.last, c.rotate, c.fixedEntry >= 0 ? 1 : 0);
    if (c.fixedEntry >= 0) block.colors[c.fixedEntry].flags = 1;
    std::vector<uint8_t> before(16);
    for (int i = 0; i < 16; ++i) before[i] = pc().vga().attributeController()[i];
    setPaletteRangeEga(&block);
    for (int reg = 0; reg < 16; ++reg) {
      int slot = reg - c.first;
      int entry = (slot >= 0 && reg <= c.last) ? c.registerEntry[slot] : -1;
      uint8_t expected = entry >= 0 ? EgaOf(block.colors[entry]) : before[reg];
      ASSERT_EQ(pc().vga().attributeController()[reg], expected) << c.name << " register " << reg;
    }
    EXPECT_TRUE(pc().vga().attributeController().paletteVisible()) << "the screen stays on";
  }
}

TEST_P(DacPalette, AWholeDacLoadPassesTheRetracePacingAndTheIndexStepping) {
  PaletteBlock block = Block(0, 255, 0, 0);
  block.colors[0].flags = 1;  // ignored: flags bit 0 of the block is clear
  block.colors[255].flags = 1;
  setPaletteRangeDac(&block);
  for (int reg = 0; reg < 256; ++reg) {
    ASSERT_EQ(pc().vga().dac()[reg], DacOf(block.colors[reg])) << reg;
  }
  // Fixed entries every 40 registers: the index is sent again after each skip.
  PaletteBlock sparse = Block(0, 255, 1, 1);
  for (int i = 0; i < 256; ++i) sparse.colors[i].blue = uint8_t(63 - (i & 0x3F));
  for (int i = 0; i < 256; i += 40) sparse.colors[i].flags = 1;
  setPaletteRangeDac(&sparse);
  int k = 0;
  for (int reg = 0; reg < 256; ++reg) {
    if (reg % 40 == 0) continue;
    do {
      k = k == 255 ? 0 : k + 1;
    } while (k % 40 == 0);
    ASSERT_EQ(pc().vga().dac()[reg], DacOf(sparse.colors[k])) << reg;
  }
}

// Sits between the program and the adapter's status and colour-register ports and notes, per
// vertical retrace start the program can have seen, how many registers were loaded since.
class RetraceWatch : public pc::PortDevice {
 public:
  explicit RetraceWatch(pc::Vga& vga) : vga_(vga) {}
  uint8_t readPort(uint16_t port) override {
    uint8_t value = vga_.readPort(port);
    if (port == 0x3DA) {
      bool retrace = value & 0x08;
      if (retrace && !inRetrace_) perRetrace.push_back(0);
      inRetrace_ = retrace;
    }
    return value;
  }
  void writePort(uint16_t port, uint8_t value) override {
    if (port == 0x3C9 && ++components_ % 3 == 0) {
      if (perRetrace.empty()) perRetrace.push_back(0);
      ++perRetrace.back();
    }
    vga_.writePort(port, value);
  }
  std::vector<int> perRetrace;

 private:
  pc::Vga& vga_;
  bool inRetrace_ = true;
  int components_ = 0;
};

TEST_P(DacPalette, AWholeLoadWaitsForARetraceBeforeEvery48Registers) {
  RetraceWatch watch(pc().vga());
  pc().machine().attachPorts(0x3C8, 0x3C9, watch);
  pc().machine().attachPorts(0x3DA, 0x3DA, watch);
  PaletteBlock block = Block(0, 255, 0, 0);
  setPaletteRangeDac(&block);
  pc().machine().attachPorts(0x3C8, 0x3C9, pc().vga());
  pc().machine().attachPorts(0x3DA, 0x3DA, pc().vga());
  // The load begins with a wait, so no register is written before the first retrace start.
  ASSERT_FALSE(watch.perRetrace.empty());
  int total = 0;
  int loadedRetraces = 0;
  for (int loaded : watch.perRetrace) {
    EXPECT_LE(loaded, 48);
    total += loaded;
    loadedRetraces += loaded > 0;
  }
  EXPECT_EQ(total, 256);
  EXPECT_EQ(loadedRetraces, 6);  // 5 x 48 + 16
}

TEST_P(PlanarPalette, OneEntryByValueShowsOnTheScreen) {
  putPixel16(0, 0, 1);
  pc::Picture picture;
  if (pc().isVga()) {
    setPaletteEntryDac(PaletteColor(63, 0, 0, 0), 1);
    EXPECT_EQ(pc().vga().dac()[1], (pc::DacColor{0, 0, 63}));
    pc::Present(pc().vga(), picture);
    EXPECT_EQ(picture.rgb[0], 0x0000FFu);
  }
  // The attribute form ORs the three bytes: 255, 255, 255 gives 3Fh, bright white.
  setPaletteEntryEga(PaletteColor(255, 255, 255, 0), 0x11);
  EXPECT_EQ(pc().vga().attributeController()[1], 0x3F);
  EXPECT_TRUE(pc().vga().attributeController().paletteVisible());
  if (!pc().isVga()) {
    pc::Present(pc().vga(), picture);
    EXPECT_EQ(picture.rgb[0], 0xFFFFFFu);
    EXPECT_EQ(picture.indices[0], 1);
  }
}

TEST_P(PlanarPalette, DisplayStartPansAndSplitsWithoutTouchingTheModesTiming) {
  const pc::Crtc& crtc = pc().vga().crtc();
  const unsigned displayed = crtc.displayedScanLines();
  driverState.singlePage = 1;
  setDisplayStart16(0, 0);
  EXPECT_EQ(crtc.startAddress(), 0u);
  EXPECT_EQ(crtc.lineCompare() & (pc().isVga() ? 0x3FF : 0x1FF), pc().isVga() ? 0x3FFu : 0x1FFu);
  EXPECT_EQ(pc().vga().attributeController()[0x13], 0);
  EXPECT_EQ(crtc.displayedScanLines(), displayed);

  setDisplayStart16(13, 20);
  EXPECT_EQ(crtc.startAddress(), 20u * 80 + 1);
  EXPECT_EQ(pc().vga().attributeController()[0x13], 5);
  EXPECT_EQ(crtc.lineCompare(), unsigned(pc().rows() - 20 - 1));
  EXPECT_EQ(crtc.displayedScanLines(), displayed);
  EXPECT_TRUE(pc().vga().attributeController().paletteVisible());

  // With a second page the split line is left as it was.
  driverState.singlePage = 0;
  setDisplayStart16(0, 100);
  EXPECT_EQ(crtc.startAddress(), 100u * 80);
  EXPECT_EQ(crtc.lineCompare(), unsigned(pc().rows() - 20 - 1));
  pc().ExpectConventionalState();
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarPalette, testing::Values(EGA_350, VGA_480), BoardName);
INSTANTIATE_TEST_SUITE_P(Boards, DacPalette, testing::Values(VGA_480, VGA_350), BoardName);

}  // namespace
}  // namespace drivertest
