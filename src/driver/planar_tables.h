// Addressing tables of the 16-colour planar modes: four planes, 80 bytes per pixel row in
// each, bit 7 of a byte the leftmost of its eight pixels.
#pragma once

#include <array>
#include <cstdint>

// Entry y = y * 80, the offset of pixel row y in a plane; rows 0..481 (two rows beyond the
// tallest planar mode for the routines that step past the bottom).
constexpr int ROW_OFFSET_ROWS = 482;
constexpr uint16_t PLANE_BYTES_PER_ROW = 80;

constexpr std::array<uint16_t, ROW_OFFSET_ROWS> BuildRowOffset() {
  std::array<uint16_t, ROW_OFFSET_ROWS> table{};
  for (int y = 0; y < ROW_OFFSET_ROWS; ++y) table[y] = uint16_t(y * PLANE_BYTES_PER_ROW);
  return table;
}
inline constexpr std::array<uint16_t, ROW_OFFSET_ROWS> RowOffset = BuildRowOffset();

// Entry x & 7: the bit of pixel x within its byte.
constexpr uint8_t PixelBit[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
// Entry x & 7: the pixels from x to the right end of its byte.
constexpr uint8_t LeftEdgeMask[8] = {0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
// Entry x & 7: the pixels from the left end of the byte through x.
constexpr uint8_t RightEdgeMask[8] = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};

// RowOffset for a row inside the table; beyond it the same product, wrapped to the 64 KiB
// window, so a stray row never reads past the table.
inline uint16_t planarRowOffset(uint16_t y) {
  return y < ROW_OFFSET_ROWS ? RowOffset[y] : uint16_t(y * PLANE_BYTES_PER_ROW);
}
