// Entering the EGA and VGA modes: the BIOS mode, the 350-row timing, the font, the page
// layout, the attribute palette and border, the routine set and what a failed call leaves.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/mode_fixture.h"
#include "graphics/mode_setup.h"
#include "driver/palette.h"
#include "input/mouse.h"

namespace modes_test {
namespace {

struct SetModeCase {
  const char* name;
  pc::Board board;
  int16_t height, flags;
  uint8_t biosMode;
  unsigned rows;  // scan lines the CRT controller displays
  int16_t charHeight;
  uint16_t singlePage;
  bool vgaPalette;  // attribute registers set to the identity, border register 255
};

// Lets GoogleTest print the row's name when a test fails.
void PrintTo(const SetModeCase& c, std::ostream* os) { *os << c.name; }

class SetModeRow : public AdapterTest, public ::testing::WithParamInterface<SetModeCase> {};

TEST_P(SetModeRow, EntersTheMode) {
  const SetModeCase& c = GetParam();
  Plug(c.board);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, c.height, 16, c.flags), 0);

  EXPECT_EQ(BiosModeNow(), c.biosMode);
  EXPECT_EQ(vga().crtc().displayedScanLines(), c.rows);
  EXPECT_EQ(graphicsState.charHeight, c.charHeight);
  EXPECT_EQ(graphicsState.charWidth, 8);
  // Interrupt vector 43h, at address 0:10Ch, points to the BIOS character table. The offset word
  // comes first and the segment word follows.
  uint16_t fontOffset = peekWord(0, 0x43 * 4), fontSegment = peekWord(0, 0x43 * 4 + 2);
  EXPECT_EQ(graphicsState.font, resolveFarPointer(fontSegment, fontOffset));
  EXPECT_EQ(graphicsState.color, 15);
  EXPECT_EQ(graphicsState.textBackground, 0);
  EXPECT_EQ(graphicsState.videoMemoryKb, c.board.videoKb);
  EXPECT_EQ(driverState.singlePage, c.singlePage);
  EXPECT_EQ(driverState.lastBank, 3);
  EXPECT_EQ(driverState.bytesPerLine, 640);
  EXPECT_EQ(driverState.startUnitsPerRow, 160);
  // Both values lie outside the screen, so they must be clamped: x to 0 and y to the last row, 349
  // or 479.
  MoveMouseTo(-5, 32767);
  EXPECT_EQ(CursorX(), 0) << "the mouse is held on the screen";
  EXPECT_EQ(CursorY(), c.height - 1);
  MoveMouseTo(32767, 0);
  EXPECT_EQ(CursorX(), 639);

  if (c.vgaPalette) {
    // With register i holding i, a pixel's value selects the colour register of the same number.
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(ReadAttribute(i), i) << "register " << int(i);
    // Register 11h is the border colour. It points at colour register 255, which has to be black
    // for the border to be black.
    EXPECT_EQ(ReadAttribute(0x11), 0xFF) << "the border shows register 255";
    EXPECT_EQ(ReadDac(255), (Rgb{0, 0, 0}));
    // Bit 5 of the mode control register keeps the part below a split screen from panning. It is
    // expected exactly where singlePage is set.
    bool splitUnpanned = (ReadAttribute(0x10) & 0x20) != 0;
    EXPECT_EQ(splitUnpanned, c.singlePage != 0);
  }
}

// The singlePage column agrees with the memory of one plane, a quarter of the board's. A 350-row
// page takes 640 * 350 / 8 = 28000 bytes, so two fit in the 65536 of a 256 KB board but not in the
// 32768 of a 128 KB one. A 480-row page takes 38400, and two no longer fit even in 65536.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetModeRow,
    ::testing::Values(
        SetModeCase{"Ega128", Ega(128), 350, 1, 0x10, 350, 14, 1, false},
        SetModeCase{"Ega256", Ega(256), 350, 1, 0x10, 350, 14, 0, false},
        SetModeCase{"EgaEntryOnVga", Vga(256), 350, 1, 0x10, 350, 14, 0, false},
        SetModeCase{"Vga350", Vga(256), 350, 0, 0x10, 350, 14, 0, true},
        SetModeCase{"Vga480", Vga(256), 480, 0, 0x12, 480, 16, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdapterTest, EgaEntryLeavesTheBiosPalette) {
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 16, 1), 0);
  // Neither value is the identity, 6 or 15, that the VGA entry would have written.
  EXPECT_EQ(ReadAttribute(6), 0x14) << "the EGA brown";
  EXPECT_EQ(ReadAttribute(15), 0x3F);
}

