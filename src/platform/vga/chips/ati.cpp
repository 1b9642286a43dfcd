// ATI VGA Wonder (18800): 256 or 512 KiB, modes up to 800x600x256.
//
// Registers: the extended register pair at 1CEh (index) and 1CFh (data):
//   B2h  bits 1-4: the 64 KiB bank for reads and writes; the other bits read back as written
// ROM: "761295520" at C000:0031 and "31" at C000:0040.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 3> ATI_MODES = {
    PackedMode(0x61, 640, 400),
    PackedMode(0x62, 640, 480),
    PackedMode(0x63, 800, 600),
};

// Nine digits at 31h, then "31" (the word 3133h) at 40h.
constexpr std::array<RomText, 2> ATI_ROM = {{{0x0031, "761295520"}, {0x0040, "31"}}};
constexpr std::array<PortRange, 1> ATI_PORTS = {{{0x01CE, 0x01CF}}};

class Ati final : public SuperVgaChip {
 public:
  explicit Ati(BiosQuirks quirks) : SuperVgaChip(ATI_MODES, ATI_ROM, quirks) {}

  std::span<const PortRange> claimedPorts() const override { return ATI_PORTS; }
  // Every index of the extended pair reads back as written: the whole pair is a plain
  // register file that no list would add to.
  std::optional<uint8_t> readPort(uint16_t port) override {
    if (port == 0x1CE) return index_;
    if (port == 0x1CF) return extended_[index_];
    return std::nullopt;
  }
  bool writePort(uint16_t port, uint8_t value) override {
    if (port == 0x1CE) return index_ = value, true;
    if (port == 0x1CF) return extended_[index_] = value, true;
    return false;
  }
  Banks banks() const override {
    const uint32_t bank = uint32_t(extended_[0xB2] >> 1 & 0x0F) << 16;
    return {bank, bank};
  }

 protected:
  void modeSet(const ModeParameters&) override { extended_[0xB2] = 0; }

 private:
  uint8_t index_ = 0;
  std::array<uint8_t, 256> extended_{};
};

}  // namespace

std::unique_ptr<Chip> MakeATIChip(BiosQuirks quirks) { return std::make_unique<Ati>(quirks); }

constexpr BoardRecord ATI_RECORD{{BoardKind::Vga, "ati", 512, [] { return MakeATIChip(); }}, {256, 512}};

}  // namespace pc
