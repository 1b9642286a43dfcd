// The data path between the CPU and the planes: write modes 0-3 with set/reset, enable
// set/reset, rotate and function, bit mask and map mask; the latches; read modes 0 and 1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/vga/adapter_fixture.h"

namespace {

using vga_test::Adapter;
using vga_test::FillPlanes;
using vga_test::ReadPlanes;
using Planes = std::array<uint8_t, 4>;

// Memory at offset 0 (and so the latches after the read) holds these plane bytes.
constexpr Planes LATCHED = {0x0F, 0xF0, 0x55, 0xAA};

struct WriteCase {
  std::string name;
  std::vector<std::pair<uint16_t, uint16_t>> registers;  // (port, index | value << 8)
  uint8_t value;
  Planes expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteModes : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteModes, CombineCpuByteSetResetAndLatches) {
  const WriteCase& c = GetParam();
  Adapter adapter;
  vga_test::SetMode(0x12);
  FillPlanes(0, LATCHED);
  (void)videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0);  // load the latches
  for (auto [port, value] : c.registers) outw(port, value);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 0, c.value);
  outw(0x3CE, 0x0005);
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0003);
  EXPECT_EQ(ReadPlanes(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Vga, WriteModes,
    testing::Values(
        WriteCase{"Mode0Replace", {}, 0xC3, {0xC3, 0xC3, 0xC3, 0xC3}},
        WriteCase{"Mode0SetResetOnEnabledPlanes", {{0x3CE, 0x0100}, {0x3CE, 0x0501}}, 0xC3,
                  {0xFF, 0xC3, 0x00, 0xC3}},
        WriteCase{"Mode0Rotate", {{0x3CE, 0x0403}}, 0x12, {0x21, 0x21, 0x21, 0x21}},
        WriteCase{"Mode0And", {{0x3CE, 0x0803}}, 0x3C, {0x0C, 0x30, 0x14, 0x28}},
        WriteCase{"Mode0Or", {{0x3CE, 0x1003}}, 0x3C, {0x3F, 0xFC, 0x7D, 0xBE}},
        WriteCase{"Mode0Xor", {{0x3CE, 0x1803}}, 0x3C, {0x33, 0xCC, 0x69, 0x96}},
        WriteCase{"Mode0BitMaskKeepsLatchedBits", {{0x3CE, 0xF008}}, 0x00, {0x0F, 0x00, 0x05, 0x0A}},
        WriteCase{"Mode0MapMaskSparesPlanes", {{0x3C4, 0x0302}}, 0xFF, {0xFF, 0xFF, 0x55, 0xAA}},
        WriteCase{"Mode0SetResetThenXorAndBitMask",
                  {{0x3CE, 0x0F01}, {0x3CE, 0x0900}, {0x3CE, 0x1803}, {0x3CE, 0x3C08}}, 0x00,
                  {0x33, 0xF0, 0x55, 0x96}},
        WriteCase{"Mode2ColourBitsAndBitMask", {{0x3CE, 0x0205}, {0x3CE, 0x8108}}, 0x09,
                  {0x8F, 0x70, 0x54, 0xAB}},
        WriteCase{"Mode2Xor", {{0x3CE, 0x0205}, {0x3CE, 0x1803}}, 0x0F, {0xF0, 0x0F, 0xAA, 0x55}},
        WriteCase{"Mode3CpuByteMasksSetReset", {{0x3CE, 0x0305}, {0x3CE, 0x0600}}, 0xF0,
                  {0x0F, 0xF0, 0xF5, 0x0A}},
        WriteCase{"Mode3RotatedByteAndBitMask",
                  {{0x3CE, 0x0305}, {0x3CE, 0x0F00}, {0x3CE, 0x0403}, {0x3CE, 0x3C08}}, 0x0F,
                  {0x3F, 0xF0, 0x75, 0xBA}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(Latches, LoadOnReadsOnlyAndWriteMode1CopiesThem) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  FillPlanes(0, LATCHED);
  (void)videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0);
  // A write does not reload the latches: the copy below still carries offset 0's bytes.
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 2, 0x77);
  outw(0x3CE, 0x0105);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 1, 0x00);
  outw(0x3CE, 0x0005);
  EXPECT_EQ(ReadPlanes(1), LATCHED);
  EXPECT_EQ(ReadPlanes(2), (Planes{0x77, 0x77, 0x77, 0x77}));
  EXPECT_EQ(adapter.vga.graphicsController().latches(), 0x77777777u);  // the last read
}

