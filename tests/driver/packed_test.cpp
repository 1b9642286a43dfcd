// The 256-colour routines on every bank variant, at and across the 64 KiB bank boundaries:
// pixel addresses and write modes, spans and lines, text, a full-screen save and restore, the
// cursor's AND/XOR, the clear of every bank, and the display start of each start kind.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "driver/adapter_io.h"
#include "driver/image_header.h"
#include "driver/packed.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"
#include "packed_fixture.h"
#include "support/stepped_line.h"

namespace packedtest {
namespace {

class PackedDrawing : public OnEveryVariant {};

TEST_P(PackedDrawing, PixelsLandInTheBankOfTheirOwnByte) {
  PixelAddress at = pixelAddress(0, 103);
  EXPECT_EQ(at.bank, 1);
  EXPECT_EQ(at.offset, 384);
  at = pixelAddress(95, 102);
  EXPECT_EQ(at.bank, 0);
  EXPECT_EQ(at.offset, 102 * 640 + 95);
  at = pixelAddress(400, 102);
  EXPECT_EQ(at.bank, 1);
  EXPECT_EQ(at.offset, 144);

  const struct { int16_t x, y; uint8_t color; } points[] = {
      {0, 103, 0x11}, {95, 102, 0x22}, {400, 102, 0x33}, {639, 479, 0x44}, {0, 0, 0x55}};
  for (const auto& p : points) putPixel256(p.x, p.y, p.color);
  for (const auto& p : points) {
    EXPECT_EQ(pc().Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
    EXPECT_EQ(readPixel256(p.x, p.y), p.color) << p.x << "," << p.y;
  }
  EXPECT_EQ(pc().Byte(103 * 640), 0x11);
  EXPECT_EQ(pc().Byte(0x10000 + 144), 0x33);
}

TEST_P(PackedDrawing, TheWriteModeCombinesWithTheOldByte) {
  const struct { int16_t mode; uint8_t result; } cases[] = {
      {Replace, 0x0F}, {And, 0x0C & 0x0F}, {Or, 0x3C | 0x0F}, {Xor, 0x3C ^ 0x0F}};
  for (const auto& c : cases) {
    pc().SetPixel(400, 102, 0x3C);
    if (c.mode == And) pc().SetPixel(400, 102, 0x0C);
    graphicsState.writeMode = c.mode;
    putPixel256(400, 102, 0x0F);
    EXPECT_EQ(pc().Pixel(400, 102), c.result) << "mode " << c.mode;
  }
  graphicsState.writeMode = Xor;
  pc().SetPixel(5, 300, 0x5A);
  putPixel256(5, 300, 0xFF);
  putPixel256(5, 300, 0xFF);
  EXPECT_EQ(pc().Pixel(5, 300), 0x5A) << "XOR twice restores";
}

TEST_P(PackedDrawing, SpansCrossTheBankBoundary) {
  pc().PaintPattern();
  graphicsState.color = 0xC3;
  hLine256(639, 102, 0);  // 102 * 640 + 639 lies in bank 1, + 0 in bank 0
  for (int x = 0; x < 640; ++x) ASSERT_EQ(pc().Pixel(x, 102), 0xC3) << x;
  EXPECT_EQ(pc().Pixel(639, 101), PackedMachine::PatternColor(639, 101));
  EXPECT_EQ(pc().Pixel(0, 103), PackedMachine::PatternColor(0, 103));

  vLine256(300, 110, 95);
  for (int y = 95; y <= 110; ++y) ASSERT_EQ(pc().Pixel(300, y), 0xC3) << y;
  EXPECT_EQ(pc().Pixel(300, 94), PackedMachine::PatternColor(300, 94));
  EXPECT_EQ(pc().Pixel(300, 111), PackedMachine::PatternColor(300, 111));

  std::vector<uint8_t> before = pc().Memory();
  graphicsState.writeMode = Xor;
  for (int pass = 0; pass < 2; ++pass) {
    hLine256(0, 204, 639);
    vLine256(77, 0, 479);
    line256(600, 95, 10, 110);
  }
  EXPECT_EQ(pc().Memory(), before) << "spans and lines drawn twice in XOR";
}

TEST_P(PackedDrawing, LinesStepAcrossBanksAndLeaveTheirEndPoint) {
  graphicsState.color = 0xE0;
  line256(600, 100, 10, 106);
  int drawn = 0;
  for (int y = 99; y <= 107; ++y)
    for (int x = 0; x < 640; ++x) drawn += pc().Pixel(x, y) == 0xE0;
  EXPECT_EQ(drawn, 590) << "max(|dx|, |dy|) points";
  EXPECT_EQ(pc().Pixel(600, 100), 0xE0);
  EXPECT_EQ(pc().Pixel(10, 106), 0) << "the end point is not drawn";
  line256(0, 200, 4, 202);
  const int expected[][2] = {{0, 200}, {1, 200}, {2, 201}, {3, 201}};
  for (const auto& p : expected) EXPECT_EQ(pc().Pixel(p[0], p[1]), 0xE0) << p[0] << "," << p[1];
}

// Random lines in every direction and write mode, some with an end off the top or left (its
// points clamp to 0) and some of no length, against the stepped line applied to a copy of the
// memory.
TEST_P(PackedDrawing, LinesPutTheSteppedLinesPoints) {
  pc().PaintPattern();
  std::vector<uint8_t> expected = pc().Memory();
  std::mt19937 random(GetParam().variant);
  const int16_t modes[] = {Replace, And, Or, Xor};
  for (int i = 0; i < 240; ++i) {
    auto coordinate = [&](int limit) { return int16_t(int(random() % (limit + 24)) - 24); };
    const int16_t x1 = coordinate(640), y1 = coordinate(480);
    int16_t x2 = coordinate(640), y2 = coordinate(480);
    // Now and then a short line, a diagonal (the tie) or a single point.
    if (i % 3 == 1) x2 = int16_t(x1 + int(random() % 9) - 4), y2 = int16_t(y1 + int(random() % 9) - 4);
    if (i % 5 == 2) y2 = int16_t(y1 + (random() % 2 ? x2 - x1 : x1 - x2));
    if (i % 16 == 0) x2 = x1 < 0 ? int16_t(0) : x1, y2 = y1 < 0 ? int16_t(0) : y1;
    x2 = std::clamp<int16_t>(x2, -24, 639), y2 = std::clamp<int16_t>(y2, -24, 479);
    const int16_t mode = modes[i % 4];
    const uint8_t color = uint8_t(random());
    auto plot = [&](int x, int y) {
      uint8_t& byte = expected[uint32_t(y < 0 ? 0 : y) * 640 + uint32_t(x < 0 ? 0 : x)];
      byte = mode == Replace ? color : mode == And ? uint8_t(byte & color) : mode == Or ? uint8_t(byte | color)
                                                                                         : uint8_t(byte ^ color);
    };
    if (x1 == x2 && y1 == y2 && (x1 < 0 || y1 < 0)) continue;  // plotted as given, outside the screen
    StepLine(x1, y1, x2, y2, plot);
    graphicsState.writeMode = mode;
    graphicsState.color = color;
    line256(x1, y1, x2, y2);
    ASSERT_EQ(pc().Memory(), expected) << "line " << i << ": " << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

TEST_P(PackedDrawing, TextCellsCrossTheBankBoundary) {
  pc().PaintPattern();
  graphicsState.color = 0xFE;
  graphicsState.textBackground = 0x01;
  // Rows 95..110 of columns 600..615: the cell rows go from bank 0 into bank 1.
  drawChar256(600, 95, 'A');
  drawChar256(608, 95, 'B');
  for (int cell = 0; cell < 2; ++cell) {
    const uint8_t* glyph = graphicsState.font + ("AB"[cell]) * graphicsState.charHeight;
    for (int row = 0; row < graphicsState.charHeight; ++row)
      for (int i = 0; i < 8; ++i) {
        uint8_t want = (glyph[row] & (0x80 >> i)) ? 0xFE : 0x01;
        ASSERT_EQ(pc().Pixel(600 + 8 * cell + i, 95 + row), want) << cell << " " << row << " " << i;
      }
  }
  EXPECT_EQ(pc().Pixel(616, 95), PackedMachine::PatternColor(616, 95));

  std::vector<uint8_t> before = pc().Memory();
  graphicsState.writeMode = Or;  // draws as replace in this family
  drawChar256(600, 95, 'A');
  drawChar256(608, 95, 'B');
  EXPECT_EQ(pc().Memory(), before);
}

TEST_P(PackedDrawing, AFullScreenImageCrossesBanksAndComesBackExactly) {
  pc().PaintPattern();
  std::vector<uint8_t> before = pc().Memory();
  SavedRegion screen(0, 0, 639, 479, 0);
  EXPECT_EQ(imageSize256(&screen), 640u * 480 + 12);
  screen.Save();
  ASSERT_NE(screen.image, nullptr);
  ImageHeader256 header = readImageHeader256(screen.image);
  EXPECT_EQ(header.rows, 480);
  EXPECT_EQ(header.bytesPerRow, 640);
  EXPECT_EQ(std::memcmp(screen.image + 12 + 102 * 640, &before[102 * 640], 640), 0);
  clearScreen256(0);
  screen.Restore();
  EXPECT_EQ(screen.image, nullptr);
  EXPECT_EQ(pc().Memory(), before);

  SavedRegion piece(90, 100, 105, 104, 0);
  piece.Save();
  putImageAt256(&piece, 400, 102);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pc().Pixel(400 + x, 102 + y), PackedMachine::PatternColor(90 + x, 100 + y));
  graphicsState.driver.freeImage(&piece);
}

TEST_P(PackedDrawing, TheCursorAndsAndXorsWithFEh) {
  pc().PaintPattern();
  std::vector<uint8_t> before = pc().Memory();
  // Four quarters of the 16x16 cell: AND 0/XOR 0 black, AND 0/XOR 1 colour FEh, AND 1/XOR 0
  // unchanged, AND 1/XOR 1 inverted by FEh.
  uint16_t shape[32];
  for (int row = 0; row < 16; ++row) {
    shape[row] = row < 8 ? 0x00FF : 0x00FF;
    shape[16 + row] = row < 8 ? 0x0000 : 0xFFFF;
  }
  CursorState cursor{shape, 0, 0, 600, 0, 95};
  cursorDraw256(&cursor);
  for (int row = 0; row < 16; ++row)
    for (int i = 0; i < 16; ++i) {
      uint8_t old = PackedMachine::PatternColor(600 + i, 95 + row);
      bool andBit = i >= 8, xorBit = row >= 8;
      uint8_t want = uint8_t((andBit ? old : 0) ^ (xorBit ? 0xFE : 0));
      ASSERT_EQ(pc().Pixel(600 + i, 95 + row), want) << row << " " << i;
    }
  cursorRestore256();
  EXPECT_EQ(pc().Memory(), before);

  // At the bottom-right corner only what fits is drawn, nothing into the next row.
  CursorState corner{shape, 0, 0, 639, 0, 479};
  cursorDraw256(&corner);
  EXPECT_EQ(pc().Pixel(639, 479), 0);
  cursorRestore256();
  EXPECT_EQ(pc().Memory(), before);
}

TEST_P(PackedDrawing, ClearScreenFillsEveryBankUpToTheLast) {
  EXPECT_EQ(driverState.lastBank, 4);
  pc().vga().videoMemory().setByte(5 * 0x10000, 0x77);
  clearScreen256(0x9A);
  std::vector<uint8_t> memory = pc().Memory();
  for (uint32_t i = 0; i < 5 * 0x10000; ++i) ASSERT_EQ(memory[i], 0x9A) << i;
  EXPECT_EQ(memory[5 * 0x10000], 0x77) << "bank 5 is past lastBank";
}

TEST_P(PackedDrawing, DisplayStartZeroShowsMemoryFromAddressZero) {
  setDisplayStart256(0, 0);
  EXPECT_EQ(pc().vga().crtc().startAddress(), 0u);
  EXPECT_EQ(pc().vga().crtc().lineCompare(), 0x3FFu) << "no split";
}

// A cell, a saved block and the cursor whose top-left pixel is the first byte of bank 1
// ((256, 102) at 640 bytes a row): their next rows lie in the same bank, no borrow.
TEST_P(PackedDrawing, ShapesFromTheFirstByteOfABank) {
  ASSERT_EQ(pixelAddress(256, 102).offset, 0);
  pc().PaintPattern();
  graphicsState.color = 0xFE;
  graphicsState.textBackground = 0x01;
  drawChar256(256, 102, 'M');
  const uint8_t* glyph = graphicsState.font + 'M' * graphicsState.charHeight;
  for (int row = 0; row < graphicsState.charHeight; ++row)
    for (int i = 0; i < 8; ++i)
      ASSERT_EQ(pc().Pixel(256 + i, 102 + row), (glyph[row] & (0x80 >> i)) ? 0xFE : 0x01) << row << " " << i;

  pc().PaintPattern();
  std::vector<uint8_t> before = pc().Memory();
  SavedRegion block(256, 102, 271, 109, 0);
  block.Save();
  ASSERT_NE(block.image, nullptr);
  putImageAt256(&block, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pc().Pixel(x, y), PackedMachine::PatternColor(256 + x, 102 + y)) << x << "," << y;
  graphicsState.driver.freeImage(&block);

  pc().PaintPattern();
  uint16_t black[32] = {};  // AND 0, XOR 0: the whole cell black
  CursorState cursor{black, 0, 0, 256, 0, 102};
  cursorDraw256(&cursor);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pc().Pixel(256 + x, 102 + y), 0) << x << "," << y;
  cursorRestore256();
  EXPECT_EQ(pc().Memory(), before);
}

INSTANTIATE_TEST_SUITE_P(Variants, PackedDrawing, testing::ValuesIn(EVERY_VARIANT), CaseName);

}  // namespace
}  // namespace packedtest

namespace packedtest {
namespace {

// setDisplayStart in each start kind: the low 16 bits of the start in CRT controller 0Ch/0Dh,
// the bits above in the chip register the kind names.
struct StartCase {
  const char* name;
  PackedCase mode;
  int16_t x, y;
  uint32_t start;
  uint16_t highPort;  // 0: no high bits
  uint8_t highIndex, highValue, highMask;
};

class DisplayStart : public testing::TestWithParam<StartCase> {};

TEST_P(DisplayStart, ProgramsTheStartAndItsHighBits) {
  const StartCase& c = GetParam();
  PackedMachine pc(c.mode);
  setDisplayStart256(c.x, c.y);
  EXPECT_EQ(pc.vga().crtc().startAddress(), c.start & 0xFFFF);
  if (c.highPort != 0) {
    if (c.highPort == 0x3D6) outb(0x3D6, c.highIndex); else outb(c.highPort, c.highIndex);
    EXPECT_EQ(inb(uint16_t(c.highPort + 1)) & c.highMask, c.highValue);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DisplayStart,
    testing::Values(
        // Kind 4, 100 units a row: 700 rows of 100 = 70000, bit 16 in graphics register 1Ch.
        StartCase{"Ahead", {"", &pc::AHEAD_B_RECORD, 1024, BANK_AHEAD_B, 800, 600}, 0, 700, 70000, 0x3CE, 0x1C, 1, 0x03},
        // Kind 6: 450 rows of 160 = 72000, bits 16-23 in extension register 0Ch.
        StartCase{"Chips", {"", &pc::CHIPS_RECORD, 1024, BANK_CHIPS, 640, 480}, 8, 450, 72002, 0x3D6, 0x0C, 1, 0xFF},
        // Kind 9, 256 units a row: bit 16 in CRT controller 1Eh bit 5.
        StartCase{"Trident", {"", &pc::TRIDENT_3_RECORD, 1024, BANK_TRIDENT_3, 1024, 768}, 0, 300, 76800, 0x3D4, 0x1E, 0x20, 0x20},
        // Kind 11: bits 16-17 in CRT controller 33h.
        StartCase{"Et4000", {"", &pc::ET4000_RECORD, 1024, BANK_ET4000, 640, 480}, 0, 450, 72000, 0x3D4, 0x33, 1, 0x03},
        // Kind 11 at 1024x768 ignores y; x counts 4-pixel units.
        StartCase{"Et4000FixedY", {"", &pc::ET4000_RECORD, 1024, BANK_ET4000, 1024, 768}, 40, 300, 10, 0x3D4, 0x33, 0, 0x03},
        // Kind 0 with 8-pixel units (ATI's panFlags 11h): 100 rows of 80 plus 17 >> 3.
        StartCase{"Ati", {"", &pc::ATI_RECORD, 512, BANK_ATI, 640, 480}, 17, 100, 8002, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace packedtest

namespace packedtest {
namespace {

// The split line and the pixel panning of setDisplayStart at (13, 100), by the fields the
// set-ups leave: the start counts 8-pixel units under panFlags bit 0 (else 4), the panning
// value is doubled unless panFlags bit 4 is set, and the split line (screen height - y - 1) is
// halved where the row says so or a chip register's bits are set. A register to set is written
// before the mode is entered again.
struct SplitCase {
  const char* name;
  PackedCase mode;
  uint16_t presetPort;  // 0: none
  uint8_t presetIndex, presetValue;
  uint16_t start;
  unsigned lineCompare;
  uint8_t pan;
};

class SplitAndPanning : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAndPanning, FollowTheFieldsOfTheSetUp) {
  const SplitCase& c = GetParam();
  PackedMachine pc(c.mode);
  if (c.presetPort != 0) {
    setIndexedRegister(c.presetPort, c.presetIndex, c.presetValue);
    ASSERT_EQ(graphicsSystem.SetMode(c.mode.width, c.mode.height, 256, 0), 0);
  }
  setDisplayStart256(13, 100);
  EXPECT_EQ(pc.vga().crtc().startAddress(), c.start);
  EXPECT_EQ(pc.vga().crtc().lineCompare(), c.lineCompare);
  EXPECT_EQ(pc.vga().attributeController()[0x13], c.pan);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitAndPanning,
    testing::Values(
        // Ahead (panFlags 11h): 100 rows of 80 plus 13 >> 3, panning 13 & 7 undoubled.
        SplitCase{"Ahead350", {"", &pc::AHEAD_A_RECORD, 256, BANK_AHEAD_A, 640, 350}, 0, 0, 0, 8001, 249, 5},
        SplitCase{"AheadHalved", {"", &pc::AHEAD_B_RECORD, 512, BANK_AHEAD_B, 640, 480}, 0x3CE, 0x1C, 0x0C, 8001, 189, 5},
        SplitCase{"AheadOneBitOfTwo", {"", &pc::AHEAD_B_RECORD, 512, BANK_AHEAD_B, 640, 480}, 0x3CE, 0x1C, 0x04, 8001, 379, 5},
        // ATI: its set-ups give panFlags 11h at 640x350 and 0, halved, at 800x600.
        SplitCase{"Ati350", {"", &pc::ATI_RECORD, 256, BANK_ATI, 640, 350}, 0, 0, 0, 16001, 249, 5},
        SplitCase{"Ati800", {"", &pc::ATI_RECORD, 512, BANK_ATI, 800, 600}, 0, 0, 0, 10003, 249, 2},
        SplitCase{"GenoaHalved", {"", &pc::GENOA_RECORD, 512, BANK_GENOA, 640, 480}, 0x3D4, 0x2F, 0x01, 8003, 189, 2},
        SplitCase{"Et3000Halved", {"", &pc::ET3000_RECORD, 512, BANK_ET3000, 800, 600}, 0x3D4, 0x25, 0x80, 10003, 249, 2},
        SplitCase{"Et3000_480NotHalved", {"", &pc::ET3000_RECORD, 512, BANK_ET3000, 640, 480}, 0x3D4, 0x25, 0x80, 8003, 379, 2},
        // ET4000 (panFlags 10h): 4-pixel units, panning undoubled.
        SplitCase{"Et4000", {"", &pc::ET4000_RECORD, 512, BANK_ET4000, 640, 480}, 0, 0, 0, 16003, 379, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace packedtest
