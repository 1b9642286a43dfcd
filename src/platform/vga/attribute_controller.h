// The attribute controller (3C0h write, 3C1h read): one port that alternates between index and
// data, the flip-flop being reset by a read of input status 1. Palette registers 0-15, mode
// control, overscan, colour plane enable, horizontal pixel panning and colour select. Bit 5 of
// the index (palette address source) gives the palette to the display; while it is clear the
// screen shows the overscan colour and the palette registers take writes. The EGA's controller
// lacks the colour select register and the VGA's mode control bits 4-7, and its overscan
// register drives the six rgbRGB lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/vga/board.h"

namespace pc {

class AttributeController {
 public:
  enum : uint8_t {
    MODE_CONTROL = 0x10,
    OVERSCAN = 0x11,
    COLOR_PLANE_ENABLE = 0x12,
    PIXEL_PANNING = 0x13,
    COLOR_SELECT = 0x14,
  };
  static constexpr uint8_t PALETTE_ADDRESS_SOURCE = 0x20;

  explicit AttributeController(BoardKind kind)
      : masks_(kind == BoardKind::Ega ? EGA_MASKS : VGA_MASKS), count_(kind == BoardKind::Ega ? 0x14 : 0x15) {}

  void resetFlipFlop() { expectData_ = false; }
  bool expectsData() const { return expectData_; }

  // A write to 3C0h: index or data by the flip-flop, which then turns. False when it was the
  // data of an index the controller does not decode (a chip's extension register).
  bool writePort(uint8_t value);
  uint8_t indexRegister() const { return index_; }
  std::optional<uint8_t> readData() const;

  bool paletteVisible() const { return index_ & PALETTE_ADDRESS_SOURCE; }
  uint8_t operator[](unsigned index) const { return regs_[index & 0x1F]; }
  // A BIOS store: no flip-flop and no palette lock.
  void set(unsigned index, uint8_t value);
  void setPaletteVisible(bool visible) {
    index_ = uint8_t((index_ & 0x1F) | (visible ? PALETTE_ADDRESS_SOURCE : 0));
  }

  bool graphicsMode() const { return regs_[MODE_CONTROL] & 0x01; }
  bool lineGraphics() const { return regs_[MODE_CONTROL] & 0x04; }
  bool blink() const { return regs_[MODE_CONTROL] & 0x08; }
  bool panLowerPartToo() const { return !(regs_[MODE_CONTROL] & 0x20); }
  bool eightBitColor() const { return regs_[MODE_CONTROL] & 0x40; }
  bool paletteBits54FromSelect() const { return regs_[MODE_CONTROL] & 0x80; }

  // The 8-bit colour the attribute stage gives a 4-bit pixel value.
  uint8_t colorFor(uint8_t pixel) const;

 private:
  using Masks = std::array<uint8_t, 0x15>;
  static constexpr Masks VGA_MASKS = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                                      0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xEF, 0xFF, 0x3F, 0x0F, 0x0F};
  static constexpr Masks EGA_MASKS = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                                      0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x0F, 0x3F, 0x3F, 0x0F, 0x00};

  const Masks& masks_;
  std::array<uint8_t, 0x20> regs_{};
  unsigned count_;
  uint8_t index_ = 0;
  bool expectData_ = false;
};

}  // namespace pc
