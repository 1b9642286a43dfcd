// Each super-VGA chip's list of extension registers, read back through the ports the program
// uses: what a write stores (the writable bits), what a read answers (the read mask and fixed
// bits), that a shut lock keeps a write out, and what a mode set leaves.
#include <gtest/gtest.h>

#include <string>

#include "platform/vga/adapter_fixture.h"
#include "platform/boards.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace {

using pc::ExtensionRegister;
using pc::Gate;
using pc::RegisterBlock;

// The chip's own index/data pair, where it has one (Chips and Technologies).
constexpr uint16_t EXTENDED_INDEX = 0x3D6;

void WriteRegister(RegisterBlock block, uint8_t index, uint8_t value) {
  switch (block) {
    case RegisterBlock::Sequencer: outb(0x3C4, index), outb(0x3C5, value); break;
    case RegisterBlock::GraphicsController: outb(0x3CE, index), outb(0x3CF, value); break;
    case RegisterBlock::Crtc: outb(0x3D4, index), outb(0x3D5, value); break;
    case RegisterBlock::Attribute:
      (void)inb(0x3DA);  // the flip-flop to index
      outb(0x3C0, index);
      outb(0x3C0, value);
      break;
    case RegisterBlock::Extended: outb(EXTENDED_INDEX, index), outb(EXTENDED_INDEX + 1, value); break;
  }
}

uint8_t ReadRegister(RegisterBlock block, uint8_t index) {
  switch (block) {
    case RegisterBlock::Sequencer: outb(0x3C4, index); return inb(0x3C5);
    case RegisterBlock::GraphicsController: outb(0x3CE, index); return inb(0x3CF);
    case RegisterBlock::Crtc: outb(0x3D4, index); return inb(0x3D5);
    case RegisterBlock::Attribute:
      (void)inb(0x3DA);
      outb(0x3C0, index);
      return inb(0x3C1);
    case RegisterBlock::Extended: outb(EXTENDED_INDEX, index); return inb(EXTENDED_INDEX + 1);
  }
  return 0;
}

// How the program reaches a chip's registers (prepare: what every access needs, the
// extension enable of Chips and Technologies) and opens and shuts its gates other than Open:
// its lock, or which of two register sets is chosen.
struct ChipCase {
  const pc::BoardRecord* record;
  void (*open)(Gate gate);
  void (*shut)(Gate gate);
  void (*prepare)() = [] {};
};

void Nothing(Gate) {}

// A read of the Trident's version register selects the new-mode set, a write the old-mode one.
void TridentChoose(Gate set) {
  if (set == Gate::SecondSet) (void)ReadRegister(RegisterBlock::Sequencer, 0x0B);
  else WriteRegister(RegisterBlock::Sequencer, 0x0B, 0);
}
void TridentLeave(Gate set) { TridentChoose(set == Gate::SecondSet ? Gate::FirstSet : Gate::SecondSet); }

const ChipCase CHIP_CASES[] = {
    {&pc::AHEAD_A_RECORD, [](Gate) { outw(0x3CE, 0x200F); }, [](Gate) { outw(0x3CE, 0x000F); }},
    {&pc::AHEAD_B_RECORD, [](Gate) { outw(0x3CE, 0x200F); }, [](Gate) { outw(0x3CE, 0x000F); }},
    {&pc::ATI_RECORD, Nothing, Nothing},
    {&pc::CHIPS_RECORD, Nothing, Nothing,
     [] {
       outb(0x46E8, 0x1E);  // set-up mode, the extensions enabled, back to normal mode
       outb(0x103, 0x80);
       outb(0x46E8, 0x0E);
     }},
    {&pc::GENOA_RECORD, Nothing, Nothing},
    {&pc::PARADISE_RECORD, [](Gate) { outw(0x3CE, 0x050F); }, [](Gate) { outw(0x3CE, 0x000F); }},
    {&pc::TRIDENT_2_RECORD, TridentChoose, TridentLeave},
    {&pc::TRIDENT_3_RECORD, TridentChoose, TridentLeave},
    {&pc::ET3000_RECORD, Nothing, Nothing},
    // The KEY: 03h to the Hercules port, then A0h to the mode control port; any other value
    // there clears it.
    {&pc::ET4000_RECORD, [](Gate) { outb(0x3BF, 0x03), outb(0x3D8, 0xA0); },
     [](Gate) { outb(0x3D8, 0x00); }},
    {&pc::VIDEO7_RECORD, [](Gate) { outw(0x3C4, 0xEA06); }, [](Gate) { outw(0x3C4, 0xAE06); }},
};

