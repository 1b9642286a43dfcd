// Paradise PVGA1A: 256 or 512 KiB, modes up to 640x480x256.
//
// Registers (graphics controller):
//   09h  PR0A: the bank, in 4 KiB units, for reads and writes; applies to every window access
//        (text modes included)
//   0Fh  PR5: 05h unlocks PR0-PR4 (09h-0Eh), any other value locks them; reads back bits 0-2
//   PR0-PR4 read back while locked; writes to them are ignored then.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 2> PARADISE_MODES = {
    PackedMode(0x5E, 640, 400),
    PackedMode(0x5F, 640, 480),
};

constexpr std::array<RomText, 1> PARADISE_ROM = {{{0x007D, "VGA="}}};

class Paradise final : public SuperVgaChip {
 public:
  explicit Paradise(BiosQuirks quirks) : SuperVgaChip(PARADISE_MODES, PARADISE_ROM, quirks) {}

  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override {
    if (block != RegisterBlock::GraphicsController) return std::nullopt;
    if (index == 0x0F) return uint8_t(lock_ & 0x07);
    if (index >= 0x09 && index <= 0x0E) return pr_[index - 0x09];
    return std::nullopt;
  }
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block != RegisterBlock::GraphicsController) return false;
    if (index == 0x0F) return lock_ = value, true;
    if (index < 0x09 || index > 0x0E) return false;
    if (unlocked()) pr_[index - 0x09] = value;
    return true;
  }
  std::optional<uint8_t> readPort(uint16_t) override { return std::nullopt; }
  bool writePort(uint16_t, uint8_t) override { return false; }
  Banks banks() const override {
    const uint32_t bank = uint32_t(pr_[0]) << 12;
    return {bank, bank};
  }

 protected:
  void modeSet(const ModeParameters&) override { pr_[0] = 0; }

 private:
  bool unlocked() const { return (lock_ & 0x07) == 0x05; }
  uint8_t lock_ = 0;
  std::array<uint8_t, 6> pr_{};
};

}  // namespace

std::unique_ptr<Chip> MakePARADISEChip(BiosQuirks quirks) { return std::make_unique<Paradise>(quirks); }

constexpr BoardRecord PARADISE_RECORD{
    {BoardKind::Vga, "paradise", 512, [] { return MakePARADISEChip(); }}, {256, 512}};

}  // namespace pc
