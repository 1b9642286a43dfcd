// Panning and the split line of the 256-colour modes. Where the start address needs more than
// 16 bits, displayStartKind names the chip register that takes the rest.
#include "driver/adapter_io.h"
#include "driver/packed.h"
#include "driver/graphics_state.h"

namespace {

constexpr uint16_t PAN_BY_EIGHT = 0x01;  // panFlags: the start counts 8-pixel units
constexpr uint16_t PAN_UNDOUBLED = 0x10;  // panFlags: the panning value is not doubled

// Programs only the start bits above the 16 that the two standard CRTC registers hold; a kind with
// no case here writes nothing.
void setHighStartBits(uint32_t start) {
  const uint16_t crtc = driverState.crtcPort;
  switch (driverState.displayStartKind) {
    case START_AHEAD:
      changeIndexedRegister(GRAPHICS_PORT, 0x1C, 0x03, uint8_t(start >> 16));
      break;
    case START_CHIPS:
      setIndexedRegister(CHIPS_EXTENDED_PORT, 0x0C, uint8_t(start >> 16));
      break;
    case START_ET4000:
      changeIndexedRegister(crtc, 0x33, 0x03, uint8_t(start >> 16));
      break;
    case START_TRIDENT:
      // Shifting by 11 brings start bit 16 down to bit 5, the one bit the mask 20h covers: 10000h
      // becomes 20h.
      changeIndexedRegister(crtc, 0x1E, 0x20, uint8_t(start >> 11));
      break;
    default:
      break;
  }
}

}  // namespace

void setDisplayStart256(int16_t x, int16_t y) {
  const uint16_t column = driverState.fixedPanX ? 0 : uint16_t(x);
  const uint16_t row = driverState.fixedPanY ? 0 : uint16_t(y);
  // Below the split line the display restarts at address 0, so with 480 lines and row 100 the
  // split is 379; row 0 uses FFFFh to keep it off the screen.
  uint16_t split = row == 0 ? 0xFFFF : uint16_t(graphicsState.screenHeight - row - 1);
  if (driverState.splitHalved) split = uint16_t(split >> 1);
  const bool byEight = driverState.panFlags & PAN_BY_EIGHT;
  // Column 13 gives 1 unit and pan 5 by eights, or 3 units and pan 1 by fours, sent as 2 when
  // doubled.
  uint32_t start = uint32_t(row) * driverState.startUnitsPerRow + (byEight ? column >> 3 : column >> 2);
  uint8_t pan = uint8_t(byEight ? column & 7 : column & 3);
  if (!(driverState.panFlags & PAN_UNDOUBLED)) pan = uint8_t(pan * 2);
  const uint16_t status = driverState.statusPort;
  const uint8_t sense = driverState.retraceSense;
  const uint16_t crtc = driverState.crtcPort;

  // The start address is latched at vertical retrace, so it is written ahead of one; split and
  // panning follow once that retrace begins.
  waitRetraceEnd(status, sense);
  disableInterrupts();
  setIndexedRegister(crtc, CRTC_START_LOW, uint8_t(start));
  setIndexedRegister(crtc, CRTC_START_HIGH, uint8_t(start >> 8));
  setHighStartBits(start);
  enableInterrupts();

  waitRetraceStart(status, sense);
  disableInterrupts();
  if (driverState.singlePage == 1) {
    setIndexedRegister(crtc, CRTC_LINE_COMPARE, uint8_t(split));
    // Split bit 8 goes to overflow bit 4, bit 9 to maximum scan line bit 6 and, on ET4000, bit 10
    // to bit 4 of register 35h.
    changeIndexedRegister(crtc, CRTC_OVERFLOW, 0x10, uint8_t(split >> 4));
    changeIndexedRegister(crtc, CRTC_MAX_SCAN_LINE, 0x40, uint8_t(split >> 3));
    if (driverState.displayStartKind == START_ET4000) {
      changeIndexedRegister(crtc, 0x35, 0x10, uint8_t(split >> 6));
    }
  }
  enableInterrupts();
  outb(ATTRIBUTE_PORT, ATTRIBUTE_PANNING);
  outb(ATTRIBUTE_PORT, pan);
}
