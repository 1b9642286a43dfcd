/*
 * Enters a display mode from a table row, so the chips differ in data and small hook routines. A
 * routine of setUpRoutines passes its row to RunSetUp, which takes the font from a standard mode,
 * resets driverState, settles banks and pages, enters the final mode and then patches registers on
 * top of it. The order matters: a mode set reprograms the registers, and the later hooks adjust
 * driverState fields stored just before them. Detection must already have stored the CRT
 * controller port, and the caller graphicsState.videoMemoryKb.
 */
#include "graphics/set_up_rows.h"

#include <array>
#include <utility>

#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "graphics/mode_setup.h"

namespace {

// Trident: a read of the version register switches sequencer registers 0Dh and 0Eh to their
// new-mode meaning, as the chip's modes expect.
void ReadTridentVersion() { readIndexedRegister(SEQUENCER_PORT, 0x0B); }

// Trident 8900 (version 3 and up) whose new-mode control 2 has bit 0 set after the 640x480
// mode set: the set-up moves it to the 25 MHz clock (miscellaneous output E3h), the old-mode
// control value 30h and the standard 640-pixel horizontal timing, after which the start
// address counts 80 units a row.
void TridentFix640x480() {
  if (graphicsState.adapter != ADAPTER_TRIDENT_3) return;
  if ((readIndexedRegister(SEQUENCER_PORT, 0x0D) & 0x01) == 0) return;
  outb(MISC_OUTPUT_WRITE_PORT, 0xE3);
  // Index 0Dh reaches two registers: this write lands in the new-mode one and the 30h below in the
  // old-mode one, because the write to 0Bh between them switches the meaning.
  setIndexedRegister(SEQUENCER_PORT, 0x0D, 0x00);
  setIndexedRegister(SEQUENCER_PORT, 0x0B, 0x00);  // a write selects the old-mode registers
  setIndexedRegister(SEQUENCER_PORT, 0x0D, 0x30);
  ReadTridentVersion();
  const uint16_t crtc = driverState.crtcPort;
  // Register 11h comes first because 0Ch has bit 7 clear, which lifts the write protection of
  // registers 0-7. The last pair sets the row offset to 28h = 40, half of the 80 start units
  // stored below.
  static constexpr uint8_t TIMING[][2] = {{0x11, 0x0C}, {0x00, 0x5F}, {0x01, 0x4F},
                                          {0x02, 0x50}, {0x03, 0x82}, {0x04, 0x54},
                                          {0x05, 0x80}, {0x13, 0x28}};
  for (const auto& pair : TIMING) setIndexedRegister(crtc, pair[0], pair[1]);
  driverState.startUnitsPerRow = 80;
}

// Trident: a start address that counts fewer than 160 units a row needs no high bit.
void TridentStartKind640x480() {
  // The row gives no unit count, so the 160 of ResetDriverState still stands unless the fix ran:
  // 160 selects START_TRIDENT, 80 keeps the row's START_STANDARD.
  TridentFix640x480();
  if (driverState.startUnitsPerRow >= 160) driverState.displayStartKind = START_TRIDENT;
}

// Reads the splitHalved that SetDisplayStartFields has just worked out, so it must run after it;
// the row's 256 units then become 128.
void TridentHalved1024x768() {
  if (driverState.splitHalved) driverState.startUnitsPerRow = 128;
}

// ATI 640x350: with a second page, the start counts 8-pixel units, 80 a row.
void AtiSecondPage640x350() {
  // From 512 KB up, UseSecondPageFrom has cleared singlePage and the count becomes 80; below that,
  // the row's 0 leaves the default 160.
  if (driverState.singlePage == 0) driverState.startUnitsPerRow = 80;
}

// Video Seven: EAh to sequencer 06h unlocks the extension registers the bank select uses.
void UnlockVideoSeven() { setIndexedRegister(SEQUENCER_PORT, 0x06, 0xEA); }

// Chips and Technologies: in set-up mode, bit 7 of the option register enables the extensions.
void EnableChipsExtensions() {
  // The option register is written between entering set-up mode (1Eh) and leaving it (0Eh), so the
  // three writes belong together in this order.
  outb(CHIPS_SETUP_PORT, 0x1E);
  outb(CHIPS_OPTION_PORT, 0x80);
  outb(CHIPS_SETUP_PORT, 0x0E);
}

// Register block, index and mask of the test that sets splitHalved. Every mask bit must read as
// set: for Ahead's 0Ch, a register value of 08h does not count.
constexpr HalvedBy NOT_HALVED{HalvedBlock::None, 0, 0};
constexpr HalvedBy AHEAD_HALVED{HalvedBlock::GraphicsController, 0x1C, 0x0C};
constexpr HalvedBy GENOA_HALVED{HalvedBlock::Crtc, 0x2F, 0x01};
constexpr HalvedBy TRIDENT_HALVED{HalvedBlock::Crtc, 0x1E, 0x04};
constexpr HalvedBy ET3000_HALVED{HalvedBlock::Crtc, 0x25, 0x80};
constexpr HalvedBy ET4000_HALVED{HalvedBlock::Crtc, 0x35, 0x80};

constexpr SetUpFamily EGA = SetUpFamily::Ega;
constexpr SetUpFamily VGA = SetUpFamily::Vga16;
constexpr SetUpFamily SVGA = SetUpFamily::SuperVga;
constexpr ModeCall BIOS = ModeCall::Bios;
constexpr ModeCall V7 = ModeCall::VideoSeven;
constexpr ModeCall TSENG_1 = ModeCall::TsengFirst;
constexpr ModeCall TSENG_2 = ModeCall::TsengSecond;
constexpr ModeCall TSENG_3 = ModeCall::TsengThird;
constexpr Crtc350 NO_LIST = Crtc350::None;
constexpr Crtc350 LIST_A = Crtc350::A;
constexpr Crtc350 LIST_B = Crtc350::B;
// A threshold for rows without a second page; such rows repeat their last bank in the last2
// column.
constexpr uint16_t NEVER = NO_SECOND_PAGE;
// Needed because 0 is a real panFlags value (ATI 800x600). ResetDriverState does not touch
// panFlags either, so a kept value is whatever was there before.
constexpr int16_t KEPT = PAN_FLAGS_KEPT;
constexpr auto TRIDENT = ReadTridentVersion;

}  // namespace

