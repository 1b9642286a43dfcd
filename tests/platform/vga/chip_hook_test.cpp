// The place a super-VGA chip plugs in: its extension registers behind the standard index
// ports (the attribute controller's too), ports of its own outside 3B0h-3DFh, its ROM signature
// and BIOS functions, the read and write banks on every access it decodes, its modes through
// the one set-mode path, and the geometry the presenter asks it for. A made-up chip stands in
// for the real ones.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/monitor/presenter.h"
#include "platform/memory/memory.h"
#include "platform/vga/adapter_fixture.h"

namespace {

constexpr uint8_t WIDE_MODE = 0x2E;  // 640x400x256 on 512 KiB
constexpr uint8_t HUGE_MODE = 0x38;  // needs more memory than the board has

class ToyChip : public pc::Chip {
 public:
  uint8_t bank = 0;  // bits 0-3 write bank, 4-7 read bank, in 64 KiB
  uint8_t extension = 0;
  uint8_t attributeExtension = 0;
  uint8_t enable = 0;
  int finished = 0;
  bool wide = false;

  ToyChip() {
    modes_[0] = *pc::FindMode(pc::BoardKind::Vga, 0x13);
    modes_[0].mode = WIDE_MODE;
    modes_[0].memoryKb = 512;
    modes_[1] = modes_[0];
    modes_[1].mode = HUGE_MODE;
    modes_[1].memoryKb = 1024;
  }

  std::span<const pc::PortRange> claimedPorts() const override { return PORTS; }
  std::optional<uint8_t> readExtension(pc::RegisterBlock block, uint8_t index) override {
    if (block == pc::RegisterBlock::Sequencer && index == 0x0B) return extension;
    if (block == pc::RegisterBlock::Attribute && index == 0x16) return attributeExtension;
    return std::nullopt;
  }
  bool writeExtension(pc::RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block == pc::RegisterBlock::Sequencer && index == 0x0B) return extension = value, true;
    if (block == pc::RegisterBlock::Attribute && index == 0x16) return attributeExtension = value, true;
    return false;
  }
  std::optional<uint8_t> readPort(uint16_t port) override {
    if (port == 0x3CD) return bank;
    if (port == 0x46E8) return enable;
    return std::nullopt;
  }
  bool writePort(uint16_t port, uint8_t value) override {
    if (port == 0x3CD) return bank = value, true;
    if (port == 0x46E8) return enable = value, true;
    return false;
  }
  pc::Banks banks() const override { return {uint32_t(bank >> 4) << 16, uint32_t(bank & 0x0F) << 16}; }
  std::span<const pc::ModeParameters> modes() const override { return modes_; }
  void finishMode(const pc::ModeParameters& mode) override {
    ++finished;
    wide = mode.mode == WIDE_MODE;
    bank = 0;
  }
  std::optional<pc::DisplayGeometry> geometry(const pc::Vga&) const override {
    if (!wide) return std::nullopt;
    return pc::DisplayGeometry{640, 400, 160, 0};
  }
  void writeRomSignature(pc::Memory& memory) const override {
    memory.storeWord(pc::Linear(0xC000, 0x40), 0x3133);
  }
  bool serviceBios(Registers& r) override {
    if (r.ax != 0x6F00) return false;
    r.bx = 0x5637;
    return true;
  }

 private:
  static constexpr std::array<pc::PortRange, 1> PORTS = {{{0x46E8, 0x46E8}}};
  std::array<pc::ModeParameters, 2> modes_;
};

std::unique_ptr<pc::Chip> MakeToyChip() { return std::make_unique<ToyChip>(); }

// The chip comes from the board's record, as a super-VGA board brings it.
struct ChipAdapter {
  ChipAdapter() : vga(machine, pc::Board{pc::BoardKind::Vga, "toy", 512, MakeToyChip}), active(machine) {}
  ToyChip& chip() { return *static_cast<ToyChip*>(vga.chip()); }
  pc::Machine machine;
  pc::Vga vga;
  pc::ActiveMachine active;
};

TEST(ChipHook, ExtensionRegistersPortsRomAndBios) {
  ChipAdapter adapter;
  outw(0x3C4, 0x070B);
  outb(0x3C4, 0x0B);
  EXPECT_EQ(inb(0x3C5), 0x07);
  outb(0x3C4, 0x02);  // the standard registers stay the adapter's
  EXPECT_EQ(inb(0x3C5), 0x03);
  EXPECT_EQ(peekWord(0xC000, 0x40), 0x3133);
  Registers r{};
  r.ax = 0x6F00;
  callInterrupt(0x10, r);
  EXPECT_EQ(r.bx, 0x5637);
  r = Registers{};
  r.ax = 0x0F00;  // what the chip leaves alone, the standard BIOS answers
  callInterrupt(0x10, r);
  EXPECT_EQ(r.al, 0x03);
}

