// An index port and the data registers it selects, as the sequencer, graphics controller and
// CRT controller have them. Each register keeps only the bits the hardware implements; an
// index past the block's registers is not decoded (writes ignored, reads not answered).
//
// The index and the registers are held in 32-bit words although they are bytes: a byte store
// may alias any object, so the compiler would reload every pointer and decoded field after
// each register write of a drawing loop; a word store aliases only words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pc {

template <std::size_t N>
class IndexedRegisters {
 public:
  static constexpr std::size_t COUNT = N;

  explicit constexpr IndexedRegisters(const std::array<uint8_t, N>& masks) : masks_(masks) {}

  uint8_t index() const { return uint8_t(index_); }
  void setIndex(uint8_t index) { index_ = index; }

  bool decodes(uint8_t index) const { return index < N; }
  std::optional<uint8_t> readData() const {
    if (!decodes(index_)) return std::nullopt;
    return uint8_t(regs_[index_]);
  }
  // False when the index is not one of the block's registers.
  bool writeData(uint8_t value) { return set(index_, value); }

  uint8_t operator[](std::size_t index) const { return uint8_t(regs_[index]); }
  bool set(uint8_t index, uint8_t value) {
    if (!decodes(index)) return false;
    regs_[index] = value & masks_[index];
    return true;
  }

 protected:
  // A store of a value already reduced to the register's bits.
  void store(uint8_t index, uint8_t value) { regs_[index] = value; }

 private:
  std::array<uint8_t, N> masks_;
  std::array<uint32_t, N> regs_{};
  uint32_t index_ = 0;
};

}  // namespace pc
