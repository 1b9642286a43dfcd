/*
 * Sizes the memory from its KiB count: 256 gives 65536 cells, byte mask 0x3FFFF and cell mask
 * 0xFFFF, masks that work only for powers of two.
 */
#include "platform/vga/video_memory.h"

#include <stdexcept>

namespace pc {

namespace {
uint32_t Bytes(unsigned kb) {
  if (kb < 64 || kb > 16384 || (kb & (kb - 1)) != 0)
    throw std::invalid_argument("video memory must be a power of two from 64 KiB");
  return uint32_t(kb) * 1024;
}
}  // namespace

VideoMemory::VideoMemory(unsigned kb)
    : cells_(Bytes(kb) / 4, 0), byteMask_(Bytes(kb) - 1), cellMask_(Bytes(kb) / 4 - 1), changes_(Bytes(kb) / 4) {}

}  // namespace pc
