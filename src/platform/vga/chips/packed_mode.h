// The register values of a chip's packed 256-colour BIOS modes: chain-4 addressing through the
// 64 KiB window at A000h, one byte per pixel, the row length in the offset register (doubleword
// counting, so bytes per row / 8), and the vertical timing of 350, 400, 480, 600 or 768 lines.
// The width a chip mode shows does not follow from the standard horizontal registers (the
// chips double their dot clock), so the chip reports it through its geometry.
#pragma once

#include <cstdint>

#include "platform/vga/mode_tables.h"

namespace pc {

namespace packed_mode_detail {

struct VerticalTiming {
  uint8_t total, overflow, retraceStart, retraceEnd, displayEnd, blankStart, blankEnd;
  uint8_t miscOutput;  // sync polarities for the line count
  uint8_t scanLineCode;
};

constexpr VerticalTiming TimingFor(uint16_t lines) {
  switch (lines) {
    case 350: return {0xBF, 0x1F, 0x83, 0x85, 0x5D, 0x63, 0xBA, 0xA3, 1};
    case 400: return {0xBF, 0x1F, 0x9C, 0x8E, 0x8F, 0x96, 0xB9, 0x63, 2};
    case 480: return {0x0B, 0x3E, 0xEA, 0x8C, 0xDF, 0xE7, 0x04, 0xE3, 3};
    case 600: return {0x72, 0xF0, 0x58, 0x8C, 0x57, 0x58, 0x71, 0xE3, 3};
    default: return {0x26, 0xFD, 0x01, 0x88, 0xFF, 0x00, 0x24, 0xE3, 3};  // 768
  }
}

// The board sizes the mode's bytes fit in.
constexpr unsigned MemoryFor(uint32_t bytes) {
  return bytes <= 256u * 1024 ? 256 : bytes <= 512u * 1024 ? 512 : 1024;
}

}  // namespace packed_mode_detail

constexpr ModeParameters PackedMode(uint8_t number, uint16_t width, uint16_t lines) {
  using namespace packed_mode_detail;
  const VerticalTiming v = TimingFor(lines);
  const uint8_t characters = uint8_t(width / 8);
  return ModeParameters{
      number, ModeKind::Packed, characters, uint8_t(lines / 8), 8,
      0xFFFF,  // more than a 64 KiB window: one page
      1, MemoryFor(uint32_t(width) * lines), 256, v.scanLineCode, v.miscOutput,
      {0x01, 0x0F, 0x00, 0x0E},
      {uint8_t(characters + 0x0F), uint8_t(characters - 1), characters, 0x82,
       uint8_t(characters + 0x04), 0x80, v.total, v.overflow, 0x00, 0x40, 0x00, 0x00, 0x00,
       0x00, 0x00, 0x00, v.retraceStart, v.retraceEnd, v.displayEnd, uint8_t(width / 8),
       0x40, v.blankStart, v.blankEnd, 0xA3, 0xFF},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
       0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00}};
}

}  // namespace pc
