// A picture kept from one present to the next converts only what changed, and is always the
// picture a new one would be: after video writes, after register writes that change every row,
// with several pictures of one adapter, and across adapters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/monitor/presenter.h"
#include "platform/vga/adapter_fixture.h"
#include "platform/boards.h"

namespace {

using vga_test::Adapter;
using vga_test::PutPixel16;

// Checks incremental presenting by driving an emulated adapter through ports, video memory and
// BIOS calls, then comparing a long-lived picture with one converted from scratch. The usual path
// is to build an Adapter, set a mode, present once to use up the initial whole conversion, make a
// change, and present again. PresentKept does the comparison and hands back the converted rows,
// which also empties the picture's record, so its next result covers only what came later. Row
// spans are half-open: {200, 201} is row 200 alone, and {0, 0} is empty.
pc::RowSpan Rows(int first, int end) { return {first, end}; }

// Presents into the kept picture and checks it against a new one; returns the rows converted.
pc::RowSpan PresentKept(const pc::Vga& vga, pc::Picture& kept) {
  pc::Present(vga, kept);
  pc::Picture fresh;
  pc::Present(vga, fresh);
  EXPECT_EQ(kept.width, fresh.width);
  EXPECT_EQ(kept.height, fresh.height);
  EXPECT_EQ(kept.indices, fresh.indices);
  EXPECT_EQ(kept.rgb, fresh.rgb);
  // Taking the rows clears them, so a caller that ignores the result still resets the baseline for
  // its next call.
  return kept.takeChangedRows();
}

struct Step {
  std::string name;
  // Receives no adapter and acts through the global port, memory and interrupt calls, so the test
  // must have its Adapter built and its mode set before running it.
  std::function<void()> change;
  // The rows a 640x480 planar picture converts for it; an empty span: none.
  pc::RowSpan rows;
};

// GoogleTest finds this by argument-dependent lookup and shows the step's name in failure
// messages.
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

// The parameterized runs are registered as Changes/KeptPicture, so the plain TEST cases below can
// share the name without a fixture clash.
class KeptPicture : public testing::TestWithParam<Step> {};

TEST_P(KeptPicture, ConvertsWhatChangedAndEqualsANewPicture) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  // Colours run from 1 to 15, never 0, so palette and DAC changes have drawn pixels to act on.
  for (unsigned y = 0; y < 480; y += 7) PutPixel16(y % 640, y, uint8_t(y % 15 + 1));
  pc::Picture kept;
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(0, 480)) << "a new picture converts every row";
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(0, 0)) << "nothing changed, nothing converted";
  GetParam().change();
  const pc::RowSpan rows = PresentKept(adapter.vga, kept);
  // Writes mark whole chunks of memory, so a neighbouring row may come along.
  if (GetParam().rows.empty()) {
    EXPECT_TRUE(rows.empty());
  } else {
    EXPECT_LE(rows.first, GetParam().rows.first);
    EXPECT_GE(rows.end, GetParam().rows.end);
    // The slack is two rows in total: for a change to row 200 alone, at most three rows may be
    // converted.
    EXPECT_LE(rows.end - rows.first, GetParam().rows.end - GetParam().rows.first + 2);
  }
}

