// The video BIOS ROM at C000h: the option-ROM header, the entry the int 10h vector points at,
// the static functionality table and the character generator fonts.
#pragma once

#include <cstdint>

#include "platform/vga/board.h"

namespace pc {

class Memory;

constexpr uint16_t VIDEO_ROM_SEGMENT = 0xC000;
constexpr uint16_t ROM_INT10_ENTRY = 0x0080;
// The static functionality table the state call (1Bh) points at (VGA only).
constexpr uint16_t ROM_FUNCTIONALITY_TABLE = 0x0100;
constexpr uint16_t ROM_FONT_8X8 = 0x1000;
constexpr uint16_t ROM_FONT_8X14 = 0x1800;
constexpr uint16_t ROM_FONT_8X16 = 0x2800;

void WriteVideoRom(Memory& memory, BoardKind kind);

}  // namespace pc
