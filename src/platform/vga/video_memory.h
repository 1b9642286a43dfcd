// The board's video memory: one array of 32-bit cells, each cell one byte address of the four
// bit planes (byte p of a cell is plane p). Planar modes see a cell per address; the packed
// 256-colour modes see the same bytes in a row, pixel n being byte n (plane n & 3, cell n / 4).
// Every address is reduced to the board's size, so no access can leave the array. Every write
// marks its cell in the change map.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/vga/change_map.h"

namespace pc {

class VideoMemory {
 public:
  // kb must be a power of two of at least 64.
  explicit VideoMemory(unsigned kb);

  uint32_t sizeBytes() const { return uint32_t(bytes_.size()); }
  uint32_t cellCount() const { return cellMask_ + 1; }

  uint32_t cell(uint32_t address) const {
    uint32_t value;
    std::memcpy(&value, &bytes_[(address & cellMask_) * 4], 4);
    return value;
  }
  void setCell(uint32_t address, uint32_t value) {
    std::memcpy(&bytes_[(address & cellMask_) * 4], &value, 4);
    changes_.markCell(address & cellMask_);
  }
  uint8_t byte(uint32_t linear) const { return bytes_[linear & byteMask_]; }
  void setByte(uint32_t linear, uint8_t value) {
    bytes_[linear & byteMask_] = value;
    changes_.markCell((linear & byteMask_) >> 2);
  }
  uint8_t planeByte(unsigned plane, uint32_t address) const {
    return bytes_[(address & cellMask_) * 4 + (plane & 3)];
  }

  void clear() {
    std::fill(bytes_.begin(), bytes_.end(), uint8_t{0});
    changes_.markAll();
  }

  // The raw bytes, for the presenter and for tests. Taking them for writing counts as a change
  // of all of them: take them again for each change that a picture should show.
  std::span<const uint8_t> bytes() const { return bytes_; }
  std::span<uint8_t> bytes() {
    changes_.markAll();
    return bytes_;
  }

  const ChangeMap& changes() const { return changes_; }
  ChangeMap& changes() { return changes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t byteMask_;
  uint32_t cellMask_;
  ChangeMap changes_;
};

}  // namespace pc
