// Every board the machine settings can name, in the order the settings list them. A super-VGA
// chip adds its record (from its file under chips/) here.
#pragma once

#include <array>

#include "platform/vga/board.h"

namespace pc {

inline constexpr std::array<const BoardRecord*, 2> BOARDS = {&EGA_RECORD, &VGA_RECORD};

}  // namespace pc
