// Genoa SuperVGA (GVGA 6000 series): 256 or 512 KiB, modes up to 800x600x256.
//
// Registers:
//   SEQ 06h  memory segment: bits 0-2 write bank, bits 3-5 read bank, bit 6 64 KiB segments
//   CRTC 2Fh bit 0: interlace
// ROM: the byte at C000:0037 points at 77h, 11h, 99h, 66h.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 3> GENOA_MODES = {
    PackedMode(0x7E, 640, 400),
    PackedMode(0x5C, 640, 480),
    PackedMode(0x5E, 800, 600),
};

constexpr std::array<RomText, 2> GENOA_ROM = {{{0x0037, "\x90"}, {0x0090, "\x77\x11\x99\x66"}}};

// Slots of the register list.
constexpr std::size_t SEGMENT = 0;

// 64 KiB segments, bank 0, at power-on and after every mode set.
constexpr uint8_t SEGMENT_AT_MODE_SET = 0x40;

constexpr std::array<ExtensionRegister, 2> GENOA_REGISTERS = {{
    {.block = RegisterBlock::Sequencer, .index = 0x06, .writable = 0x7F,
     .atPowerOn = SEGMENT_AT_MODE_SET, .atModeSet = SEGMENT_AT_MODE_SET},
    {.block = RegisterBlock::Crtc, .index = 0x2F},
}};

class Genoa final : public SuperVgaChip {
 public:
  explicit Genoa(BiosQuirks quirks) : SuperVgaChip(GENOA_MODES, GENOA_ROM, quirks, GENOA_REGISTERS) {}

  Banks banks() const override { return SegmentBanks(listed(SEGMENT)); }
};

}  // namespace

std::unique_ptr<Chip> MakeGENOAChip(BiosQuirks quirks) { return std::make_unique<Genoa>(quirks); }

constexpr BoardRecord GENOA_RECORD{{BoardKind::Vga, "genoa", 512, [] { return MakeGENOAChip(); }}, {256, 512}};

}  // namespace pc
