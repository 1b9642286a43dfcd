// The board's video memory: one array of 32-bit cells, each cell one byte address of the four
// bit planes (byte p of a cell is plane p). Planar modes see a cell per address; the packed
// 256-colour modes see the same bytes in a row, pixel n being byte n (plane n & 3, cell n / 4).
// Every address is reduced to the board's size, so no access can leave the array. Every write
// marks its cell in the change map.
//
// The cells are stored as 32-bit words, not bytes: a cell store then cannot alias the
// adapter's pointers and decoded state, which the compiler keeps in registers across the
// accesses of a drawing loop.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/vga/change_map.h"

namespace pc {

class VideoRun;

class VideoMemory {
 public:
  // kb must be a power of two of at least 64.
  explicit VideoMemory(unsigned kb);

  uint32_t sizeBytes() const { return uint32_t(cells_.size() * 4); }
  uint32_t cellCount() const { return cellMask_ + 1; }

  uint32_t cell(uint32_t address) const { return cellAt(address & cellMask_); }
  void setCell(uint32_t address, uint32_t value) { setCellAt(address & cellMask_, value); }
  // The same for a cell address already reduced to the memory's size (below cellCount()), as
  // the adapter's decode state gives them.
  uint32_t cellAt(uint32_t cell) const { return cells_[cell]; }
  void setCellAt(uint32_t cell, uint32_t value) {
    cells_[cell] = value;
    changes_.markCell(cell);
  }
  uint32_t cellMask() const { return cellMask_; }
  uint8_t byte(uint32_t linear) const { return rawBytes()[linear & byteMask_]; }
  void setByte(uint32_t linear, uint8_t value) {
    rawBytes()[linear & byteMask_] = value;
    changes_.markCell((linear & byteMask_) >> 2);
  }
  uint8_t planeByte(unsigned plane, uint32_t address) const {
    return rawBytes()[(address & cellMask_) * 4 + (plane & 3)];
  }

  void clear() {
    std::fill(cells_.begin(), cells_.end(), uint32_t{0});
    changes_.markAll();
  }

  // The raw bytes, for the presenter and for tests. Taking them for writing counts as a change
  // of all of them: take them again for each change that a picture should show.
  std::span<const uint8_t> bytes() const { return {rawBytes(), sizeBytes()}; }
  std::span<uint8_t> bytes() {
    changes_.markAll();
    return {rawBytes(), sizeBytes()};
  }

  const ChangeMap& changes() const { return changes_; }
  ChangeMap& changes() { return changes_; }

 private:
  // A run writes the cells and stamps their chunks itself.
  friend class VideoRun;

  // Byte p of a cell is plane p in memory order, which is what the packed modes and the
  // presenter read through the bytes.
  const uint8_t* rawBytes() const { return reinterpret_cast<const uint8_t*>(cells_.data()); }
  uint8_t* rawBytes() { return reinterpret_cast<uint8_t*>(cells_.data()); }

  std::vector<uint32_t> cells_;
  uint32_t byteMask_;
  uint32_t cellMask_;
  ChangeMap changes_;
};

}  // namespace pc
