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

class Genoa final : public SuperVgaChip {
 public:
  explicit Genoa(BiosQuirks quirks) : SuperVgaChip(GENOA_MODES, GENOA_ROM, quirks) {}

  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override {
    if (block == RegisterBlock::Sequencer && index == 0x06) return segment_;
    if (block == RegisterBlock::Crtc && index == 0x2F) return crtc2F_;
    return std::nullopt;
  }
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block == RegisterBlock::Sequencer && index == 0x06) return segment_ = value & 0x7F, true;
    if (block == RegisterBlock::Crtc && index == 0x2F) return crtc2F_ = value, true;
    return false;
  }
  std::optional<uint8_t> readPort(uint16_t) override { return std::nullopt; }
  bool writePort(uint16_t, uint8_t) override { return false; }
  Banks banks() const override { return SegmentBanks(segment_); }

 protected:
  void modeSet(const ModeParameters&) override { segment_ = 0x40; }

 private:
  uint8_t segment_ = 0x40;
  uint8_t crtc2F_ = 0;
};

}  // namespace

std::unique_ptr<Chip> MakeGENOAChip(BiosQuirks quirks) { return std::make_unique<Genoa>(quirks); }

constexpr BoardRecord GENOA_RECORD{{BoardKind::Vga, "genoa", 512, [] { return MakeGENOAChip(); }}, {256, 512}};

}  // namespace pc
