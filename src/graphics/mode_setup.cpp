#include "graphics/mode_setup.h"

#include "driver/adapter_io.h"
#include "driver/chip_ids.h"
#include "driver/driver_state.h"
#include "driver/graphics_state.h"
#include "platform/machine.h"

const CrtcList crtcList350A = {13,
                               {{0x11, 0x05}, {0x00, 0x5F}, {0x01, 0x4F}, {0x02, 0x50},
                                {0x03, 0x82}, {0x04, 0x54}, {0x05, 0x80}, {0x06, 0xBF},
                                {0x07, 0x1F}, {0x10, 0x83}, {0x12, 0x5D}, {0x15, 0x63},
                                {0x16, 0xBA}}};

CrtcList crtcList350B = CRTC_LIST_350B_AT_LOAD;

namespace {
// Attribute indices with bit 5 (palette address source) set, so the screen stays on.
constexpr uint8_t ATTRIBUTE_MODE_CONTROL = 0x30;
constexpr uint8_t ATTRIBUTE_OVERSCAN = 0x31;
constexpr uint8_t PANNING_COMPATIBILITY = 0x20;
}  // namespace

void SetBiosMode(uint8_t mode) {
  Registers r{};
  r.ah = 0x00;
  r.al = mode;
  callInterrupt(VIDEO_BIOS, r);
}

// The BIOS leaves the sixteen attribute registers in the EGA-compatible order (0-5, 14h, 7,
// 38h-3Fh); the program loads its colours into DAC registers 0-15, so the attribute registers
// become the identity, with the border at 0.
void SetIdentityAttributePalette() {
  uint8_t table[17];
  for (int i = 0; i < 16; ++i) table[i] = uint8_t(i);
  table[16] = 0;
  Registers r{};
  r.ax = 0x1002;
  r.buffer = table;
  callInterrupt(VIDEO_BIOS, r);
}

void SetLastColorRegisterBlack() {
  Registers r{};
  r.ax = 0x1010;
  r.bx = 0x00FF;
  r.cx = 0;
  r.dh = 0;
  callInterrupt(VIDEO_BIOS, r);
}

void TakeStandardModeFont(uint8_t standardMode) {
  SetBiosMode(standardMode);
  uint16_t fontOffset = peekWord(0x0000, 0x43 * 4);
  uint16_t fontSegment = peekWord(0x0000, 0x43 * 4 + 2);
  graphicsState.font = resolveFarPointer(fontSegment, fontOffset);
  graphicsState.charHeight = int16_t(peekWord(0x0040, 0x0085));
  graphicsState.charWidth = 8;
}

void ResetDriverState() {
  // The mode set puts the chip's bank registers back, so the bank last selected is no longer
  // the one the window shows: the first access of the new mode selects its bank again.
  driverState.currentBank = 0xFF;
  driverState.lastBank = 3;
  driverState.bytesPerLine = 640;
  driverState.singlePage = 1;
  driverState.displayStartKind = START_STANDARD;
  driverState.splitHalved = 0;
  driverState.fixedPanX = 0;
  driverState.fixedPanY = 0;
  driverState.startUnitsPerRow = 160;
}

void UseSecondPageFrom(uint16_t thresholdKb, uint8_t secondPageLastBank) {
  if (graphicsState.videoMemoryKb >= thresholdKb) {
    driverState.lastBank = secondPageLastBank;
    driverState.singlePage = 0;
  }
}

void WriteCrtcList350(const CrtcList& list) {
  for (int i = 0; i < list.count; ++i) {
    outb(driverState.crtcPort, list.pairs[i][0]);
    outb(uint16_t(driverState.crtcPort + 1), list.pairs[i][1]);
  }
  // 350 lines: horizontal sync positive (bit 6 clear), vertical sync negative (bit 7 set).
  uint8_t misc = inb(MISC_OUTPUT_READ_PORT);
  outb(MISC_OUTPUT_WRITE_PORT, uint8_t((misc & 0x3F) | 0x80));
}

void KeepSplitUnpanned() {
  inb(driverState.statusPort);
  outb(ATTRIBUTE_PORT, ATTRIBUTE_MODE_CONTROL);
  uint8_t modeControl = inb(ATTRIBUTE_READ_PORT);
  inb(driverState.statusPort);
  outb(ATTRIBUTE_PORT, ATTRIBUTE_MODE_CONTROL);
  outb(ATTRIBUTE_PORT, uint8_t(modeControl | PANNING_COMPATIBILITY));
}

void SetBorderToLastRegister() {
  inb(driverState.statusPort);
  outb(ATTRIBUTE_PORT, ATTRIBUTE_OVERSCAN);
  outb(ATTRIBUTE_PORT, 0xFF);
}