// The same colour through the two routine sets: the EGA set writes the attribute palette,
// the VGA set the colour registers.
TEST_F(AdapterTest, TheEgaFlagChoosesThePaletteRoutines) {
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  PaletteColor white;
  white.SetRgb(255, 255, 255);
  white.flags = 0;
  PaletteColor blue;
  blue.SetRgb(0, 0, 21);
  blue.flags = 0;

  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 16, 1), 0);
  // Read after SetMode and before the palette calls, so that only those calls could make a
  // difference.
  Rgb dac1 = ReadDac(1), dac15 = ReadDac(15);
  SetPaletteEntry(white, 1);
  SetPaletteEntry(blue, 15);
  EXPECT_EQ(ReadAttribute(1), 0x3F) << "(blue | green | red) & 3Fh: bright white";
  // Blue 21 with no red or green gives (21 | 0 | 0) & 3Fh = 21.
  EXPECT_EQ(ReadAttribute(15), 21);
  EXPECT_EQ(ReadDac(1), dac1) << "the colour registers are not touched";
  EXPECT_EQ(ReadDac(15), dac15);

  // Same size and colours, but without the flag: the mode is set again to get the other palette
  // routines.
  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 16, 0), 0);
  SetPaletteEntry(white, 15);
  // 255 & 63 is 63 for each component.
  EXPECT_EQ(ReadDac(15), (Rgb{63, 63, 63})) << "only the low 6 bits count";
  EXPECT_EQ(ReadAttribute(15), 15) << "the attribute register stays the identity";
}

TEST_F(AdapterTest, AFailedSetModeChangesOnlyTheFourMetrics) {
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
  // A successful SetMode sets the colour to 15, so a 9 that survives shows that the set-up was
  // never reached.
  graphicsState.color = 9;
  graphicsState.writeMode = Xor;
  GraphicsState before = graphicsState;
  DriverState driverBefore = driverState;
  // Cleared right before the failing call, so a change seen afterwards can only come from that
  // call.
  vga().clearChanged();

  // The requested metrics are stored even though the call fails. Until the next successful call
  // graphicsState says 800 by 600 while the adapter is still in mode 12h.
  EXPECT_EQ(graphicsSystem.SetMode(800, 600, 256, 1), -1);

  EXPECT_EQ(graphicsState.screenWidth, 800);
  EXPECT_EQ(graphicsState.screenHeight, 600);
  EXPECT_EQ(graphicsState.colorCount, 256);
  EXPECT_EQ(graphicsState.modeFlags, 1);
  // The four metrics are put back in a copy, so one comparison of the whole structure covers every
  // other field.
  GraphicsState after = graphicsState;
  after.screenWidth = before.screenWidth;
  after.screenHeight = before.screenHeight;
  after.colorCount = before.colorCount;
  after.modeFlags = before.modeFlags;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "nothing else changed";
  EXPECT_EQ(std::memcmp(&driverState, &driverBefore, sizeof driverBefore), 0);
  EXPECT_FALSE(vga().changed()) << "the screen is untouched";
  EXPECT_EQ(BiosModeNow(), 0x12);

  // And the next call works as usual.
  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 16, 0), 0);
  EXPECT_EQ(BiosModeNow(), 0x10);
  EXPECT_EQ(graphicsState.screenHeight, 350);
  EXPECT_EQ(graphicsState.color, 15);
}

TEST_F(AdapterTest, CrtcList350WritesItsPairsThenTheSyncPolarity) {
  Plug(Vga(256));
  graphicsSystem.DetectAdapter();
  // Mode 13h displays 400 scan lines, so the 350 found below must come from the list.
  SetBiosMode(0x13);
  WriteCrtcList350(crtcList350A);
  for (int i = 0; i < crtcList350A.count; ++i) {
    uint8_t index = crtcList350A.pairs[i][0];
    // The VGA keeps seven bits of the vertical blanking end.
    uint8_t kept = index == 0x16 ? 0x7F : 0xFF;
    EXPECT_EQ(ReadCrtc(index), crtcList350A.pairs[i][1] & kept) << "register " << std::hex << int(index);
  }
  EXPECT_EQ(vga().crtc().displayedScanLines(), 350u);
  // The top two bits of the miscellaneous output register are the sync polarities. The value 10 in
  // binary tells a VGA monitor to expect 350 lines.
  EXPECT_EQ(inb(0x3CC) & 0xC0, 0x80);
  // With a count of 13 the pairs in use are 0 to 12. Pair 13 is already filled in but lies just
  // past the end.
  EXPECT_EQ(crtcList350B.count, 13) << "the Video Seven pair is off until detected";
  EXPECT_EQ(crtcList350B.pairs[13][0], 0x17);
  EXPECT_EQ(crtcList350B.pairs[13][1], 0xE3);
}

}  // namespace
}  // namespace modes_test
