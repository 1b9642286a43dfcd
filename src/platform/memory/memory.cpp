/*
 * Stores the machine's memory as one flat array, with program writes filtered and hardware stores
 * unfiltered; wider accesses are built from bytes, low byte first, so each byte wraps at SIZE
 * separately.
 */
#include "platform/memory/memory.h"

namespace pc {

namespace {
constexpr uint32_t VIDEO_WINDOWS_START = 0xA0000;
}

Memory::Memory() : bytes_(SIZE, 0) {}

void Memory::writeByte(uint32_t linear, uint8_t value) {
  // Wrapping comes first, so the limit is tested on the address really written.
  linear %= SIZE;
  if (linear >= VIDEO_WINDOWS_START) return;
  bytes_[linear] = value;
}

void Memory::writeWord(uint32_t linear, uint16_t value) {
  writeByte(linear, uint8_t(value));
  writeByte(linear + 1, uint8_t(value >> 8));
}

void Memory::storeWord(uint32_t linear, uint16_t value) {
  storeByte(linear, uint8_t(value));
  storeByte(linear + 1, uint8_t(value >> 8));
}

void Memory::storeDword(uint32_t linear, uint32_t value) {
  storeWord(linear, uint16_t(value));
  storeWord(linear + 2, uint16_t(value >> 16));
}

void Memory::storeBytes(uint32_t linear, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) storeByte(linear++, b);
}

void Memory::setVector(uint8_t number, uint16_t segment, uint16_t offset) {
  // Vector 33h, for example, has its offset at CCh and segment at CEh.
  storeWord(uint32_t{number} * 4, offset);
  storeWord(uint32_t{number} * 4 + 2, segment);
}

}  // namespace pc
