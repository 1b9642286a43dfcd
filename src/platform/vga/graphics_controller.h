// The graphics controller (3CEh/3CFh): the four latches and the data path between the CPU and
// the planes. Every read of video memory loads the latches; a write combines the CPU byte, the
// set/reset value and the latches by the write mode, the rotate count, the function and the bit
// mask, and the sequencer's map mask then chooses the planes that take the result.
//
// The data path is worked out when a register is written (the registers spread over four
// planes, the selectors), so that an access only looks the mode up and combines.
#pragma once

#include <array>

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

  GraphicsController() : IndexedRegisters(MASKS) {
    for (uint8_t index = 0; index < COUNT; ++index) update(index);
  }

  // Register stores (by the program through the data port, or by the BIOS) keep the data path
  // in step with the registers. The masks are the same on every board, so a store of a known
  // index masks with a constant.
  [[gnu::always_inline]] bool set(uint8_t index, uint8_t value) {
    if (!decodes(index)) return false;
    store(index, value & MASKS[index]);
    update(index);
    return true;
  }
  bool writeData(uint8_t value) { return set(index(), value); }

  unsigned writeMode() const { return (*this)[MODE] & 0x03; }
  bool readModeCompare() const { return (*this)[MODE] & 0x08; }
  bool oddEven() const { return (*this)[MODE] & 0x10; }
  bool graphicsMode() const { return (*this)[MISCELLANEOUS] & 0x01; }
  // Memory map select: 0 = A0000h 128 KiB, 1 = A0000h 64 KiB, 2 = B0000h 32 KiB, 3 = B8000h 32 KiB.
  unsigned memoryMap() const { return ((*this)[MISCELLANEOUS] >> 2) & 0x03; }
  unsigned readMap() const { return (*this)[READ_MAP_SELECT]; }

  uint32_t latches() const { return latches_; }
  // What a read of a cell leaves in the latches, for a loop that loaded them itself.
  void setLatches(uint32_t cell) { latches_ = cell; }
  // Data rotate bits 3-4: 0 replace, 1 AND, 2 OR, 3 exclusive or.
  unsigned function() const { return (*this)[DATA_ROTATE] >> 3 & 3; }

  // A CPU read at a cell address reduced to the memory's size: loads the latches, then answers by the read mode (plane is the
  // plane read mode 0 returns).
  [[gnu::always_inline]] uint8_t read(const VideoMemory& memory, uint32_t address, unsigned plane) {
    return readCell(memory.cellAt(address), plane);
  }
  // The same on a cell's value: loads the latches with it and answers by the read mode.
  [[gnu::always_inline]] uint8_t readCell(uint32_t cell, unsigned plane) {
    latches_ = cell;
    if (!compare_) return uint8_t(latches_ >> (plane & 3) * 8);
    uint32_t differ = (latches_ ^ colorCompare_) & colorDontCare_;
    return uint8_t(~(differ | differ >> 8 | differ >> 16 | differ >> 24));
  }

  // A CPU write at a cell address reduced to the memory's size, to the planes whose bytes are
  // set in planes (Expand of the plane mask). A write that reaches no plane is rare: the
  // common write falls straight through.
  [[gnu::always_inline]] void write(VideoMemory& memory, uint32_t address, uint8_t value, uint32_t planes) {
    if (planes == 0) [[unlikely]]
      return;
    memory.setCellAt(address, mergedCell(memory.cellAt(address), value, planes));
  }
  // The cell a write of value makes of the cell old, at the planes set in planes.
  [[gnu::always_inline]] uint32_t mergedCell(uint32_t old, uint8_t value, uint32_t planes) const {
    return (old & ~planes) | (combine(value) & planes);
  }

  // Takes over another controller's registers, index, latches and data path one field at a
  // time: a video run hands its copy back with this, right after storing single fields of it,
  // which a copy of the whole object would read back in wider pieces than they were stored.
  [[gnu::always_inline]] void assignFields(const GraphicsController& other) {
    for (uint8_t i = 0; i < COUNT; ++i) store(i, other[i]);
    setIndex(other.index());
    latches_ = other.latches_;
    writeMode_ = other.writeMode_, rotate_ = other.rotate_, function_ = other.function_;
    compare_ = other.compare_;
    bitMask_ = other.bitMask_, setReset_ = other.setReset_, enableSetReset_ = other.enableSetReset_;
    setResetEnabled_ = other.setResetEnabled_;
    colorCompare_ = other.colorCompare_, colorDontCare_ = other.colorDontCare_;
  }

  // A byte with its bits spread over the four planes: bit p of planes becomes 0xFF in byte p.
  static constexpr uint32_t Expand(unsigned planes) { return EXPAND[planes & 0x0F]; }

 private:
  static constexpr std::array<uint8_t, COUNT> MASKS{0x0F, 0x0F, 0x0F, 0x1F, 0x03, 0x7B, 0x0F, 0x0F, 0xFF};
  static constexpr std::array<uint32_t, 16> EXPAND = [] {
    std::array<uint32_t, 16> table{};
    for (unsigned bits = 0; bits < 16; ++bits)
      for (unsigned p = 0; p < 4; ++p)
        if (bits & 1u << p) table[bits] |= 0xFFu << p * 8;
    return table;
  }();

  static constexpr uint32_t Broadcast(uint8_t value) { return value * 0x01010101u; }
  // Branch-free: the compiler makes this one rotate instruction.
  uint8_t rotated(uint8_t value) const {
    return uint8_t(value >> rotate_ | value << ((8 - rotate_) & 7));
  }

  // The data path's view of register index, after a store to it. Drawing stores the bit mask,
  // the mode and the function with nearly every pixel.
  [[gnu::always_inline]] void update(uint8_t index) {
    const GraphicsController& r = *this;
    switch (index) {
      case SET_RESET:
      case ENABLE_SET_RESET:
        setReset_ = Expand(r[SET_RESET]);
        enableSetReset_ = Expand(r[ENABLE_SET_RESET]);
        setResetEnabled_ = setReset_ & enableSetReset_;
        break;
      case COLOR_COMPARE: colorCompare_ = Expand(r[COLOR_COMPARE]); break;
      case DATA_ROTATE:
        rotate_ = r[DATA_ROTATE] & 7;
        function_ = r[DATA_ROTATE] >> 3 & 3;
        break;
      case MODE:
        writeMode_ = uint8_t(writeMode());
        compare_ = readModeCompare();
        break;
      case COLOR_DONT_CARE: colorDontCare_ = Expand(r[COLOR_DONT_CARE]); break;
      case BIT_MASK: bitMask_ = Broadcast(r[BIT_MASK]); break;
      default: break;
    }
  }

  // Drawing writes in modes 0 and 2; the copy of mode 1 and the masks of mode 3 are out of
  // line, which keeps every inlined write small.
  [[gnu::always_inline]] uint32_t combine(uint8_t value) const {
    uint32_t data;
    switch (writeMode_) {
      case 0: data = (Broadcast(rotated(value)) & ~enableSetReset_) | setResetEnabled_; break;
      case 2: data = Expand(value); break;
      default: return combineModes1And3(value);
    }
    return applyFunction(data, bitMask_);
  }
  [[gnu::noinline]] uint32_t combineModes1And3(uint8_t value) const {
    if (writeMode_ == 1) return latches_;
    // 3: the rotated CPU byte ANDed with the bit mask masks the set/reset colour
    return applyFunction(setReset_, bitMask_ & Broadcast(rotated(value)));
  }
  [[gnu::always_inline]] uint32_t applyFunction(uint32_t data, uint32_t mask) const {
    switch (function_) {
      case 1: data &= latches_; break;
      case 2: data |= latches_; break;
      case 3: data ^= latches_; break;
      default: break;
    }
    return (data & mask) | (latches_ & ~mask);
  }

  uint32_t latches_ = 0;
  // The registers as the data path uses them.
  uint8_t writeMode_ = 0, rotate_ = 0, function_ = 0;
  bool compare_ = false;
  uint32_t bitMask_ = 0, setReset_ = 0, enableSetReset_ = 0, setResetEnabled_ = 0;
  uint32_t colorCompare_ = 0, colorDontCare_ = 0;
};

}  // namespace pc
