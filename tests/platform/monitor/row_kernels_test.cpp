// The vector row kernels give the reference kernels' bytes: alone, on random rows of every
// length around the vector widths and at odd addresses, and inside whole pictures of random
// video memory under odd start addresses, odd pitches, pixel panning, word mode, wrapping at
// the memory's end and split screens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/monitor/presenter.h"
#include "platform/monitor/row_kernels.h"
#include "platform/vga/adapter_fixture.h"

namespace {

using pc::KernelLevel;

const std::vector<KernelLevel> VectorLevels() {
  std::vector<KernelLevel> levels;
  for (KernelLevel level : {KernelLevel::Ssse3, KernelLevel::Avx2, KernelLevel::Avx512})
    if (level <= pc::BestKernelLevel()) levels.push_back(level);
  return levels;
}

std::string Name(KernelLevel level) { return pc::KernelLevelName(level); }

class RowKernel : public testing::TestWithParam<KernelLevel> {
 protected:
  const pc::RowKernels& kernels() const { return pc::KernelsFor(GetParam()); }
  std::mt19937 random{1234};
  std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = uint8_t(random());
    return bytes;
  }
};

// Lengths around every vector width; the offsets move input and output off their alignment.
constexpr unsigned LENGTHS[] = {0,  1,  2,  3,  4,   5,   7,   8,   9,   15,  16, 17,
                                 31, 32, 33, 63, 64, 65, 80, 101, 127, 128, 129, 257};
constexpr unsigned OFFSETS[] = {0, 1, 3};

TEST_P(RowKernel, PlanarDecodeMatchesTheReference) {
  for (unsigned cells : LENGTHS)
    for (unsigned offset : OFFSETS) {
      const std::vector<uint8_t> source = RandomBytes(4 * cells + offset);
      std::vector<uint8_t> expected(8 * cells + offset + 8, 0xEE), actual = expected;
      pc::ScalarDecodePlanar(source.data() + offset, cells, expected.data() + offset);
      kernels().decodePlanar(source.data() + offset, cells, actual.data() + offset);
      ASSERT_EQ(actual, expected) << cells << " cells at offset " << offset;
    }
}

TEST_P(RowKernel, ColourLookupsMatchTheReference) {
  // Colours with every byte in use, the top one too, so a swapped lane shows.
  std::vector<uint32_t> colors(256);
  pc::Colors256 colors256;
  for (unsigned i = 0; i < 256; ++i) colors256.set(i, colors[i] = uint32_t(random()));
  for (unsigned count : LENGTHS)
    for (unsigned offset : OFFSETS) {
      std::vector<uint8_t> pixels = RandomBytes(count + offset);
      std::vector<uint32_t> expected(count + offset + 8, 0xEEEEEEEE), actual = expected;
      std::vector<uint8_t> expectedCopy(count + offset + 8, 0xEE), actualCopy = expectedCopy;
      pc::ScalarCopyColor(pixels.data() + offset, count, colors256, expectedCopy.data() + offset,
                          expected.data() + offset);
      kernels().copyColor256(pixels.data() + offset, count, colors256, actualCopy.data() + offset,
                             actual.data() + offset);
      ASSERT_EQ(actual, expected) << "256 colours, " << count << " pixels at offset " << offset;
      ASSERT_EQ(actualCopy, expectedCopy) << "256 colours, " << count << " pixels at offset " << offset;
      for (uint8_t& p : pixels) p &= 0x0F;
      pc::ScalarColor(pixels.data() + offset, count, colors.data(), expected.data() + offset);
      kernels().color16(pixels.data() + offset, count, colors.data(), actual.data() + offset);
      ASSERT_EQ(actual, expected) << "16 colours, " << count << " pixels at offset " << offset;
    }
}

// A processor without SSSE3 (or one that is not x86) has no vector level to compare.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RowKernel);
INSTANTIATE_TEST_SUITE_P(Levels, RowKernel, testing::ValuesIn(VectorLevels()),
                         [](const testing::TestParamInfo<KernelLevel>& info) { return Name(info.param); });

