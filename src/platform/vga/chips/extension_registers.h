// A chip's extension registers as one list: each entry says where the register lives (its
// block and index), which bits a write changes, how a read answers, which of the chip's locks
// gates it and what a mode set leaves in it. One mechanism (ExtensionRegisterFile) reads and
// writes every listed register the same way; only what no list can say (a key sequence, an
// enable port) stays in the chip's own code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/vga/chip.h"

namespace pc {

// What decides whether a listed register answers. The chip says whether a gate is open.
enum class Gate : uint8_t {
  Open,           // always decoded
  Unlocked,       // decoded only while the chip's lock is open; shut, it is no register of
                  // the chip's (reads and writes go to the standard block)
  WriteUnlocked,  // always reads back; while the lock is shut a write is taken and ignored
  FirstSet,       // two register sets share the index (the Trident's old and new mode):
  SecondSet,      // decoded while the chip has selected this set
};

// A mode set leaves the register as it is.
constexpr int16_t KEPT_AT_MODE_SET = -1;

struct ExtensionRegister {
  RegisterBlock block;
  uint8_t index;
  Gate gate = Gate::Open;
  uint8_t writable = 0xFF;   // the bits a write stores; the others keep their value
  uint8_t readMask = 0xFF;   // the stored bits a read returns
  uint8_t readFixed = 0;     // bits a read returns set whatever was written (a revision)
  uint8_t atPowerOn = 0;
  int16_t atModeSet = KEPT_AT_MODE_SET;
};

// The values of the registers of one list, in the list's order: entry n of the list is slot n.
class ExtensionRegisterFile {
 public:
  static constexpr std::size_t CAPACITY = 8;

  explicit ExtensionRegisterFile(std::span<const ExtensionRegister> list);

  std::span<const ExtensionRegister> list() const { return list_; }
  uint8_t value(std::size_t slot) const { return values_[slot]; }

  // nullopt / false: no listed register of the block and index is open. isOpen answers for
  // every gate but Open.
  template <typename IsOpen>
  std::optional<uint8_t> read(RegisterBlock block, uint8_t index, IsOpen isOpen) const {
    const std::optional<std::size_t> slot = find(block, index, isOpen);
    if (!slot) return std::nullopt;
    const ExtensionRegister& r = list_[*slot];
    return uint8_t((values_[*slot] & r.readMask) | r.readFixed);
  }
  template <typename IsOpen>
  bool write(RegisterBlock block, uint8_t index, uint8_t value, IsOpen isOpen) {
    const std::optional<std::size_t> slot = find(block, index, isOpen);
    if (!slot) return false;
    const ExtensionRegister& r = list_[*slot];
    if (r.gate == Gate::WriteUnlocked && !isOpen(r.gate)) return true;
    values_[*slot] = uint8_t((values_[*slot] & ~r.writable) | (value & r.writable));
    return true;
  }

  // Every register the list resets at a mode set takes its value.
  void modeSet();

 private:
  template <typename IsOpen>
  std::optional<std::size_t> find(RegisterBlock block, uint8_t index, IsOpen isOpen) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const ExtensionRegister& r = list_[i];
      if (r.block != block || r.index != index) continue;
      const bool hides = r.gate != Gate::Open && r.gate != Gate::WriteUnlocked;
      if (hides && !isOpen(r.gate)) continue;
      return i;
    }
    return std::nullopt;
  }

  std::span<const ExtensionRegister> list_;
  std::array<uint8_t, CAPACITY> values_{};
};

}  // namespace pc
