#include "platform/vga/crtc.h"

namespace pc {

namespace {

// The bits each register keeps. The vertical blanking end (16h) is compared with the low bits
// of the scan-line counter: seven of them on the VGA, five on the EGA, so the BIOS value BAh of
// the 350-row timing reads back as 3Ah on the VGA.
constexpr std::array<uint8_t, Crtc::COUNT> VGA_MASKS = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x3F, 0x7F, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0xFF};
// The EGA: overflow bits 0-5 (bit 5 the cursor location's bit 8), five-bit row scan, maximum
// scan line, cursor start, underline and blanking end, and register 11h without the protect bit.
constexpr std::array<uint8_t, Crtc::COUNT> EGA_MASKS = {
    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x3F, 0x1F, 0x1F, 0x1F, 0x7F, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF, 0x1F, 0xFF, 0x1F, 0xFF, 0xFF};

}  // namespace

Crtc::Crtc(BoardKind kind) : IndexedRegisters(kind == BoardKind::Ega ? EGA_MASKS : VGA_MASKS) {}

bool Crtc::writeData(uint8_t value) {
  uint8_t i = index();
  if ((*this)[VERTICAL_RETRACE_END] & 0x80) {
    if (i < OVERFLOW) return true;
    if (i == OVERFLOW) return set(i, uint8_t(((*this)[OVERFLOW] & ~0x10) | (value & 0x10)));
  }
  return IndexedRegisters::writeData(value);
}

}  // namespace pc
