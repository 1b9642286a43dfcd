// A rendered picture as a palette PNG through libpng: 8 bits a pixel for 256 colours, 4 for 16.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "julia_render/picture_colors.h"

struct IndexedPicture {
  int32_t width, height;
  const std::vector<uint8_t>* indices;  // row by row, each below colors.size()
  std::vector<Rgb8> colors;             // 16 or 256
  double aspect;                        // pixel height over width, kept in the pHYs chunk
  std::string description;              // kept as the Description text
};

// Writes the whole PNG stream to `file`; false when libpng or the file gave up.
bool WriteIndexedPng(std::FILE* file, const IndexedPicture& picture);