// In a word write to an index port the low byte is the register and the high byte its value:
// 0x500D puts 50h in CRTC register 0Dh, moving the start by 80 bytes, one row. PixelsOnTwoRows
// expects 10 to 301 because a picture reports one span, including the untouched rows between. Mode
// 0x92 is 12h with bit 7 set, which tells the BIOS not to clear video memory.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPicture,
    testing::Values(
        Step{"OnePixel", [] { PutPixel16(100, 200, 12); }, Rows(200, 201)},
        Step{"PixelsOnTwoRows", [] { PutPixel16(5, 10, 9); PutPixel16(600, 300, 9); }, Rows(10, 301)},
        Step{"LastPixel", [] { PutPixel16(639, 479, 14); }, Rows(479, 480)},
        // Drawing's own register writes steer the CPU's access and leave the picture alone.
        Step{"MapMaskBitMaskAndWriteMode", [] { outw(0x3C4, 0x0302); outw(0x3CE, 0x0F08); outw(0x3CE, 0x0205); },
             Rows(0, 0)},
        Step{"ReadsOnly", [] { (void)videoReadByte(VIDEO_SEGMENT_GRAPHICS, 80); (void)inb(0x3DA); }, Rows(0, 0)},
        Step{"DacColour", [] { outb(0x3C8, 1); outb(0x3C9, 63); outb(0x3C9, 0); outb(0x3C9, 0); }, Rows(0, 480)},
        Step{"DacPixelMask", [] { outb(0x3C6, 0x07); }, Rows(0, 480)},
        Step{"PaletteRegister", [] { (void)inb(0x3DA); outb(0x3C0, 0x02); outb(0x3C0, 0x3F); outb(0x3C0, 0x20); },
             Rows(0, 480)},
        Step{"PixelPanning", [] { (void)inb(0x3DA); outb(0x3C0, 0x33); outb(0x3C0, 0x02); }, Rows(0, 480)},
        Step{"DisplayStart", [] { outw(0x3D4, 0x500D); }, Rows(0, 480)},
        Step{"Offset", [] { outw(0x3D4, 0x2913); }, Rows(0, 480)},
        Step{"LineCompare", [] { outw(0x3D4, 0x6418); outb(0x3D4, 0x07); outb(0x3D5, inb(0x3D5) & ~0x10); },
             Rows(0, 480)},
        Step{"ScreenOff", [] { outw(0x3C4, 0x2101); }, Rows(0, 480)},
        Step{"PaletteHidden", [] { (void)inb(0x3DA); outb(0x3C0, 0x11); outb(0x3C0, 0x04); }, Rows(0, 480)},
        Step{"BiosPalette", [] { Registers r{}; r.ax = 0x1000; r.bx = 0x3F04; callInterrupt(0x10, r); },
             Rows(0, 480)},
        Step{"BiosModeSetKeepingMemory", [] { vga_test::SetMode(0x92); }, Rows(0, 480)}),
    [](const testing::TestParamInfo<Step>& info) { return info.param.name; });

TEST(KeptPicture, BlankedRowsStayBlankWhileDrawingGoesOnAndComeBackWithTheScreen) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  pc::Picture kept;
  PresentKept(adapter.vga, kept);
  outw(0x3C4, 0x2101);  // screen off
  PresentKept(adapter.vga, kept);
  PutPixel16(3, 40, 15);
  // Drawing is still tracked while the screen is off: the row is converted, but its colours stay
  // black.
  EXPECT_EQ(PresentKept(adapter.vga, kept).first, 40);
  EXPECT_EQ(kept.rgb[40 * 640 + 3], 0u);
  outw(0x3C4, 0x0101);  // screen on
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(0, 480));
  EXPECT_EQ(kept.rgb[40 * 640 + 3], 0xFFFFFFu);
}

TEST(KeptPicture, EachOfTwoPicturesSeesEveryChange) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  pc::Picture window, screenshot;
  PresentKept(adapter.vga, window);
  PresentKept(adapter.vga, screenshot);
  PutPixel16(8, 8, 4);
  PresentKept(adapter.vga, screenshot);
  // The screenshot was presented first after the pixel was drawn, so this fails if one picture's
  // present clears change marks that another still needs.
  EXPECT_EQ(PresentKept(adapter.vga, window).first, 8) << "the other picture's present took nothing from this one";
}

