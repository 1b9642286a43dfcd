// A video run: a stretch of one drawing routine's accesses to the adapter, part of the machine
// boundary (platform/machine.h includes it). Its reads, writes and port outputs mean exactly
// what the plain calls mean, and each is a safe point that tests the attention word; but the
// run holds the adapter's decoded state (window, planes, bank, data path, latches) in locals,
// which the compiler keeps in registers across the accesses of a drawing loop.
//
// - When the attention word is set, the run hands its state back to the adapter, makes the
//   plain call (so the host and an interrupt handler see, and may change, the real adapter),
//   and takes the state again.
// - A word output to a graphics controller register of the data path (set/reset, compare,
//   function, mode, don't care, bit mask) is stored in the run's copy and reaches the adapter,
//   with the latches, at the next hand-back or at the run's end: nothing can see it in
//   between, as everything that could runs behind a safe point. Every other port access hands
//   back around a plain call, which is how a bank change of the 256-colour family goes.
// - Counting operations for the pace keeps the attention word set, so every call of a run then
//   goes the plain way and counts as a plain call.
// - A routine makes no plain machine call while its run is open; plainly(f) hands back around
//   code that does (a bank select, the cursor).
#pragma once

#include <atomic>
#include <cstdint>

namespace pc {

class VideoRun {
 public:
  [[gnu::always_inline]] VideoRun()
      : machine_(activeMachine()), graphics_(machine_.vga_ ? machine_.vga_->graphics_ : GraphicsController()) {
    take(false);
  }
  [[gnu::always_inline]] ~VideoRun() {
    if (held_) handBack();
  }
  VideoRun(const VideoRun&) = delete;
  VideoRun& operator=(const VideoRun&) = delete;

