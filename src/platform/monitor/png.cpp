/*
 * Converts pictures to and from PNG files, one row at a time, between 0xRRGGBB pixels and libpng's
 * byte triples. With no error handler given, libpng reports an error by jumping back to the setjmp
 * in the calling function, which frees the libpng structures and returns false. WritePng checks
 * the picture first and has SaveFileSafely supply the open file to WritePngStream.
 */
#include "platform/monitor/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "support/safe_file.h"

namespace pc {

namespace {
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool WritePngStream(std::FILE* file, const Picture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Built before setjmp, so that a jump back from libpng cannot pass over its construction and the
  // early return still frees it.
  std::vector<png_byte> row(size_t(picture.width) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t* pixels = &picture.rgb[size_t(y) * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      // The pixel 0x123456 becomes the bytes 12h, 34h, 56h.
      row[3 * x] = png_byte(pixels[x] >> 16);
      row[3 * x + 1] = png_byte(pixels[x] >> 8);
      row[3 * x + 2] = png_byte(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool PngPicture(const Picture& picture) {
  // WritePngStream indexes rgb by width and height without a check of its own, so the sizes must
  // agree exactly.
  return picture.width > 0 && picture.height > 0 &&
         picture.rgb.size() == size_t(picture.width) * size_t(picture.height);
}

bool WritePng(const std::string& path, const Picture& picture) {
  if (!PngPicture(picture)) return false;
  // A picture that cannot be finished leaves the file of that name as it was.
  return SaveFileSafely(path.c_str(),
                        [&picture](std::FILE* file) { return WritePngStream(file, picture); });
}

bool ReadPng(const std::string& path, Picture& picture) {
  std::FILE* raw = std::fopen(path.c_str(), "rb");
  if (!raw) return false;
  // Owns the file from here on, so every return below closes it.
  File file(raw);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  // Palette, grey and 16-bit images are refused, not converted. The size limit bounds the pixel
  // array at 16384 x 16384 x 4 bytes, 1 GiB. Up to here the caller's picture is untouched.
  if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA) ||
      width > 16384 || height > 16384) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  const size_t channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  row.resize(width * channels);
  // An error after this point returns false with the picture already resized and perhaps partly
  // filled.
  picture.width = int(width);
  picture.height = int(height);
  picture.showAt4x3 = false;
  picture.indices.clear();
  picture.rgb.assign(size_t(width) * height, 0);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < width; ++x) {
      // The step is 3 or 4 bytes; an alpha byte is skipped, not blended.
      const png_byte* p = &row[x * channels];
      picture.rgb[size_t(y) * width + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace pc
