// The graphics controller (3CEh/3CFh): the four latches and the data path between the CPU and
// the planes. Every read of video memory loads the latches; a write combines the CPU byte, the
// set/reset value and the latches by the write mode, the rotate count, the function and the bit
// mask, and the sequencer's map mask then chooses the planes that take the result.
#pragma once

#include "platform/vga/indexed_registers.h"
#include "platform/vga/video_memory.h"

namespace pc {

class GraphicsController : public IndexedRegisters<9> {
 public:
  enum : uint8_t {
    SET_RESET = 0,
    ENABLE_SET_RESET = 1,
    COLOR_COMPARE = 2,
    DATA_ROTATE = 3,
    READ_MAP_SELECT = 4,
    MODE = 5,
    MISCELLANEOUS = 6,
    COLOR_DONT_CARE = 7,
    BIT_MASK = 8,
  };

  GraphicsController() : IndexedRegisters({0x0F, 0x0F, 0x0F, 0x1F, 0x03, 0x7B, 0x0F, 0x0F, 0xFF}) {}

  unsigned writeMode() const { return (*this)[MODE] & 0x03; }
  bool readModeCompare() const { return (*this)[MODE] & 0x08; }
  bool oddEven() const { return (*this)[MODE] & 0x10; }
  bool graphicsMode() const { return (*this)[MISCELLANEOUS] & 0x01; }
  // Memory map select: 0 = A0000h 128 KiB, 1 = A0000h 64 KiB, 2 = B0000h 32 KiB, 3 = B8000h 32 KiB.
  unsigned memoryMap() const { return ((*this)[MISCELLANEOUS] >> 2) & 0x03; }
  unsigned readMap() const { return (*this)[READ_MAP_SELECT]; }

  uint32_t latches() const { return latches_; }

  // A CPU read at cell address: loads the latches, then answers by the read mode (plane is the
  // plane read mode 0 returns).
  uint8_t read(const VideoMemory& memory, uint32_t address, unsigned plane) {
    latches_ = memory.cell(address);
    if (!readModeCompare()) return uint8_t(latches_ >> (plane & 3) * 8);
    uint32_t differ = (latches_ ^ Expand((*this)[COLOR_COMPARE])) & Expand((*this)[COLOR_DONT_CARE]);
    return uint8_t(~(differ | differ >> 8 | differ >> 16 | differ >> 24));
  }

  // A CPU write at cell address to the planes in planeMask (bit p = plane p).
  void write(VideoMemory& memory, uint32_t address, uint8_t value, unsigned planeMask) {
    if (planeMask == 0) return;
    uint32_t result = combine(value);
    uint32_t keep = ~Expand(planeMask);
    memory.setCell(address, (memory.cell(address) & keep) | (result & ~keep));
  }

  // A byte with its bits spread over the four planes: bit p of planes becomes 0xFF in byte p.
  static constexpr uint32_t Expand(unsigned planes) { return EXPAND[planes & 0x0F]; }

 private:
  static constexpr std::array<uint32_t, 16> EXPAND = [] {
    std::array<uint32_t, 16> table{};
    for (unsigned bits = 0; bits < 16; ++bits)
      for (unsigned p = 0; p < 4; ++p)
        if (bits & 1u << p) table[bits] |= 0xFFu << p * 8;
    return table;
  }();

  uint32_t combine(uint8_t value) const;

  uint32_t latches_ = 0;
};

}  // namespace pc