// Rows in SetUpRowId order.
const SetUpRow setUpRows[SET_UP_ROW_COUNT] = {
    // family width height std  call     chip  bpl   last  2nd    last2 list     before
    //   kind units panFlags halved halvedBy fixedPanY chipWrites
    // 1-3: EGA 640x350x16, VGA 640x350x16, VGA 640x480x16
    {EGA, 640, 350, 0x10, BIOS, 0x10, 0, 3, 256, 3, NO_LIST, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {VGA, 640, 350, 0x10, BIOS, 0x10, 0, 3, 256, 3, NO_LIST, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {VGA, 640, 480, 0x12, BIOS, 0x12, 0, 3, NEVER, 3, NO_LIST, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    // 4-7: Ahead
    {SVGA, 640, 350, 0x10, BIOS, 0x60, 640, 3, 512, 7, LIST_A, nullptr,
     START_STANDARD, 80, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, BIOS, 0x61, 640, 4, 640, 9, NO_LIST, nullptr,
     START_AHEAD, 80, KEPT, 0, AHEAD_HALVED, 0, nullptr},
    {SVGA, 800, 600, 0x12, BIOS, 0x62, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_AHEAD, 100, KEPT, 0, AHEAD_HALVED, 0, nullptr},
    {SVGA, 1024, 768, 0x12, BIOS, 0x63, 1024, 12, NEVER, 12, NO_LIST, nullptr,
     START_AHEAD, 128, KEPT, 0, AHEAD_HALVED, 0, nullptr},
    // 8-10: ATI
    {SVGA, 640, 350, 0x10, BIOS, 0x61, 640, 3, 512, 7, LIST_A, nullptr,
     START_STANDARD, 0, 0x11, 0, NOT_HALVED, 0, AtiSecondPage640x350},
    {SVGA, 640, 480, 0x12, BIOS, 0x62, 640, 4, 640, 9, NO_LIST, nullptr,
     START_STANDARD, 80, 0x11, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 800, 600, 0x12, BIOS, 0x63, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_STANDARD, 100, 0, 1, NOT_HALVED, 0, nullptr},
    // 11-13: Genoa
    {SVGA, 640, 350, 0x10, BIOS, 0x7E, 640, 3, NEVER, 3, LIST_B, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, BIOS, 0x5C, 640, 4, 640, 9, NO_LIST, nullptr,
     START_STANDARD, 80, KEPT, 0, GENOA_HALVED, 0, nullptr},
    {SVGA, 800, 600, 0x12, BIOS, 0x5E, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_STANDARD, 100, KEPT, 0, GENOA_HALVED, 0, nullptr},
    // 14-17: Trident
    {SVGA, 640, 350, 0x10, BIOS, 0x5C, 640, 3, 512, 7, LIST_B, TRIDENT,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, BIOS, 0x5D, 640, 4, 640, 9, NO_LIST, TRIDENT,
     START_STANDARD, 0, KEPT, 0, TRIDENT_HALVED, 0, TridentStartKind640x480},
    {SVGA, 800, 600, 0x12, BIOS, 0x5E, 800, 7, NEVER, 7, NO_LIST, TRIDENT,
     START_TRIDENT, 200, KEPT, 0, TRIDENT_HALVED, 0, nullptr},
    {SVGA, 1024, 768, 0x12, BIOS, 0x62, 1024, 12, NEVER, 12, NO_LIST, TRIDENT,
     START_TRIDENT, 256, KEPT, 0, TRIDENT_HALVED, 0, TridentHalved1024x768},
    // 18-20: Video Seven
    {SVGA, 640, 350, 0x10, V7, 0x66, 640, 3, NEVER, 3, LIST_B, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, UnlockVideoSeven},
    {SVGA, 640, 480, 0x12, V7, 0x67, 640, 4, 640, 9, NO_LIST, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, UnlockVideoSeven},
    {SVGA, 800, 600, 0x12, V7, 0x69, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_STANDARD, 200, KEPT, 0, NOT_HALVED, 0, UnlockVideoSeven},
    // 21-22: Paradise
    {SVGA, 640, 350, 0x10, BIOS, 0x5E, 640, 3, 512, 7, LIST_A, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, BIOS, 0x5F, 640, 4, 640, 9, NO_LIST, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    // 23-24: Chips and Technologies
    {SVGA, 640, 350, 0x10, BIOS, 0x78, 640, 3, NEVER, 3, LIST_B, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, EnableChipsExtensions},
    {SVGA, 640, 480, 0x12, BIOS, 0x79, 640, 4, 640, 9, NO_LIST, nullptr,
     START_CHIPS, 0, KEPT, 0, NOT_HALVED, 0, EnableChipsExtensions},
    // 25-27: ET3000
    {SVGA, 640, 350, 0x10, TSENG_1, 0, 640, 3, 512, 7, LIST_A, nullptr,
     START_STANDARD, 80, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, TSENG_2, 0, 640, 4, 640, 9, NO_LIST, nullptr,
     START_STANDARD, 80, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 800, 600, 0x12, TSENG_3, 0, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_STANDARD, 100, KEPT, 0, ET3000_HALVED, 0, nullptr},
    // 28-31: ET4000
    {SVGA, 640, 350, 0x10, TSENG_1, 0, 640, 3, 512, 7, LIST_A, nullptr,
     START_STANDARD, 0, KEPT, 0, NOT_HALVED, 0, nullptr},
    {SVGA, 640, 480, 0x12, BIOS, 0x2E, 640, 4, 640, 9, NO_LIST, nullptr,
     START_ET4000, 0, KEPT, 0, ET4000_HALVED, 0, nullptr},
    {SVGA, 800, 600, 0x12, BIOS, 0x30, 800, 7, 1024, 14, NO_LIST, nullptr,
     START_ET4000, 200, KEPT, 0, ET4000_HALVED, 0, nullptr},
    {SVGA, 1024, 768, 0x12, BIOS, 0x38, 1024, 12, NEVER, 12, NO_LIST, nullptr,
     START_ET4000, 256, KEPT, 0, ET4000_HALVED, 1, nullptr},
};

namespace {

// The Tseng cases read tsengModes at the time of the call, so numbers rewritten by detection take
// effect, and the chipMode of 0 in those rows goes unused. Video Seven modes go through their own
// BIOS function with the mode in BL, for example 67h for 640x480.
void EnterFinalMode(const SetUpRow& row) {
  Registers r{};
  switch (row.call) {
    case ModeCall::Bios: SetBiosMode(row.chipMode); return;
    case ModeCall::TsengFirst: SetBiosMode(uint8_t(tsengModes[0])); return;
    case ModeCall::TsengSecond: SetBiosMode(uint8_t(tsengModes[1])); return;
    case ModeCall::TsengThird: SetBiosMode(uint8_t(tsengModes[2])); return;
    case ModeCall::VideoSeven:
      r.ax = 0x6F05;
      r.bl = row.chipMode;
      callInterrupt(VIDEO_BIOS, r);
      return;
  }
}

// The caller must rule out HalvedBlock::None first: it would read the graphics controller, and its
// mask of 0 would make the comparison true.
bool RegisterBitsSet(const HalvedBy& test) {
  uint16_t port = test.block == HalvedBlock::Crtc ? driverState.crtcPort : GRAPHICS_PORT;
  return (readIndexedRegister(port, test.index) & test.mask) == test.mask;
}

// Runs after the final mode set, because the register tested by halvedBy has to hold what that
// mode put there.
void SetDisplayStartFields(const SetUpRow& row) {
  driverState.displayStartKind = row.displayStartKind;
  // Zero keeps the default of 160 units a row from ResetDriverState.
  if (row.startUnitsPerRow != 0) driverState.startUnitsPerRow = row.startUnitsPerRow;
  if (row.panFlags != PAN_FLAGS_KEPT) driverState.panFlags = uint16_t(row.panFlags);
  driverState.splitHalved = row.splitHalved;
  // The test can only turn splitHalved on; a 1 given by the row itself, as for ATI 800x600, stands
  // without one.
  if (row.halvedBy.block != HalvedBlock::None && RegisterBitsSet(row.halvedBy)) {
    driverState.splitHalved = 1;
  }
  driverState.fixedPanY = row.fixedPanY;
}

// The mode table takes plain functions without arguments, so each row gets a captureless lambda
// with its index compiled in. Slot n runs setUpRows[n - 1]: slot 3 runs setUpRows[2], VGA 640x480.
// Slot 0 is null and must not be called.
template <std::size_t... Rows>
constexpr auto RoutinesFor(std::index_sequence<Rows...>) {
  return std::array<void (*)(), sizeof...(Rows) + 1>{
      nullptr, +[] { RunSetUp(setUpRows[Rows]); }...};
}

}  // namespace

void RunSetUp(const SetUpRow& row) {
  TakeStandardModeFont(row.standardMode);
  ResetDriverState();
  // A row with 0 here keeps the defaults of 640 bytes and last bank 3, and its own lastBank is
  // ignored. This must precede UseSecondPageFrom, which may raise lastBank.
  if (row.bytesPerLine != 0) {
    driverState.bytesPerLine = row.bytesPerLine;
    driverState.lastBank = row.lastBank;
  }
  // At 640x480 in 256 colours a screen takes 307200 bytes, 4.7 banks of 64 KiB, so the last bank
  // is 4. Two screens take 9.4 banks, so from 640 KB the last bank is 9.
  UseSecondPageFrom(row.secondPageKb, row.secondPageLastBank);
  if (row.beforeMode) row.beforeMode();
  EnterFinalMode(row);
  // The steps below read attribute registers back and use colour registers, neither of which an
  // EGA offers.
  if (row.family == SetUpFamily::Ega) return;
  // The mode set loads the CRT controller with its own timing, so a list written earlier would be
  // lost.
  if (row.list == Crtc350::A) WriteCrtcList350(crtcList350A);
  if (row.list == Crtc350::B) WriteCrtcList350(crtcList350B);
  // With a second page the split line is off, so panning compatibility is needed only while
  // singlePage is still 1.
  if (driverState.singlePage != 0) KeepSplitUnpanned();
  if (row.family == SetUpFamily::Vga16) SetIdentityAttributePalette();
  if (row.family == SetUpFamily::SuperVga) {
    SetDisplayStartFields(row);
    // Comes after SetDisplayStartFields, which would otherwise overwrite the unit counts and start
    // kind the Trident and ATI hooks store.
    if (row.chipWrites) row.chipWrites();
  }
  // Must follow SetIdentityAttributePalette, whose table sets the border to 0 and would undo this.
  SetBorderToLastRegister();
  // The 16 colours use colour registers 0-15, so register 255 is free to serve as a black border.
  if (row.family == SetUpFamily::Vga16) SetLastColorRegisterBlack();
}

// Holds function addresses only; a row is read when its routine runs, not when this array is
// built.
const std::array<void (*)(), SET_UP_ROW_COUNT + 1> setUpRoutines =
    RoutinesFor(std::make_index_sequence<SET_UP_ROW_COUNT>());

// DetectAdapter puts these three in the mode table. SetMode stores the entry's videoMemoryKb
// before calling them, and RunSetUp depends on that for its page choice.
void SetUpEga640x350() { setUpRoutines[ROW_EGA_640X350](); }
void SetUpVga640x350() { setUpRoutines[ROW_VGA_640X350](); }
void SetUpVga640x480() { setUpRoutines[ROW_VGA_640X480](); }