TEST(ReadModes, Mode0ReturnsTheSelectedPlane) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  FillPlanes(5, LATCHED);
  EXPECT_EQ(ReadPlanes(5), LATCHED);
}

struct CompareCase {
  uint8_t colorCompare, dontCare, expected;
};

std::string Name(const CompareCase& c) {
  return "Compare" + std::to_string(c.colorCompare) + "DontCare" + std::to_string(c.dontCare);
}
void PrintTo(const CompareCase& c, std::ostream* os) { *os << Name(c); }

class ReadMode1 : public testing::TestWithParam<CompareCase> {};

// The eight pixels of LATCHED, left to right: A 6 A 6 9 5 9 5.
TEST_P(ReadMode1, SetsBitsOfPixelsMatchingTheCompareColour) {
  const CompareCase& c = GetParam();
  Adapter adapter;
  vga_test::SetMode(0x12);
  FillPlanes(0, LATCHED);
  outw(0x3CE, 0x0805);
  outw(0x3CE, uint16_t(0x02 | c.colorCompare << 8));
  outw(0x3CE, uint16_t(0x07 | c.dontCare << 8));
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vga, ReadMode1,
                         testing::Values(CompareCase{0x0A, 0x0F, 0xA0}, CompareCase{0x05, 0x0F, 0x05},
                                         CompareCase{0x02, 0x02, 0xF0}, CompareCase{0x08, 0x08, 0xAA},
                                         CompareCase{0x03, 0x00, 0xFF}, CompareCase{0x07, 0x0F, 0x00}),
                         [](const testing::TestParamInfo<CompareCase>& info) { return Name(info.param); });

TEST(Windows, PackedOddEvenAndUnmappedAccesses) {
  Adapter adapter;
  vga_test::SetMode(0x13);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 321, 0x42);
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, 321), 0x42);
  EXPECT_EQ(adapter.vga.videoMemory().byte(321), 0x42);  // chain 4: pixel n is byte n
  // Mode 13h decodes 64 KiB at A000h only.
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_TEXT, 0), pc::Machine::OPEN_BUS);

  vga_test::SetMode(0x03);
  videoWriteWord(VIDEO_SEGMENT_TEXT, 2, 0x1E41);  // 'A', yellow on blue, second cell
  EXPECT_EQ(videoReadWord(VIDEO_SEGMENT_TEXT, 2), 0x1E41);
  EXPECT_EQ(adapter.vga.videoMemory().planeByte(0, 2), 0x41);
  EXPECT_EQ(adapter.vga.videoMemory().planeByte(1, 2), 0x1E);
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, 0), pc::Machine::OPEN_BUS);
}

TEST(Windows, EveryOffsetStaysInsideVideoMemory) {
  // 64 KiB of video memory is 16 KiB per plane: the 128 KiB window wraps onto it.
  Adapter adapter(pc::Board{pc::BoardKind::Ega, "ega", 64});
  outw(0x3C4, 0x0604);  // planar addressing
  outw(0x3C4, 0x0F02);
  outw(0x3CE, 0x0006);  // memory map 0: A0000h-BFFFFh
  for (uint32_t offset = 0; offset < 0x10000; offset += 0x0FFF) {
    const uint8_t value = uint8_t(offset >> 8 ^ offset);
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, uint16_t(offset), value);
    EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, uint16_t(offset ^ 0x4000)), value);
    EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_TEXT, uint16_t(offset & 0x7FFF)), value);
  }
  videoWriteByte(0xFFFF, 0xFFFF, 1);  // beyond the windows: ignored
  EXPECT_EQ(videoReadByte(0xFFFF, 0xFFFF), pc::Machine::OPEN_BUS);
}

}  // namespace
