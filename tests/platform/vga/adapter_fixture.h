// A machine with one display board, driven through the calls of platform/machine.h as the
// program drives it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"
#include "platform/machine.h"
#include "platform/vga/vga.h"

namespace vga_test {

struct Adapter {
  explicit Adapter(const pc::Board& board = pc::VGA_BOARD) : vga(machine, board), active(machine) {}

  pc::Machine machine;
  pc::Vga vga;
  pc::ActiveMachine active;
};

inline void SetMode(uint8_t mode) {
  Registers r{};
  r.ax = mode;
  callInterrupt(0x10, r);
}

// Puts one byte into each plane at offset of the A000h window (16-colour modes).
inline void FillPlanes(uint16_t offset, std::array<uint8_t, 4> planes) {
  for (unsigned p = 0; p < 4; ++p) {
    outw(0x3C4, uint16_t(0x0002 | (1u << p) << 8));
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, planes[p]);
  }
  outw(0x3C4, 0x0F02);
}

inline std::array<uint8_t, 4> ReadPlanes(uint16_t offset) {
  std::array<uint8_t, 4> planes{};
  for (unsigned p = 0; p < 4; ++p) {
    outw(0x3CE, uint16_t(0x0004 | p << 8));
    planes[p] = videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset);
  }
  outw(0x3CE, 0x0004);
  return planes;
}

// A pixel of colour at (x, y) of a 640-wide 16-colour mode, the way the driver puts one:
// write mode 2, bit mask, latch load, write.
inline void PutPixel16(unsigned x, unsigned y, uint8_t color) {
  const uint16_t offset = uint16_t(y * 80 + x / 8);
  outw(0x3CE, uint16_t(0x0008 | (0x80u >> (x & 7)) << 8));
  outw(0x3CE, 0x0205);
  (void)videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, color);
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0005);
}

}  // namespace vga_test
