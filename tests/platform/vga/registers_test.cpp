// The register blocks at their ports: the attribute flip-flop, the DAC's auto-increment, the
// input status cycle, mono/colour decoding, the CRTC protect bit, and registers a board lacks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/monitor/presenter.h"
#include "platform/vga/adapter_fixture.h"

namespace {

using vga_test::Adapter;

TEST(AttributeController, StatusReadResetsTheIndexDataFlipFlop) {
  Adapter adapter;
  const pc::AttributeController& attribute = adapter.vga.attributeController();
  (void)inb(0x3DA);
  outb(0x3C0, 0x01);  // index 1, palette address source clear: the palette takes writes
  outb(0x3C0, 0x2A);
  outb(0x3C0, 0x02);  // the flip-flop is back at index
  outb(0x3C0, 0x15);
  EXPECT_EQ(attribute[1], 0x2A);
  EXPECT_EQ(attribute[2], 0x15);
  outb(0x3C0, 0x03);  // index written, data expected...
  (void)inb(0x3DA);   // ...but a status read turns it back to index
  outb(0x3C0, 0x31);  // so this selects the overscan register (with the palette shown)
  outb(0x3C0, 0x09);
  EXPECT_EQ(attribute[0x11], 0x09);
  EXPECT_EQ(attribute[3], 0x03);  // untouched
  EXPECT_EQ(inb(0x3C0), 0x31);
  EXPECT_EQ(inb(0x3C1), 0x09);
  EXPECT_TRUE(attribute.paletteVisible());
}

TEST(AttributeController, PaletteIsLockedWhileShownAndValuesKeepTheirBits) {
  Adapter adapter;
  const pc::AttributeController& attribute = adapter.vga.attributeController();
  (void)inb(0x3DA);
  outb(0x3C0, 0x25);  // palette register 5 with the palette shown: the write is ignored
  outb(0x3C0, 0x3F);
  EXPECT_EQ(attribute[5], 0x05);
  outb(0x3C0, 0x05);
  outb(0x3C0, 0xFF);  // six bits of rgbRGB
  outb(0x3C0, 0x33);
  outb(0x3C0, 0xFF);  // pixel panning: four bits
  EXPECT_EQ(attribute[5], 0x3F);
  EXPECT_EQ(attribute[0x13], 0x0F);
}

TEST(Dac, IndexAdvancesAfterEachTripletForWritingAndReading) {
  Adapter adapter;
  outb(0x3C8, 0xFF);
  for (uint8_t v : {1, 2, 3, 0xFF, 5, 6}) outb(0x3C9, v);  // entries 255, then 0 (wrapped)
  EXPECT_EQ(adapter.vga.dac()[255], (pc::DacColor{1, 2, 3}));
  EXPECT_EQ(adapter.vga.dac()[0], (pc::DacColor{63, 5, 6}));  // six bits per component
  EXPECT_EQ(inb(0x3C8), 0x01);
  EXPECT_EQ(inb(0x3C7), 0x00);
  outb(0x3C7, 0xFF);
  EXPECT_EQ(inb(0x3C7), 0x03);
  uint8_t read[6];
  for (uint8_t& v : read) v = inb(0x3C9);
  EXPECT_EQ(std::vector<uint8_t>(read, read + 6), (std::vector<uint8_t>{1, 2, 3, 63, 5, 6}));
}

TEST(InputStatus, RetraceAndDisplayEnableCycleSoEveryWaitEnds) {
  Adapter adapter;
  // Each wait the driver makes, in each order, must finish within one frame of reads.
  auto waitFor = [](uint8_t bit, bool set) {
    for (unsigned reads = 1; reads <= 2 * pc::GeneralRegisters::FRAME_STEPS; ++reads)
      if (bool(inb(0x3DA) & bit) == set) return reads;
    return 0u;
  };
  for (int round = 0; round < 3; ++round) {
    EXPECT_NE(waitFor(0x08, true), 0u) << "retrace start";
    EXPECT_NE(waitFor(0x08, false), 0u) << "retrace end";
    EXPECT_NE(waitFor(0x01, false), 0u) << "display enabled";
    EXPECT_NE(waitFor(0x01, true), 0u) << "blanking start";
  }
}

TEST(PortDecoding, MiscellaneousOutputBit0MovesTheCrtcBetween3DxAnd3Bx) {
  Adapter adapter;
  EXPECT_EQ(inb(0x3CC) & 1, 1);
  outw(0x3D4, 0x5513);
  EXPECT_EQ(adapter.vga.crtc()[0x13], 0x55);
  EXPECT_EQ(inb(0x3B5), pc::Machine::OPEN_BUS);
  outb(0x3C2, uint8_t(inb(0x3CC) & ~1));
  outw(0x3D4, 0x2813);  // not decoded any more
  EXPECT_EQ(adapter.vga.crtc()[0x13], 0x55);
  outw(0x3B4, 0x2813);
  EXPECT_EQ(adapter.vga.crtc()[0x13], 0x28);
  EXPECT_EQ(inb(0x3DA), pc::Machine::OPEN_BUS);
  (void)inb(0x3BA);
}

TEST(Crtc, ProtectBitGuardsTimingButNotTheLineCompareBit) {
  Adapter adapter;
  vga_test::SetMode(0x12);  // leaves register 11h with bit 7 set
  const pc::Crtc& crtc = adapter.vga.crtc();
  outw(0x3D4, 0x0001);
  outw(0x3D4, 0x0F07);
  EXPECT_EQ(crtc[0x01], 0x4F);
  EXPECT_EQ(crtc[0x07], 0x2E);  // only bit 4 (line compare bit 8) followed: 3Eh -> 2Eh
  outw(0x3D4, 0x0511);          // clear the protect bit, as the 350-row list does first
  outw(0x3D4, 0x1F07);
  EXPECT_EQ(crtc[0x07], 0x1F);
}

struct KeptBitsCase {
  std::string name;
  pc::Board board;
  uint8_t index, written, kept;
};

void PrintTo(const KeptBitsCase& c, std::ostream* os) { *os << c.name; }

class CrtcBits : public testing::TestWithParam<KeptBitsCase> {};

TEST_P(CrtcBits, EachBoardKeepsTheBitsItsRegistersHave) {
  const KeptBitsCase& c = GetParam();
  Adapter adapter(c.board);
  outw(0x3D4, 0x0011);  // registers 0-7 writable on the VGA
  outw(0x3D4, uint16_t(c.index | c.written << 8));
  EXPECT_EQ(adapter.vga.crtc()[c.index], c.kept);
  if (adapter.vga.isVga()) {
    EXPECT_EQ(inb(0x3D5), c.kept);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, CrtcBits,
    testing::Values(KeptBitsCase{"VgaBlankingEnd", pc::VGA_BOARD, 0x16, 0xBA, 0x3A},
                    KeptBitsCase{"EgaBlankingEnd", pc::EGA_BOARD, 0x16, 0xBA, 0x1A},
                    KeptBitsCase{"VgaOverflow", pc::VGA_BOARD, 0x07, 0xFF, 0xFF},
                    KeptBitsCase{"EgaOverflow", pc::EGA_BOARD, 0x07, 0xFF, 0x3F},
                    KeptBitsCase{"VgaMaximumScanLine", pc::VGA_BOARD, 0x09, 0xCF, 0xCF},
                    KeptBitsCase{"EgaMaximumScanLine", pc::EGA_BOARD, 0x09, 0xCF, 0x0F},
                    KeptBitsCase{"VgaUnderline", pc::VGA_BOARD, 0x14, 0xFF, 0x7F},
                    KeptBitsCase{"EgaUnderline", pc::EGA_BOARD, 0x14, 0x5F, 0x1F},
                    KeptBitsCase{"VgaRetraceEnd", pc::VGA_BOARD, 0x11, 0xAB, 0xAB},
                    KeptBitsCase{"EgaRetraceEnd", pc::EGA_BOARD, 0x11, 0xAB, 0x2B}),
    [](const testing::TestParamInfo<KeptBitsCase>& info) { return info.param.name; });

TEST(Crtc, TheEgaHasNoProtectBit) {
  Adapter adapter(pc::EGA_BOARD);
  vga_test::SetMode(0x10);
  outw(0x3D4, 0x8511);  // bit 7 would protect registers 0-7 on the VGA
  outw(0x3D4, 0x0F07);
  outw(0x3D4, 0x4001);
  EXPECT_EQ(adapter.vga.crtc()[0x07], 0x0F);
  EXPECT_EQ(adapter.vga.crtc()[0x01], 0x40);
}

// Probes for chips this board is not must fail: unknown indices and ports do nothing and read
// a fixed value.
TEST(PortDecoding, UnknownIndicesAndPortsAreInert) {
  Adapter adapter;
  // Every register the board has, to see that no unknown index lands on one of them.
  auto known = [&adapter] {
    std::vector<uint8_t> values;
    const pc::Vga& vga = adapter.vga;
    for (unsigned i = 0; i < pc::Sequencer::COUNT; ++i) values.push_back(vga.sequencer()[i]);
    for (unsigned i = 0; i < pc::GraphicsController::COUNT; ++i) values.push_back(vga.graphicsController()[i]);
    for (unsigned i = 0; i < pc::Crtc::COUNT; ++i) values.push_back(vga.crtc()[i]);
    for (unsigned i = 0; i <= pc::AttributeController::COLOR_SELECT; ++i) values.push_back(vga.attributeController()[i]);
    return values;
  };
  const std::vector<uint8_t> before = known();
  outw(0x3C4, 0x0B0B);
  outb(0x3C4, 0x0B);
  EXPECT_EQ(inb(0x3C5), 0xFF);
  outw(0x3CE, 0x200F);
  EXPECT_EQ(inb(0x3CF), 0xFF);
  outb(0x3CE, 0x09);
  EXPECT_NE(inb(0x3CF), 0x00);
  outw(0x3D4, 0x0C33);
  EXPECT_NE(inb(0x3D5), 0x0C);
  (void)inb(0x3DA);
  outb(0x3C0, 0x16);
  uint8_t first = inb(0x3C1);
  outb(0x3C0, uint8_t(first ^ 0x10));
  (void)inb(0x3DA);
  outb(0x3C0, 0x16);
  EXPECT_EQ(inb(0x3C1), first);
  EXPECT_EQ(inb(0x3CD), 0xFF);
  EXPECT_EQ(inb(0x3D6), 0xFF);
  EXPECT_EQ(known(), before);
}

TEST(PortDecoding, TheEgaHasNoDacAndReadsBackNoRegisters) {
  Adapter adapter(pc::EGA_BOARD);
  outw(0x3CE, 0x0508);
  EXPECT_EQ(adapter.vga.graphicsController()[8], 0x05);
  for (uint16_t port : {0x3C1, 0x3C5, 0x3C7, 0x3C8, 0x3C9, 0x3CC, 0x3CF})
    EXPECT_EQ(inb(port), 0xFF) << std::hex << port;
  outb(0x3C8, 1);
  outb(0x3C9, 10);
  EXPECT_EQ(adapter.vga.dac()[1], (pc::DacColor{0, 0, 0}));
  outw(0x3D4, 0x120E);
  EXPECT_EQ(inb(0x3D5), 0x12);  // the cursor location is readable on the EGA too
  EXPECT_EQ(inb(0x3DA) & 0xF6, 0);
}

// Whatever a program writes to the ports and indices, and wherever it reads and writes the
// windows, every access and the picture made from it stay inside the adapter's arrays (the
// sanitizer build checks this).
TEST(PortDecoding, AnyPortIndexAndValueStaysInsideTheAdapter) {
  for (const pc::Board& board : {pc::VGA_BOARD, pc::EGA_BOARD, pc::Board{pc::BoardKind::Ega, "ega", 64}}) {
    Adapter adapter(board);
    std::mt19937 random(1);
    pc::Picture picture;
    for (uint16_t port = 0x3B0; port <= 0x3DF; ++port) {
      for (unsigned index = 0; index < 256; ++index) {
        outb(port, uint8_t(index));
        outb(uint16_t(port + 1), uint8_t(random()));
        (void)inb(uint16_t(port + 1));
      }
      pc::Present(adapter.vga, picture);
    }
    for (int i = 0; i < 20000; ++i) {
      const uint16_t segment = uint16_t(0xA000 + (random() & 0x1FFF)), offset = uint16_t(random());
      if (random() & 1) {
        videoWriteByte(segment, offset, uint8_t(random()));
      } else {
        (void)videoReadByte(segment, offset);
      }
    }
    pc::Present(adapter.vga, picture);
    EXPECT_LE(picture.width, 256 * 9);
    EXPECT_LE(picture.height, 2048);
    EXPECT_EQ(picture.rgb.size(), size_t(picture.width) * size_t(picture.height));
  }
}

TEST(ChangedFlag, SetByMemoryAndRegisterWritesNotByReads) {
  Adapter adapter;
  adapter.vga.clearChanged();
  (void)videoReadByte(VIDEO_SEGMENT_TEXT, 0);
  (void)inb(0x3DA);
  EXPECT_FALSE(adapter.vga.changed());
  videoWriteByte(VIDEO_SEGMENT_TEXT, 0, 'x');
  EXPECT_TRUE(adapter.vga.changed());
  adapter.vga.clearChanged();
  outb(0x3C8, 0);
  EXPECT_TRUE(adapter.vga.changed());
}

}  // namespace
