// The picture the monitor shows: geometry from the CRT controller, colours through the
// attribute palette and the DAC (rgbRGB on the EGA), text through the ROM font, and PNG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/monitor/png.h"
#include "platform/monitor/presenter.h"
#include "platform/vga/rom_fonts.h"
#include "platform/vga/adapter_fixture.h"

namespace {

using vga_test::Adapter;
using vga_test::PutPixel16;

// The sixteen colours of the default palette, as a monitor shows them.
constexpr uint32_t DEFAULT_COLORS[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct StripeCase {
  std::string name;
  pc::Board board;
  uint8_t mode;
  int width, height;
  bool at4x3;
};

void PrintTo(const StripeCase& c, std::ostream* os) { *os << c.name; }

class DefaultColors : public testing::TestWithParam<StripeCase> {};

// Pixel (x, y) gets colour x / 4 in the top-left corner; the last row is drawn too.
TEST_P(DefaultColors, SixteenColourModesShowTheStandardPalette) {
  const StripeCase& c = GetParam();
  Adapter adapter(c.board);
  vga_test::SetMode(c.mode);
  for (unsigned x = 0; x < 64; ++x) {
    PutPixel16(x, 3, uint8_t(x / 4));
    PutPixel16(x, unsigned(c.height - 1), uint8_t(x / 4));
  }
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  ASSERT_EQ(picture.width, c.width);
  ASSERT_EQ(picture.height, c.height);
  EXPECT_EQ(picture.showAt4x3, c.at4x3);
  for (int y : {3, c.height - 1})
    for (int x = 0; x < 64; ++x) {
      const size_t at = size_t(y) * picture.width + x;
      EXPECT_EQ(picture.indices[at], x / 4) << x << "," << y;
      EXPECT_EQ(picture.rgb[at], DEFAULT_COLORS[x / 4]) << x << "," << y;
    }
  EXPECT_EQ(picture.rgb[size_t(2) * picture.width], 0u);  // row 2 untouched: black
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DefaultColors,
    testing::Values(StripeCase{"Vga12", pc::VGA_BOARD, 0x12, 640, 480, false},
                    StripeCase{"Vga10", pc::VGA_BOARD, 0x10, 640, 350, true},
                    StripeCase{"Ega10", pc::EGA_BOARD, 0x10, 640, 350, true}),
    [](const testing::TestParamInfo<StripeCase>& info) { return info.param.name; });

TEST(Presenter, PaletteDacPlaneEnableAndBlankingReachThePicture) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  PutPixel16(0, 0, 15);
  PutPixel16(1, 0, 1);
  pc::Picture picture;
  // Colour register 63 (what palette register 15 selects) turned pure blue through the ports.
  outb(0x3C8, 63);
  outb(0x3C9, 0);
  outb(0x3C9, 0);
  outb(0x3C9, 63);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.rgb[0], 0x0000FFu);
  // Palette register 1 pointed at colour register 63 too.
  (void)inb(0x3DA);
  outb(0x3C0, 0x01);
  outb(0x3C0, 0x3F);
  outb(0x3C0, 0x20);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.rgb[1], 0x0000FFu);
  EXPECT_EQ(picture.indices[1], 1);
  // Planes 0-2 only: colour 15 shows as 7.
  (void)inb(0x3DA);
  outb(0x3C0, 0x32);
  outb(0x3C0, 0x07);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.rgb[0], DEFAULT_COLORS[7]);
  EXPECT_EQ(picture.indices[0], 15);
  // Palette address source cleared: the screen shows the overscan colour (register 0 here).
  (void)inb(0x3DA);
  outb(0x3C0, 0x11);
  outb(0x3C0, 0x04);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.rgb[0], DEFAULT_COLORS[4]);
  EXPECT_EQ(picture.rgb[size_t(479) * 640 + 639], DEFAULT_COLORS[4]);
  // The sequencer's screen-off bit: black, whatever the palette.
  outb(0x3C0, 0x20);
  outw(0x3C4, 0x2101);
  pc::Picture off;
  pc::Present(adapter.vga, off);
  EXPECT_EQ(off.rgb, std::vector<uint32_t>(off.rgb.size(), 0u));
  EXPECT_EQ(off.indices[0], 15);
}

