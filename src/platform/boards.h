// Every board the machine settings can name, in the order the settings list them. A super-VGA
// chip adds its record (from its file under chips/) here.
#pragma once

#include <array>

#include "platform/vga/board.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

inline constexpr std::array<const BoardRecord*, 13> BOARDS = {
    &EGA_RECORD,      &VGA_RECORD,       &AHEAD_A_RECORD, &AHEAD_B_RECORD, &ATI_RECORD,
    &CHIPS_RECORD,    &GENOA_RECORD,     &PARADISE_RECORD, &TRIDENT_2_RECORD,
    &TRIDENT_3_RECORD, &ET3000_RECORD,   &ET4000_RECORD,  &VIDEO7_RECORD,
};

// The board of a machine whose settings name none.
inline constexpr const BoardRecord& DEFAULT_BOARD = ET4000_RECORD;

}  // namespace pc
