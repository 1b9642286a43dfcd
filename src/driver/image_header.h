// The header at the start of a 16-colour image block; the four planes follow it, plane 3
// first, each rows x bytesPerRow bytes, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct ImageHeader16 {
  // Where the pixel data starts: its offset from the start of the block (always
  // IMAGE_HEADER16_SIZE), as a host pointer does not fit the field's 4 bytes.
  uint32_t data;
  uint16_t rows;          // y2 - y1 + 1
  uint16_t bytesPerRow;   // from the byte holding x1 to the byte holding x2
  uint16_t screenOffset;  // offset of the top-left byte in a plane
};

static_assert(offsetof(ImageHeader16, rows) == 4);
static_assert(offsetof(ImageHeader16, bytesPerRow) == 6);
static_assert(offsetof(ImageHeader16, screenOffset) == 8);

// The header's bytes in the block (the struct itself is padded to 12).
constexpr uint32_t IMAGE_HEADER16_SIZE = 10;

inline ImageHeader16 readImageHeader16(const uint8_t* block) {
  ImageHeader16 header;
  std::memcpy(&header, block, IMAGE_HEADER16_SIZE);
  return header;
}

inline void writeImageHeader16(uint8_t* block, const ImageHeader16& header) {
  std::memcpy(block, &header, IMAGE_HEADER16_SIZE);
}

// The header at the start of a 256-colour image block; one byte per pixel follows it, rows top
// to bottom.
struct ImageHeader256 {
  uint32_t data;          // offset of the pixel data from the block's start (IMAGE_HEADER256_SIZE)
  uint16_t rows;          // y2 - y1 + 1
  uint16_t bytesPerRow;   // x2 - x1 + 1
  uint16_t screenOffset;  // offset of the top-left pixel in the 64 KiB window
  uint16_t bankWord;      // high byte: the bank of the top-left pixel; low byte: offset low byte
};

static_assert(offsetof(ImageHeader256, screenOffset) == 8);
static_assert(offsetof(ImageHeader256, bankWord) == 10);

constexpr uint32_t IMAGE_HEADER256_SIZE = 12;
static_assert(sizeof(ImageHeader256) == IMAGE_HEADER256_SIZE);

inline ImageHeader256 readImageHeader256(const uint8_t* block) {
  ImageHeader256 header;
  std::memcpy(&header, block, IMAGE_HEADER256_SIZE);
  return header;
}

inline void writeImageHeader256(uint8_t* block, const ImageHeader256& header) {
  std::memcpy(block, &header, IMAGE_HEADER256_SIZE);
}
