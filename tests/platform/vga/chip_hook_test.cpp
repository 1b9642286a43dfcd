// The place a super-VGA chip plugs in: its extension registers behind the standard index
// ports, its own ports, its ROM signature, its BIOS functions and the bank the packed window
// reaches. A made-up chip stands in for the real ones.
#include <gtest/gtest.h>

#include <memory>

#include "platform/memory/memory.h"
#include "platform/vga/adapter_fixture.h"

namespace {

class ToyChip : public pc::Chip {
 public:
  uint8_t bank = 0;
  uint8_t extension = 0;

  std::optional<uint8_t> readExtension(pc::RegisterBlock block, uint8_t index) override {
    if (block == pc::RegisterBlock::Sequencer && index == 0x0B) return extension;
    return std::nullopt;
  }
  bool writeExtension(pc::RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block != pc::RegisterBlock::Sequencer || index != 0x0B) return false;
    extension = value;
    return true;
  }
  std::optional<uint8_t> readPort(uint16_t port) override {
    if (port == 0x3CD) return bank;
    return std::nullopt;
  }
  bool writePort(uint16_t port, uint8_t value) override {
    if (port != 0x3CD) return false;
    bank = value & 0x0F;
    return true;
  }
  uint32_t readBankBase() const override { return uint32_t(bank) << 16; }
  uint32_t writeBankBase() const override { return uint32_t(bank) << 16; }
  void writeRomSignature(pc::Memory& memory) const override {
    memory.storeWord(pc::Linear(0xC000, 0x40), 0x3133);
  }
  bool serviceBios(Registers& r) override {
    if (r.ax != 0x6F00) return false;
    r.bx = 0x5637;
    return true;
  }
};

struct ChipAdapter {
  ChipAdapter()
      : vga(machine, pc::Board{pc::BoardKind::Vga, "toy", 512}, std::make_unique<ToyChip>()),
        active(machine) {}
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

TEST(ChipHook, TheBankDecidesWhereThePackedWindowReaches) {
  ChipAdapter adapter;
  vga_test::SetMode(0x13);
  outb(0x3CD, 3);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 0x10, 0xAB);
  EXPECT_EQ(adapter.vga.videoMemory().byte(3 * 0x10000 + 0x10), 0xAB);
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0x10), 0xAB);
  outb(0x3CD, 0);
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0x10), 0x00);
}

}  // namespace