TEST(Presenter, EgaDrivesRgbRgbLinesFromThePaletteRegisters) {
  Adapter adapter(pc::EGA_BOARD);
  vga_test::SetMode(0x10);
  PutPixel16(0, 0, 2);
  (void)inb(0x3DA);
  outb(0x3C0, 0x02);
  outb(0x3C0, 0x2C);  // rgbRGB 101100: red at 1/3 and 2/3, blue at 1/3
  outb(0x3C0, 0x20);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.rgb[0], 0xFF0055u);
}

// Bits only the VGA has (256-colour shift, double scanning, the tenth bit of the display end,
// screen off, chain 4) leave the EGA's picture as it was.
TEST(Presenter, VgaOnlyBitsDoNotChangeTheEgaPicture) {
  Adapter adapter(pc::EGA_BOARD);
  vga_test::SetMode(0x10);
  PutPixel16(9, 2, 12);
  (void)inb(0x3DA);
  outb(0x3C0, 0x30);
  outb(0x3C0, 0xC1);
  outb(0x3C0, 0x20);
  outw(0x3D4, 0x8009);
  outw(0x3D4, 0x5F07);
  outw(0x3C4, 0x2101);
  outw(0x3C4, 0x0E04);
  EXPECT_EQ(vga_test::ReadPlanes(2 * 80 + 1), (std::array<uint8_t, 4>{0, 0, 0x40, 0x40})) << "still planar";
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 350);
  EXPECT_EQ(picture.indices[size_t(2) * 640 + 9], 12);
  EXPECT_EQ(picture.rgb[size_t(2) * 640 + 9], DEFAULT_COLORS[12]);
}

TEST(Presenter, CrtcGeometryDisplayStartOffsetAndThe350RowList) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  PutPixel16(8, 1, 14);  // row 1, byte 1
  // The 400-to-350-row list of the 256-colour set-ups, applied to mode 12h's timing.
  for (uint16_t pair : {0x0511, 0x1F07, 0x8310, 0x5D12, 0x6315, 0xBA16}) outw(0x3D4, pair);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.height, 350);
  EXPECT_TRUE(picture.showAt4x3);
  EXPECT_EQ(picture.indices[size_t(1) * 640 + 8], 14);
  // Start one row and one byte on: the pixel moves to the top left.
  outw(0x3D4, 0x510D);
  outw(0x3D4, 0x000C);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[0], 14);
  // Back to the start, and half the offset: rows 40 bytes apart put byte 81 on row 2.
  outw(0x3D4, 0x000D);
  outw(0x3D4, 0x1413);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[size_t(2) * 640 + 8], 14);
  // Pixel panning by 3: the picture moves three pixels left.
  (void)inb(0x3DA);
  outb(0x3C0, 0x33);
  outb(0x3C0, 0x03);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[size_t(2) * 640 + 5], 14);
}

TEST(Presenter, LineCompareShowsAddressZeroBelowTheSplit) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  PutPixel16(0, 0, 9);
  outw(0x3D4, 0x500C);  // start well into memory, where nothing is drawn
  // Line compare 99: bit 8 (overflow bit 4) and bit 9 (maximum scan line bit 6) cleared.
  outw(0x3D4, 0x6318);
  outw(0x3D4, 0x2E07);
  outw(0x3D4, 0x0009);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[0], 0);
  EXPECT_EQ(picture.indices[size_t(100) * 640], 9);
  // Pixel panning by 3 with mode control bit 5 set: only the part above the split moves.
  PutPixel16(8, 256, 10);  // 256 rows of 80 bytes: the displayed start 5000h
  (void)inb(0x3DA);
  outb(0x3C0, 0x33);
  outb(0x3C0, 0x03);
  outb(0x3C0, 0x30);
  outb(0x3C0, 0x21);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[5], 10);
  EXPECT_EQ(picture.rgb[5], DEFAULT_COLORS[10]);
  EXPECT_EQ(picture.indices[size_t(100) * 640], 9);
  EXPECT_EQ(picture.rgb[size_t(100) * 640], DEFAULT_COLORS[9]);
}

