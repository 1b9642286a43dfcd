// The picture read back with libpng: its palette, its indices (two a byte with 16 colours, odd
// widths too), and the pixel aspect of a header of the EGA mode.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "julia_render/png_writer.h"
#include "support/scratch_folder.h"

namespace {

// Writes small indexed pictures with WriteIndexedPng into a scratch folder, decodes them again
// with libpng and compares the result with what went in. Read gathers the decoded parts in this
// struct, whose zeros stand for whatever the file did not supply. A second test writes to a device
// that is always full and expects failure.
struct ReadBack {
  int width = 0, height = 0, bitDepth = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> indices;
  png_uint_32 xPerUnit = 0, yPerUnit = 0;
};

ReadBack Read(const std::string& path) {
  ReadBack r;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a read error by jumping back to this point, so the branch must release the
  // structs and the file itself.
  if (setjmp(png_jmpbuf(png))) {
    ADD_FAILURE() << "libpng could not read " << path;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return r;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  r.width = int(png_get_image_width(png, info));
  r.height = int(png_get_image_height(png, info));
  // Read before unpacking is applied, so this is the depth stored in the file: 4 for 16 colours.
  r.bitDepth = png_get_bit_depth(png, info);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  png_colorp colors;
  int count;
  // The entries belong to libpng and go away with the info struct, hence the copy.
  if (png_get_PLTE(png, info, &colors, &count)) r.palette.assign(colors, colors + count);
  int unit;
  // Without a pHYs chunk the call leaves its outputs alone, and both densities stay 0.
  png_get_pHYs(png, info, &r.xPerUnit, &r.yPerUnit, &unit);
  png_set_packing(png);  // one index a byte
  // Must follow the choice of unpacking and precede the first row, so that rows arrive as width
  // bytes each.
  png_read_update_info(png, info);
  r.indices.resize(size_t(r.width) * r.height);
  for (int y = 0; y < r.height; ++y) png_read_row(png, &r.indices[size_t(y) * r.width], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return r;
}

class PngWriterTest : public test_files::ScratchFolderTest {};

TEST_F(PngWriterTest, IndicesAndPaletteComeBackAsWritten) {
  for (int colors : {16, 256}) {
    // Seven pixels at 4 bits fill three and a half bytes, so each row ends in a half-used byte.
    const int width = 7, height = 3;
    std::vector<uint8_t> indices;
    // 37 shares no factor with 16 or 256, so indices repeat only after a full round: 0, 5, 10, 15,
    // 4 and so on with 16 colours.
    for (int i = 0; i < width * height; ++i) indices.push_back(uint8_t((i * 37) % colors));
    std::vector<Rgb8> palette;
    // The three channels follow different rules, so swapped ones would show: entry 100 is 100,
    // 155, 44, the last being 300 wrapped to a byte.
    for (int i = 0; i < colors; ++i) palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)});
    const double aspect = colors == 16 ? 1.33 : 1.0;
    const IndexedPicture picture{width, height, &indices, palette, aspect, "a test"};
    const std::string path = (folder_ / "p.png").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(WriteIndexedPng(file, picture));
    // Closing flushes the buffered bytes, which Read needs on disk when it opens the path.
    std::fclose(file);

    const ReadBack r = Read(path);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
    EXPECT_EQ(r.bitDepth, colors == 16 ? 4 : 8);
    // Stops the test on a wrong size, because the loop below indexes both palettes.
    ASSERT_EQ(r.palette.size(), size_t(colors));
    for (int i = 0; i < colors; ++i) {
      EXPECT_EQ(r.palette[size_t(i)].red, palette[size_t(i)].red);
      EXPECT_EQ(r.palette[size_t(i)].green, palette[size_t(i)].green);
      EXPECT_EQ(r.palette[size_t(i)].blue, palette[size_t(i)].blue);
    }
    EXPECT_EQ(r.indices, indices) << colors;
    // A pixel 1.33 times as tall as wide: 1330 pixels a unit across, 1000 down; none for 1.0.
    EXPECT_EQ(r.xPerUnit, colors == 16 ? 1330u : 0u);
    EXPECT_EQ(r.yPerUnit, colors == 16 ? 1000u : 0u);
  }
}

// A file that refuses the bytes makes the write fail instead of reporting a picture.
TEST_F(PngWriterTest, AWriteThatFailsIsReported) {
  std::vector<uint8_t> indices(64 * 64, 3);
  const IndexedPicture picture{64, 64, &indices, std::vector<Rgb8>(256), 1.0, ""};
  // The device opens normally and refuses data only when stdio passes it on. A picture this small
  // can fit in the buffer, so the writer has to notice the failure before it returns, not leave it
  // to fclose.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(WriteIndexedPng(full, picture));
  std::fclose(full);
}

}  // namespace
