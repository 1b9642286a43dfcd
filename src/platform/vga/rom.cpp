#include "platform/vga/rom.h"

#include <array>

#include "platform/memory/memory.h"
#include "platform/vga/rom_fonts.h"

namespace pc {

namespace {

// Modes 03h, 10h, 12h and 13h (one bit per mode from mode 0 on); scan lines 200, 350 and 400;
// eight character blocks, two active; default palette loading, the 64-colour EGA palette and
// the colour registers; blink/intensity switching and the display combination code.
constexpr std::array<uint8_t, 16> FUNCTIONALITY_TABLE = {
    0x08, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x07, 0x08, 0x02, 0x68, 0x0C, 0x00, 0x00, 0x00, 0x00};

}  // namespace

void WriteVideoRom(Memory& memory, BoardKind kind) {
  const uint32_t base = Linear(VIDEO_ROM_SEGMENT, 0);
  memory.storeByte(base + 0, 0x55);  // option ROM signature
  memory.storeByte(base + 1, 0xAA);
  memory.storeByte(base + 2, 0x40);  // 32 KiB in 512-byte blocks
  memory.storeByte(base + ROM_INT10_ENTRY, 0xCF);  // IRET: the service itself is simulated
  if (kind != BoardKind::Ega) memory.storeBytes(base + ROM_FUNCTIONALITY_TABLE, FUNCTIONALITY_TABLE);
  memory.storeBytes(base + ROM_FONT_8X8, FONT_8X8);
  memory.storeBytes(base + ROM_FONT_8X14, FONT_8X14);
  memory.storeBytes(base + ROM_FONT_8X16, FONT_8X16);
  memory.setVector(0x10, VIDEO_ROM_SEGMENT, ROM_INT10_ENTRY);
  // Interrupt 1Fh: the upper half of the 8x8 font, for the graphics modes of the CGA.
  memory.setVector(0x1F, VIDEO_ROM_SEGMENT, ROM_FONT_8X8 + 128 * 8);
}

}  // namespace pc
