#include "julia_render/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace {

// Pixels per unit in pHYs: the ratio alone, with the unit left unknown.
constexpr double ASPECT_UNITS = 1000.0;

// The chunks and rows; libpng's errors return through its jump buffer in the caller.
void WriteChunksAndRows(png_structp png, png_infop info, const IndexedPicture& picture,
                        const std::vector<png_color>& palette, std::vector<png_byte>& row) {
  const bool packed = picture.colors.size() <= 16;
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), packed ? 4 : 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), int(palette.size()));
  if (picture.aspect != 1.0) {
    // A pixel `aspect` times as tall as wide has that many fewer pixels per unit down.
    png_set_pHYs(png, info, png_uint_32(std::lround(picture.aspect * ASPECT_UNITS)), png_uint_32(ASPECT_UNITS),
                 PNG_RESOLUTION_UNKNOWN);
  }
  png_text text[2] = {};
  text[0].compression = text[1].compression = PNG_TEXT_COMPRESSION_NONE;
  text[0].key = const_cast<char*>("Software");
  text[0].text = const_cast<char*>("quorvane-julia");
  text[1].key = const_cast<char*>("Description");
  text[1].text = const_cast<char*>(picture.description.c_str());
  png_set_text(png, info, text, 2);
  png_write_info(png, info);
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* line = picture.indices->data() + size_t(y) * size_t(picture.width);
    if (packed) {
      // Two pixels a byte, the left one in the high nibble.
      std::fill(row.begin(), row.end(), png_byte(0));
      for (int32_t x = 0; x < picture.width; ++x) row[size_t(x / 2)] |= png_byte(line[x] << (x % 2 ? 0 : 4));
      png_write_row(png, row.data());
    } else {
      png_write_row(png, line);
    }
  }
  png_write_end(png, nullptr);
}

// Nothing with a destructor lives in the frame that setjmp returns to twice.
bool WriteStream(std::FILE* file, const IndexedPicture& picture, const std::vector<png_color>& palette,
                 std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  WriteChunksAndRows(png, info, picture, palette, row);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteIndexedPng(std::FILE* file, const IndexedPicture& picture) {
  const bool packed = picture.colors.size() <= 16;
  std::vector<png_byte> row(packed ? size_t(picture.width + 1) / 2 : 0);
  std::vector<png_color> palette;
  for (const Rgb8& color : picture.colors) palette.push_back(png_color{color.red, color.green, color.blue});
  if (!WriteStream(file, picture, palette, row)) return false;
  return std::fflush(file) == 0 && !std::ferror(file);
}
