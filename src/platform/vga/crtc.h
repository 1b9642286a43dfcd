// The CRT controller (3D4h/3D5h, or 3B4h/3B5h when the miscellaneous output selects mono
// decoding): the display geometry the presenter reads. Bit 7 of register 11h protects
// registers 0-7 except the line compare bit of the overflow register, as on the VGA. The EGA's
// controller has the same registers with fewer bits: no protect bit, no tenth bits of the
// vertical counts, no double scanning and no doubleword mode.
#pragma once

#include "platform/vga/board.h"
#include "platform/vga/indexed_registers.h"

namespace pc {

class Crtc : public IndexedRegisters<0x19> {
 public:
  enum : uint8_t {
    HORIZONTAL_DISPLAY_END = 0x01,
    OVERFLOW = 0x07,
    MAXIMUM_SCAN_LINE = 0x09,
    START_HIGH = 0x0C,
    START_LOW = 0x0D,
    CURSOR_HIGH = 0x0E,
    CURSOR_LOW = 0x0F,
    VERTICAL_RETRACE_END = 0x11,
    VERTICAL_DISPLAY_END = 0x12,
    OFFSET = 0x13,
    UNDERLINE = 0x14,
    MODE_CONTROL = 0x17,
    LINE_COMPARE = 0x18,
  };

  explicit Crtc(BoardKind kind);

  // A program write: honours the protect bit.
  bool writeData(uint8_t value);

  unsigned charactersPerRow() const { return (*this)[HORIZONTAL_DISPLAY_END] + 1u; }
  unsigned displayedScanLines() const {
    unsigned overflow = (*this)[OVERFLOW];
    return ((*this)[VERTICAL_DISPLAY_END] | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1u;
  }
  // Scan lines per character row (graphics: per pixel row), with double scanning.
  unsigned scanLinesPerRow() const {
    unsigned value = (*this)[MAXIMUM_SCAN_LINE];
    return ((value & 0x1F) + 1u) * (value & 0x80 ? 2u : 1u);
  }
  unsigned lineCompare() const {
    return (*this)[LINE_COMPARE] | ((*this)[OVERFLOW] & 0x10) << 4 |
           ((*this)[MAXIMUM_SCAN_LINE] & 0x40) << 3;
  }
  unsigned startAddress() const { return (*this)[START_HIGH] << 8 | (*this)[START_LOW]; }
  // Address-counter steps from one row to the next.
  unsigned rowPitch() const { return (*this)[OFFSET] * 2u; }
  bool doubleWordMode() const { return (*this)[UNDERLINE] & 0x40; }
  bool byteMode() const { return (*this)[MODE_CONTROL] & 0x40; }
};

}  // namespace pc
