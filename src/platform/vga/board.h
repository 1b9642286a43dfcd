// The display boards the simulated PC can carry: what kind of adapter, its name and how much
// video memory sits on it.
#pragma once

namespace pc {

// The super-VGA chips join this list each with a Chip (chip.h) that supplies its extension
// registers, ROM signature, BIOS modes and bank decoding.
enum class BoardKind { Ega, Vga };

struct Board {
  BoardKind kind;
  const char* name;  // as the machine settings and the window title name it
  unsigned videoKb;  // video memory on the board
};

constexpr Board EGA_BOARD{BoardKind::Ega, "ega", 256};
constexpr Board VGA_BOARD{BoardKind::Vga, "vga", 256};

}  // namespace pc