TEST(Presenter, PackedModeGoesThroughTheDac) {
  Adapter adapter;
  vga_test::SetMode(0x13);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 5 * 320 + 7, 40);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 199 * 320 + 319, 32);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  EXPECT_TRUE(picture.showAt4x3);
  EXPECT_EQ(picture.indices[5 * 320 + 7], 40);
  EXPECT_EQ(picture.rgb[5 * 320 + 7], 0xFF0000u);
  EXPECT_EQ(picture.rgb[199 * 320 + 319], 0x0000FFu);
  EXPECT_EQ(picture.rgb[0], 0u);
  // The pixel mask: value 40 reaches colour register 40 AND 0Fh = 8, dark grey.
  outb(0x3C6, 0x0F);
  pc::Present(adapter.vga, picture);
  EXPECT_EQ(picture.indices[5 * 320 + 7], 40);
  EXPECT_EQ(picture.rgb[5 * 320 + 7], 0x555555u);
}

struct TextCase {
  std::string name;
  pc::Board board;
  int width, height, cellWidth, cellHeight;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextMode : public testing::TestWithParam<TextCase> {};

TEST_P(TextMode, CharactersComeFromTheFontInTheirAttributeColours) {
  const TextCase& c = GetParam();
  Adapter adapter(c.board);
  vga_test::SetMode(0x03);
  videoWriteWord(VIDEO_SEGMENT_TEXT, 2 * (80 + 1), 0x1E41);  // 'A' at row 1, column 1
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  ASSERT_EQ(picture.width, c.width);
  ASSERT_EQ(picture.height, c.height);
  const uint8_t* glyph = c.cellHeight == 16 ? &pc::FONT_8X16['A' * 16] : &pc::FONT_8X14['A' * 14];
  for (int line = 0; line < c.cellHeight; ++line)
    for (int dot = 0; dot < c.cellWidth; ++dot) {
      const bool ink = dot < 8 && (glyph[line] & (0x80 >> dot));
      const size_t at = size_t(c.cellHeight + line) * picture.width + c.cellWidth + dot;
      EXPECT_EQ(picture.indices[at], ink ? 14 : 1) << line << "," << dot;
      EXPECT_EQ(picture.rgb[at], ink ? DEFAULT_COLORS[14] : DEFAULT_COLORS[1]);
    }
  EXPECT_EQ(picture.indices[0], 0);  // a blank cell: grey space on black
}

INSTANTIATE_TEST_SUITE_P(Boards, TextMode,
                         testing::Values(TextCase{"Vga", pc::VGA_BOARD, 720, 400, 9, 16},
                                         TextCase{"Ega", pc::EGA_BOARD, 640, 350, 8, 14}),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(TextMode, LineDrawingCharactersFillTheNinthColumn) {
  Adapter adapter;
  vga_test::SetMode(0x03);
  videoWriteWord(VIDEO_SEGMENT_TEXT, 0, 0x07C4);  // a horizontal line
  videoWriteWord(VIDEO_SEGMENT_TEXT, 2, 0x0758);  // 'X': its ninth column stays background
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  for (int line = 0; line < 16; ++line) {
    const uint8_t* row = &picture.indices[size_t(line) * picture.width];
    EXPECT_EQ(row[8], row[7]) << line;
    EXPECT_EQ(row[9 + 8], 0) << line;
  }
}

TEST(Png, WrittenPictureReadsBackPixelForPixel) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  for (unsigned x = 0; x < 640; x += 3) PutPixel16(x, x % 480, uint8_t(x % 16));
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vga_png_test_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(pc::WritePng(path, picture));
  pc::Picture back;
  ASSERT_TRUE(pc::ReadPng(path, back));
  std::filesystem::remove(path);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.rgb, picture.rgb);
  EXPECT_FALSE(pc::WritePng("/nonexistent-directory/x.png", picture));
  if (std::filesystem::is_character_file("/dev/full")) {
    EXPECT_FALSE(pc::WritePng("/dev/full", picture)) << "a full disk is a failure, not a success";
  }
  EXPECT_FALSE(pc::ReadPng("/nonexistent-directory/x.png", back));
}

TEST(Png, BadInputIsRefusedWithoutHarm) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vga_png_bad_" + std::to_string(::getpid()) + ".png")).string();
  pc::Picture empty;
  EXPECT_FALSE(pc::WritePng(path, empty));
  pc::Picture mismatched;
  mismatched.width = 4;
  mismatched.height = 4;
  mismatched.rgb.assign(3, 0);
  EXPECT_FALSE(pc::WritePng(path, mismatched));
  // A PNG signature followed by garbage: libpng's error path, not a crash.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3};
  std::fwrite(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  pc::Picture back;
  EXPECT_FALSE(pc::ReadPng(path, back));
  std::filesystem::remove(path);
}

}  // namespace