TEST(KeptPicture, ChangedRowsGatherUntilTaken) {
  Adapter adapter;
  vga_test::SetMode(0x12);
  pc::Picture kept;
  pc::Present(adapter.vga, kept);
  // Drops the initial 0 to 480 span, which would otherwise satisfy both bounds below whatever the
  // later presents recorded.
  kept.takeChangedRows();
  PutPixel16(0, 30, 1);
  pc::Present(adapter.vga, kept);
  PutPixel16(0, 300, 1);
  pc::Present(adapter.vga, kept);
  // Two presents without a take between them must merge into one span reaching from row 30 through
  // row 300.
  const pc::RowSpan rows = kept.takeChangedRows();
  EXPECT_LE(rows.first, 30);
  EXPECT_GE(rows.end, 301);
  EXPECT_TRUE(kept.takeChangedRows().empty());
}

TEST(KeptPicture, APictureOfAnotherAdapterIsConvertedWhole) {
  // Declared outside the block so that it outlives the first adapter and still holds its pixels
  // when the second is presented.
  pc::Picture kept;
  {
    Adapter first;
    vga_test::SetMode(0x12);
    PutPixel16(1, 1, 9);
    pc::Present(first.vga, kept);
  }
  Adapter second;
  vga_test::SetMode(0x12);
  EXPECT_EQ(PresentKept(second.vga, kept), Rows(0, 480));
  // Index 641 is row 1, column 1, where the first adapter had colour 9; a leftover would show
  // here.
  EXPECT_EQ(kept.indices[641], 0);
}

TEST(KeptPicture, PackedAndTextModesConvertTheChangedRowsToo) {
  Adapter adapter;
  vga_test::SetMode(0x13);
  pc::Picture kept;
  PresentKept(adapter.vga, kept);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 120 * 320 + 5, 40);
  const pc::RowSpan packedRows = PresentKept(adapter.vga, kept);
  EXPECT_LE(packedRows.first, 120);
  EXPECT_GE(packedRows.end, 121);
  EXPECT_LE(packedRows.end - packedRows.first, 2);
  vga_test::SetMode(0x03);
  // Uses up the whole conversion caused by the mode change, so the next result reflects the
  // character write alone.
  PresentKept(adapter.vga, kept);
  videoWriteWord(VIDEO_SEGMENT_TEXT, 2 * (80 * 3 + 10), 0x1E41);  // character row 3: lines 48-63
  // One changed cell converts its full character row: 3 * 16 = 48 up to 64.
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(48, 64));
}

// A chip's bank register steers the CPU's access only; its start address bits move the picture.
TEST(KeptPicture, ABankSwitchLeavesTheRowsAloneAndTheChipsStartBitsChangeThemAll) {
  Adapter adapter(pc::DEFAULT_BOARD.board);
  vga_test::SetMode(0x2E);  // 640x480x256
  pc::Picture kept;
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(0, 480));
  outb(0x3CD, 0x11);  // read and write bank 1
  EXPECT_TRUE(PresentKept(adapter.vga, kept).empty());
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 0, 40);  // byte 65536: row 102, column 256
  const pc::RowSpan rows = PresentKept(adapter.vga, kept);
  EXPECT_LE(rows.first, 102);
  EXPECT_GE(rows.end, 103);
  EXPECT_LE(rows.end - rows.first, 2);
  // Offset 0 of the window landed in bank 1: 65536 - 102 * 640 = 256, the column checked.
  EXPECT_EQ(kept.indices[102 * 640 + 256], 40);
  outw(0x3D4, 0x0133);  // start address bit 16
  EXPECT_EQ(PresentKept(adapter.vga, kept), Rows(0, 480));
}

TEST(Presenter, PackedPanningMovesThePictureOnePixelPerTwoSteps) {
  Adapter adapter;
  vga_test::SetMode(0x13);
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, 3, 40);
  (void)inb(0x3DA);
  // Index 13h with bit 5 also set, which keeps the palette driving the display while the panning
  // register is written.
  outb(0x3C0, 0x33);
  outb(0x3C0, 0x04);
  pc::Picture picture;
  pc::Present(adapter.vga, picture);
  // Panning value 4 is two pixels in this mode, so the pixel written at column 3 appears at column
  // 1.
  EXPECT_EQ(picture.indices[1], 40);
  EXPECT_EQ(picture.rgb[1], 0xFF0000u);
}

}  // namespace