TEST(ChipHook, PortsOutsideTheStandardRangeAndAttributeExtensionsReachTheChip) {
  ChipAdapter adapter;
  outb(0x46E8, 0x18);
  EXPECT_EQ(adapter.chip().enable, 0x18);
  EXPECT_EQ(inb(0x46E8), 0x18);
  (void)inb(0x3DA);  // the flip-flop to index
  outb(0x3C0, 0x16);
  outb(0x3C0, 0x5A);
  EXPECT_EQ(adapter.chip().attributeExtension, 0x5A);
  outb(0x3C0, 0x16);
  EXPECT_EQ(inb(0x3C1), 0x5A);
  // A standard index stays the controller's.
  (void)inb(0x3DA);
  outb(0x3C0, 0x11);
  outb(0x3C0, 0x2A);
  EXPECT_EQ(adapter.vga.attributeController()[pc::AttributeController::OVERSCAN], 0x2A);
  EXPECT_EQ(adapter.chip().attributeExtension, 0x5A);
}

TEST(ChipHook, ReadAndWriteBanksApplyToPackedPlanarAndTextAccesses) {
  ChipAdapter adapter;
  const auto& memory = adapter.vga.videoMemory();
  struct Case {
    uint8_t mode;
    uint16_t segment;
    uint16_t offset;
    uint32_t cell;  // where the write lands with write bank 3
    unsigned plane;
  };
  const Case cases[] = {
      {0x13, VIDEO_SEGMENT_GRAPHICS, 0x0011, (3 * 0x10000 + 0x11) / 4, 1},  // chain-4
      {0x12, VIDEO_SEGMENT_GRAPHICS, 0x0011, 0x30011 & 0x1FFFF, 0},        // planar, plane 0 of the map mask
      {0x03, VIDEO_SEGMENT_TEXT, 0x0010, 0x30010 & 0x1FFFF, 0},            // odd/even, even byte
  };
  for (const Case& c : cases) {
    vga_test::SetMode(c.mode);
    if (c.mode == 0x12) outw(0x3C4, 0x0102);  // plane 0 only
    outb(0x3CD, 0x03);                        // write bank 3, read bank 0
    videoWriteByte(c.segment, c.offset, 0xAB);
    EXPECT_EQ(memory.planeByte(c.plane, c.cell), 0xAB) << "mode " << int(c.mode);
    EXPECT_NE(videoReadByte(c.segment, c.offset), 0xAB) << "read bank 0 sees the other bank";
    outb(0x3CD, 0x30);  // read bank 3
    EXPECT_EQ(videoReadByte(c.segment, c.offset), 0xAB) << "mode " << int(c.mode);
  }
}

TEST(ChipHook, ChipModesGoThroughTheOneSetModePathAndThePresenterAsksTheirGeometry) {
  ChipAdapter adapter;
  const int finishedAtPowerOn = adapter.chip().finished;
  Registers r{};
  r.ax = HUGE_MODE;  // 1024 KiB on a 512 KiB board: refused, nothing changes
  callInterrupt(0x10, r);
  EXPECT_EQ(adapter.vga.biosMode(), 0x03);
  EXPECT_EQ(adapter.chip().finished, finishedAtPowerOn);

  outb(0x3CD, 0x11);
  vga_test::SetMode(WIDE_MODE);
  EXPECT_EQ(adapter.vga.biosMode(), WIDE_MODE);
  EXPECT_EQ(adapter.chip().finished, finishedAtPowerOn + 1);
  EXPECT_TRUE(adapter.vga.sequencer().chain4()) << "the standard registers of the row";
  // The chip reset its bank when it finished the mode, and the decode follows at once.
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 5, 0x21);
  EXPECT_EQ(adapter.vga.videoMemory().byte(5), 0x21);

  // Row 399, the last of the chip's geometry, 640 bytes a row.
  outb(0x3CD, 0x33);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, uint16_t(399 * 640 + 7 - 0x30000), 0x42);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 400);
  EXPECT_EQ(picture.indices[399 * 640 + 7], 0x42);
}

}  // namespace
