// The display boards the simulated PC can carry: what kind of adapter, its name, how much
// video memory sits on it and, for a super-VGA board, its chip. Each board is a record with
// the memory sizes it came with; choosing a board walks the list of records (boards.h).
#pragma once

#include <array>
#include <memory>

namespace pc {

class Chip;

// A super-VGA board is a VGA with a chip (chip.h) that supplies its extension registers, ROM
// signature, BIOS modes and bank decoding.
enum class BoardKind { Ega, Vga };

struct Board {
  BoardKind kind;
  const char* name;  // as the machine settings and the window title name it
  unsigned videoKb;  // video memory on the board
  std::unique_ptr<Chip> (*makeChip)() = nullptr;  // none on a plain EGA or VGA
};

// A board as the settings offer it: with its default memory, and every size it came with
// (smallest first, 0 after the last).
struct BoardRecord {
  Board board;
  std::array<unsigned, 4> memoryKb;
};

constexpr Board EGA_BOARD{BoardKind::Ega, "ega", 256};
constexpr Board VGA_BOARD{BoardKind::Vga, "vga", 256};

// One object each in the whole program: the board list (boards.h), itself inline, points at them.
inline constexpr BoardRecord EGA_RECORD{EGA_BOARD, {64, 128, 256}};
inline constexpr BoardRecord VGA_RECORD{VGA_BOARD, {256}};

}  // namespace pc