  [[gnu::always_inline]] uint8_t readByte(uint16_t segment, uint16_t offset) {
    if (due()) [[unlikely]] {
      handBack();
      const uint8_t value = PlainRead(segment, offset);
      take(true);
      return value;
    }
    return read(Linear(segment, offset));
  }
  [[gnu::always_inline]] void writeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    if (due()) [[unlikely]] {
      handBack();
      PlainWrite(segment, offset, value);
      return take(true);
    }
    write(Linear(segment, offset), value);
  }
  // One safe point, the low byte first, as videoWriteWord.
  [[gnu::always_inline]] void writeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    if (due()) [[unlikely]] {
      handBack();
      PlainWriteWord(segment, offset, value);
      return take(true);
    }
    write(Linear(segment, offset), uint8_t(value));
    write(Linear(segment, offset) + 1, uint8_t(value >> 8));
  }
  // A read of the byte and a write of change(what was read) back to it: two calls, each a safe
  // point. Once the attention word is set the rest goes the plain way, so that the fast path
  // runs straight through and the latches stay in registers from the read to the write.
  template <typename Change>
  [[gnu::always_inline]] void modifyByte(uint16_t segment, uint16_t offset, Change change) {
    if (due()) [[unlikely]] {
      handBack();
      const uint8_t value = PlainRead(segment, offset);
      PlainWrite(segment, offset, change(value));
      return take(true);
    }
    if (!sameBanks_) [[unlikely]] {
      const uint8_t value = read(Linear(segment, offset));
      if (due()) [[unlikely]] {
        handBack();
        PlainWrite(segment, offset, change(value));
        return take(true);
      }
      return write(Linear(segment, offset), change(value));
    }
    // One bank for reads and writes: the write reaches the cell the read loaded, unchanged in
    // between, so the window test, the cell and the lane are worked out once.
    uint32_t at = Linear(segment, offset) - windowStart_;
    if (at >= windowSize_) [[unlikely]] {
      if (due()) [[unlikely]] {
        handBack();
        PlainWrite(segment, offset, change(OPEN_BUS));
        return take(true);
      }
      return;
    }
    at += readBank_;
    const uint32_t cell = (at >> cellShift_) & cellMask_;
    const uint32_t lane = at & laneMask_;
    const uint32_t old = cells_[cell];
    const uint8_t value = graphics_.readCell(old, readPlane_ | lane);
    if (due()) [[unlikely]] {
      handBack();
      PlainWrite(segment, offset, change(value));
      return take(true);
    }
    wrote_ = true;
    const uint32_t planes = writePlanes_ & lanePlanes_ << lane * 8;
    if (planes == 0) [[unlikely]]
      return;
    cells_[cell] = graphics_.mergedCell(old, change(value), planes);
    stamps_[cell >> ChangeMap::CHUNK_SHIFT] = stamp_;
  }
  // A bit mask output, then modifyByte with a fixed value: the planar pixel.
  [[gnu::always_inline]] void writeMasked(uint16_t segment, uint16_t offset, uint8_t mask, uint8_t value) {
    if (!direct_ || due()) [[unlikely]] {
      handBack();
      PlainOutWord(0x3CE, uint16_t(mask << 8 | GraphicsController::BIT_MASK));
      PlainRead(segment, offset);
      PlainWrite(segment, offset, value);
      return take(true);
    }
    setDataPath(GraphicsController::BIT_MASK, mask);
    modifyByte(segment, offset, [value](uint8_t) { return value; });
  }

  // As outw: an index in the low byte, its value in the high byte.
  [[gnu::always_inline]] void outWord(uint16_t port, uint16_t value) {
    const uint8_t index = uint8_t(value);
    if (port == 0x3CE && direct_ && DataPathRegister(index) && !due()) return setDataPath(index, uint8_t(value >> 8));
    handBack();
    PlainOutWord(port, value);
    take(true);
  }
  void out(uint16_t port, uint8_t value) {
    plainly([&] { outb(port, value); });
  }
  uint8_t in(uint16_t port) {
    uint8_t value = 0;
    plainly([&] { value = inb(port); });
    return value;
  }

  // Runs code that makes plain machine calls, with the state handed back around it.
  template <typename Code>
  [[gnu::always_inline]] void plainly(Code code) {
    handBack();
    code();
    take(true);
  }

 private:
  // The graphics controller registers that only steer the data path: writeIndexed stores them
  // without working the decode state out again (read map select and miscellaneous do).
  static constexpr bool DataPathRegister(uint8_t index) {
    return index < GraphicsController::COUNT && index != GraphicsController::READ_MAP_SELECT &&
           index != GraphicsController::MISCELLANEOUS;
  }

  [[gnu::noinline]] static uint8_t PlainRead(uint16_t segment, uint16_t offset);
  [[gnu::noinline]] static void PlainWrite(uint16_t segment, uint16_t offset, uint8_t value);
  [[gnu::noinline]] static void PlainWriteWord(uint16_t segment, uint16_t offset, uint16_t value);
  [[gnu::noinline]] static void PlainOutWord(uint16_t port, uint16_t value);

  template <unsigned FUNCTION, typename Attention>
  friend class MaskedPixels;
  template <typename Change, typename Attention>
  friend class PackedPixels;

  // For a pixel path: the cell offset 0 of the segment reaches, times four for the byte of
  // chain-4 (cellShift 2), when one bank serves reads and writes and all 64 KiB of the segment
  // lie inside the window and the memory, from the start of a change-map chunk; else -1.
  [[gnu::always_inline]] int64_t segmentStart(uint16_t segment) const {
    const uint64_t linear = Linear(segment, 0);
    const uint64_t start = linear - windowStart_ + readBank_;
    const bool inside = sameBanks_ && linear >= windowStart_ && linear - windowStart_ + 0xFFFF < windowSize_ &&
                        (start + 0xFFFF) >> cellShift_ <= cellMask_ &&
                        start % (uint64_t(1) << (ChangeMap::CHUNK_SHIFT + cellShift_)) == 0;
    return inside ? int64_t(start) : -1;
  }

  // A data path register, in the run's copy, which reaches the adapter at hand-back.
  [[gnu::always_inline]] void setDataPath(uint8_t index, uint8_t value) {
    graphics_.setIndex(index);
    graphics_.set(index, value);
  }

  [[gnu::always_inline]] bool due() const { return machine_.cpu_.attention() != 0; }

  // The same steps as Vga::readVideo and Vga::writeVideo, on the run's copies. The lane tables
  // of the decode state are held as a pattern shifted by the lane, so that the run has no array
  // indexed at run time and the compiler keeps all of it in registers.
  [[gnu::always_inline]] uint8_t read(uint32_t linear) {
    uint32_t offset = linear - windowStart_;
    if (offset >= windowSize_) [[unlikely]]
      return OPEN_BUS;
    offset += readBank_;
    return graphics_.readCell(cells_[(offset >> cellShift_) & cellMask_], readPlane_ | (offset & laneMask_));
  }
  [[gnu::always_inline]] void write(uint32_t linear, uint8_t value) {
    uint32_t offset = linear - windowStart_;
    if (offset >= windowSize_) [[unlikely]]
      return;
    offset += writeBank_;
    wrote_ = true;
    const uint32_t planes = writePlanes_ & lanePlanes_ << (offset & laneMask_) * 8;
    if (planes == 0) [[unlikely]]
      return;
    const uint32_t cell = (offset >> cellShift_) & cellMask_;
    cells_[cell] = graphics_.mergedCell(cells_[cell], value, planes);
    stamps_[cell >> ChangeMap::CHUNK_SHIFT] = stamp_;
  }

  // takeGraphics false: the constructor has copied the data path already.
  [[gnu::always_inline]] void take(bool takeGraphics) {
    machine_.touched_ = true;
    held_ = true;
    wrote_ = false;
    direct_ = machine_.direct_ != nullptr;
    if (Vga* vga = machine_.vga_) {
      const Vga::Decode& decode = vga->decode_;
      windowStart_ = decode.windowStart;
      windowSize_ = decode.windowSize;
      readBank_ = decode.readBank;
      writeBank_ = decode.writeBank;
      sameBanks_ = readBank_ == writeBank_;
      cellShift_ = decode.cellShift;
      cellMask_ = decode.cellMask;
      laneMask_ = decode.laneMask;
      lanePlanes_ = decode.lanePlanes;
      writePlanes_ = decode.planes;
      readPlane_ = decode.readPlane[0];
      if (takeGraphics) graphics_ = vga->graphics_;
      cells_ = vga->memory_.cells_.data();
      stamps_ = vga->memory_.changes_.stamps_.data();
      stamp_ = vga->memory_.changes_.now_;
    } else {
      // No adapter: every access falls outside the window, as the plain calls answer.
      windowSize_ = 0;
    }
  }
  [[gnu::always_inline]] void handBack() {
    held_ = false;
    if (Vga* vga = machine_.vga_) {
      vga->graphics_.assignFields(graphics_);
      if (wrote_) vga->noteChange();
    }
  }

  Machine& machine_;
  uint32_t windowStart_ = 0, windowSize_ = 0, readBank_ = 0, writeBank_ = 0;
  uint32_t cellShift_ = 0, cellMask_ = 0, laneMask_ = 0;
  uint32_t lanePlanes_ = 0, writePlanes_ = 0, readPlane_ = 0;
  bool sameBanks_ = true;
  GraphicsController graphics_;
  uint32_t* cells_ = nullptr;
  uint64_t* stamps_ = nullptr;
  uint64_t stamp_ = 0;
  bool held_ = false;
  bool wrote_ = false;
  bool direct_ = false;
};

}  // namespace pc

using VideoRun = pc::VideoRun;

#include "platform/masked_pixels.h"
#include "platform/packed_pixels.h"