// Ready to reach the register: prepared, and its gate open.
void Reach(const ChipCase& c, const ExtensionRegister& r) {
  c.prepare();
  if (r.gate != Gate::Open) c.open(r.gate);
}

void PrintTo(const ChipCase& c, std::ostream* os) { *os << c.record->board.name; }

class ChipRegisters : public testing::TestWithParam<ChipCase> {
 protected:
  ChipRegisters() : adapter_(GetParam().record->board) {}

  std::span<const ExtensionRegister> List() {
    auto* chip = dynamic_cast<pc::SuperVgaChip*>(adapter_.vga.chip());
    EXPECT_NE(chip, nullptr);
    return chip ? chip->extensionRegisters() : std::span<const ExtensionRegister>{};
  }

  // What a read answers once `value` was written over the power-on contents.
  static uint8_t Expected(const ExtensionRegister& r, uint8_t value) {
    const uint8_t stored = uint8_t((r.atPowerOn & ~r.writable) | (value & r.writable));
    return uint8_t((stored & r.readMask) | r.readFixed);
  }

  vga_test::Adapter adapter_;
};

TEST_P(ChipRegisters, EachListedRegisterStoresItsWritableBitsAndReadsBackByItsRule) {
  const ChipCase& c = GetParam();
  for (const ExtensionRegister& r : List()) {
    for (uint8_t value : {uint8_t{0xFF}, uint8_t{0x00}, uint8_t{0xA5}, uint8_t{0x5A}}) {
      SCOPED_TRACE(testing::Message() << "index " << std::hex << int(r.index) << " value " << int(value));
      Reach(c, r);
      WriteRegister(r.block, r.index, value);
      EXPECT_EQ(ReadRegister(r.block, r.index), Expected(r, value));
    }
  }
}

TEST_P(ChipRegisters, AShutGateKeepsAWriteOut) {
  const ChipCase& c = GetParam();
  for (const ExtensionRegister& r : List()) {
    if (r.gate == Gate::Open) continue;
    SCOPED_TRACE(testing::Message() << "index " << std::hex << int(r.index));
    Reach(c, r);
    WriteRegister(r.block, r.index, 0x01);
    c.shut(r.gate);
    WriteRegister(r.block, r.index, 0x00);
    if (r.gate == Gate::WriteUnlocked) {
      EXPECT_EQ(ReadRegister(r.block, r.index), Expected(r, 0x01)) << "reads back while locked";
    }
    Reach(c, r);
    EXPECT_EQ(ReadRegister(r.block, r.index), Expected(r, 0x01));
  }
}

TEST_P(ChipRegisters, AModeSetLeavesWhatTheListSays) {
  const ChipCase& c = GetParam();
  const std::span<const ExtensionRegister> list = List();
  // Last to first, so that a lock (listed before what it gates) keeps what was written to it.
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    Reach(c, *r);
    WriteRegister(r->block, r->index, 0x5A);
  }
  vga_test::SetMode(0x03);
  for (const ExtensionRegister& r : list) {
    SCOPED_TRACE(testing::Message() << "index " << std::hex << int(r.index));
    Reach(c, r);
    const uint8_t expected = r.atModeSet == pc::KEPT_AT_MODE_SET
                                 ? Expected(r, 0x5A)
                                 : uint8_t((r.atModeSet & r.readMask) | r.readFixed);
    EXPECT_EQ(ReadRegister(r.block, r.index), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, ChipRegisters, testing::ValuesIn(CHIP_CASES),
                         [](const auto& info) {
                           std::string name = info.param.record->board.name;
                           for (char& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

// Every super-VGA board is in the table above.
TEST(ChipRegisterTable, EveryChipBoardIsListed) {
  for (const pc::BoardRecord* record : pc::BOARDS) {
    if (!record->board.makeChip) continue;
    bool found = false;
    for (const ChipCase& c : CHIP_CASES) found = found || c.record == record;
    EXPECT_TRUE(found) << record->board.name;
  }
}

}  // namespace
