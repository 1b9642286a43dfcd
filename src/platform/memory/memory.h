// The real-mode address space: 1 MiB plus the bytes a segment:offset can reach above it. Low
// memory holds the interrupt vectors and the BIOS data area; C000h and F000h hold ROM images,
// which the program cannot write. The video windows (A000h-BFFFh) are routed to the adapter,
// not kept here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pc {

// Linear address of segment:offset, as a real-mode CPU forms it (no wrap at 1 MiB).
constexpr uint32_t Linear(uint16_t segment, uint16_t offset) {
  return (uint32_t{segment} << 4) + offset;
}

// BIOS data area addresses the devices keep up to date.
constexpr uint32_t BDA_VIDEO_MODE = 0x449;
constexpr uint32_t BDA_CRTC_PORT = 0x463;
constexpr uint32_t BDA_CHARACTER_HEIGHT = 0x485;
constexpr uint32_t BDA_SHIFT_FLAGS = 0x417;
constexpr uint32_t BDA_TICK_COUNT = 0x46C;
constexpr uint32_t BDA_MIDNIGHT_FLAG = 0x470;

constexpr uint32_t ROM_START = 0xC0000;

class Memory {
 public:
  // The highest address segment:offset reaches (FFFF:FFFF) plus a 64 KiB margin, so that a
  // resolved far pointer can always be read 64 KiB on without leaving the array.
  static constexpr uint32_t SIZE = 0x10FFF0 + 0x10000;

  Memory();

  uint8_t readByte(uint32_t linear) const { return bytes_[linear % SIZE]; }
  uint16_t readWord(uint32_t linear) const {
    return uint16_t(readByte(linear) | readByte(linear + 1) << 8);
  }
  uint32_t readDword(uint32_t linear) const {
    return readWord(linear) | uint32_t{readWord(linear + 2)} << 16;
  }
  // Writes by the program: ignored inside the ROMs and the video windows.
  void writeByte(uint32_t linear, uint8_t value);
  void writeWord(uint32_t linear, uint16_t value);
  // Writes by the simulated hardware and BIOS, which may fill ROM.
  void storeByte(uint32_t linear, uint8_t value) { bytes_[linear % SIZE] = value; }
  void storeWord(uint32_t linear, uint16_t value);
  void storeDword(uint32_t linear, uint32_t value);
  void storeBytes(uint32_t linear, std::span<const uint8_t> bytes);

  const uint8_t* at(uint32_t linear) const { return &bytes_[linear % SIZE]; }

  // Interrupt vector n as segment:offset.
  void setVector(uint8_t number, uint16_t segment, uint16_t offset);
  uint32_t vector(uint8_t number) const { return readDword(uint32_t{number} * 4); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace pc