// A display set-up on top of a BIOS mode, written through the ports as a program would.
struct Layout {
  std::string name;
  uint8_t mode;
  uint16_t start;
  uint8_t offset;       // CRTC 13h; 0 keeps the mode's
  uint8_t pan;          // attribute 13h
  uint16_t split;       // line compare; 0x3FF for none
  bool wordMode;        // CRTC 17h bit 6 clear: the counter addresses every other cell
  bool panAboveSplit;   // attribute mode control bit 5: the lower part stays put
};

void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

void Apply(const Layout& c) {
  vga_test::SetMode(c.mode);
  outw(0x3D4, uint16_t(0x0C | (c.start & 0xFF00)));
  outw(0x3D4, uint16_t(0x0D | (c.start & 0xFF) << 8));
  if (c.offset) outw(0x3D4, uint16_t(0x13 | c.offset << 8));
  outw(0x3D4, uint16_t(0x18 | (c.split & 0xFF) << 8));
  outb(0x3D4, 0x07);
  outb(0x3D5, uint8_t((inb(0x3D5) & ~0x10) | (c.split >> 4 & 0x10)));
  outb(0x3D4, 0x09);
  outb(0x3D5, uint8_t((inb(0x3D5) & ~0x40) | (c.split >> 3 & 0x40)));
  if (c.wordMode) {
    outb(0x3D4, 0x17);
    outb(0x3D5, uint8_t(inb(0x3D5) & ~0x40));
  }
  (void)inb(0x3DA);
  outb(0x3C0, 0x13);
  outb(0x3C0, c.pan);
  if (c.panAboveSplit) {
    outb(0x3C0, 0x10);
    outb(0x3C0, uint8_t(inb(0x3C1) | 0x20));  // mode control bit 5
  }
  outb(0x3C0, 0x20);
}

class WholePicture : public testing::TestWithParam<Layout> {};

TEST_P(WholePicture, EveryLevelGivesTheReferencePicture) {
  vga_test::Adapter adapter;
  Apply(GetParam());
  std::mt19937 random(99);
  for (uint8_t& b : adapter.vga.videoMemory().bytes()) b = uint8_t(random());
  pc::Picture expected;
  pc::Present(adapter.vga, expected, KernelLevel::Scalar);
  ASSERT_EQ(expected.width, GetParam().mode == 0x13 ? 320 : GetParam().mode == 0x03 ? 720 : 640) << "the layout kept its mode";
  for (KernelLevel level : VectorLevels()) {
    pc::Picture actual;
    pc::Present(adapter.vga, actual, level);
    EXPECT_EQ(actual.indices, expected.indices) << Name(level);
    EXPECT_EQ(actual.rgb, expected.rgb) << Name(level);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WholePicture,
    testing::Values(Layout{"Planar", 0x12, 0, 0, 0, 0x3FF, false, false},
                    Layout{"PlanarOddStartOddPitch", 0x12, 0x1235, 0x29, 0, 0x3FF, false, false},
                    Layout{"PlanarPannedWithSplit", 0x12, 0x0101, 0x2B, 5, 211, false, false},
                    Layout{"PlanarPannedAboveSplitOnly", 0x12, 0x0333, 0, 7, 99, false, true},
                    Layout{"PlanarWordModeWrapping", 0x12, 0xFF0B, 0x27, 3, 0x3FF, true, false},
                    Layout{"PlanarWrappingAtTheEnd", 0x12, 0xF9F7, 0x29, 0, 0x3FF, false, false},
                    Layout{"Packed", 0x13, 0, 0, 0, 0x3FF, false, false},
                    Layout{"PackedOddStartOddPitchPanned", 0x13, 0x0123, 0x2B, 6, 0x3FF, false, false},
                    Layout{"PackedSplitPannedAboveOnly", 0x13, 0x3FFD, 0, 3, 151, false, true},
                    Layout{"PackedWrappingAtTheEnd", 0x13, 0xFFEF, 0x29, 2, 0x3FF, false, false},
                    Layout{"TextWithSplit", 0x03, 0x0007, 0, 0, 200, false, false}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
