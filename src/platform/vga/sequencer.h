// The sequencer (3C4h/3C5h): reset, clocking mode, map mask, character map select, memory mode.
// The EGA's has no screen-off or shift-4 bits in the clocking mode, four character map bits and
// no chain-4 bit; its memory mode bit 0 marks a text mode.
#pragma once

#include "platform/vga/board.h"
#include "platform/vga/indexed_registers.h"

namespace pc {

class Sequencer : public IndexedRegisters<5> {
 public:
  enum : uint8_t { RESET = 0, CLOCKING_MODE = 1, MAP_MASK = 2, CHARACTER_MAP = 3, MEMORY_MODE = 4 };

  explicit Sequencer(BoardKind kind)
      : IndexedRegisters(kind == BoardKind::Ega ? std::array<uint8_t, 5>{0x03, 0x0F, 0x0F, 0x0F, 0x07}
                                                : std::array<uint8_t, 5>{0x03, 0x3D, 0x0F, 0x3F, 0x0E}) {}

  uint8_t mapMask() const { return (*this)[MAP_MASK]; }
  bool eightDotCharacters() const { return (*this)[CLOCKING_MODE] & 0x01; }
  bool halfDotClock() const { return (*this)[CLOCKING_MODE] & 0x08; }
  bool screenOff() const { return (*this)[CLOCKING_MODE] & 0x20; }
  bool chain4() const { return (*this)[MEMORY_MODE] & 0x08; }
  // Odd/even addressing: even addresses reach planes 0 and 2, odd ones planes 1 and 3.
  bool oddEven() const { return !((*this)[MEMORY_MODE] & 0x04); }
};

}  // namespace pc
