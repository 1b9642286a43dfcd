#include "platform/vga/chips/super_vga_chip.h"

#include "platform/memory/memory.h"
#include "platform/vga/vga.h"

namespace pc {

bool SuperVgaChip::acceptsMode(const ModeParameters& mode, unsigned videoKb) const {
  videoKb_ = videoKb;
  if (quirks_.refusedMode != 0 && mode.mode == quirks_.refusedMode) return false;
  return mode.memoryKb <= videoKb;
}

void SuperVgaChip::finishMode(const ModeParameters& mode) {
  modeNumber_ = mode.mode;
  chipMode_ = nullptr;
  for (const ModeParameters& own : modes_)
    if (&own == &mode) chipMode_ = &mode;
  registers_.modeSet();
  modeSet(mode);
}

// A chip mode shows its own width; the pitch is the offset register's and the start address
// takes the chip's high bits. The vertical count stays the CRT controller's, so a 350-row list
// written over a 400-line mode shows 350 rows.
std::optional<DisplayGeometry> SuperVgaChip::geometry(const Vga& vga) const {
  if (!chipMode_) return std::nullopt;
  const Crtc& crtc = vga.crtc();
  return DisplayGeometry{chipMode_->columns * 8, 0, crtc.rowPitch(),
                         crtc.startAddress() | highStartBits() << 16};
}

void SuperVgaChip::writeRomSignature(Memory& memory) const {
  for (const RomText& text : rom_) {
    const uint32_t at = Linear(0xC000, text.offset);
    for (std::size_t i = 0; i < text.bytes.size(); ++i) memory.storeByte(uint32_t(at + i), uint8_t(text.bytes[i]));
  }
}

bool SuperVgaChip::serviceBios(Registers& r) {
  if (quirks_.reportsMode13h && r.ah == 0x0F && chipMode_) {
    r.al = 0x13;
    r.ah = chipMode_->columns;
    r.bh = 0;
    return true;
  }
  return chipBios(r);
}

}  // namespace pc
