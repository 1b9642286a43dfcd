// Panning and the split line of the planar modes.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"

namespace {
// The EGA overflow value of the 350-row modes without the line-compare bit 8.
constexpr uint8_t EGA_OVERFLOW = 0x0F;
constexpr uint8_t OVERFLOW_LINE_COMPARE_8 = 0x10;
constexpr uint8_t SCAN_LINE_COMPARE_9 = 0x40;

void setCrtc(uint8_t index, uint8_t value) { setIndexedRegister(driverState.crtcPort, index, value); }
uint8_t readCrtc(uint8_t index) { return readIndexedRegister(driverState.crtcPort, index); }
}  // namespace

void setDisplayStart16(int16_t x, int16_t y) {
  const uint16_t column = uint16_t(x);
  const uint16_t row = uint16_t(y);
  uint16_t split = row == 0 ? 0x3FF : uint16_t(graphicsState.screenHeight - row - 1);
  uint16_t start = uint16_t(row * PLANE_BYTES_PER_ROW + (column >> 3));
  uint8_t pan = uint8_t(column & 7);
  const uint16_t status = driverState.statusPort;
  const uint8_t sense = driverState.retraceSense;

  waitRetraceEnd(status, sense);
  disableInterrupts();
  setCrtc(CRTC_START_LOW, uint8_t(start));
  setCrtc(CRTC_START_HIGH, uint8_t(start >> 8));
  enableInterrupts();

  waitStatus(status, STATUS_RETRACE, sense, true);
  disableInterrupts();
  if (driverState.singlePage == 1) {
    setCrtc(CRTC_LINE_COMPARE, uint8_t(split));
    uint8_t lineCompare8 = (split & 0x100) ? OVERFLOW_LINE_COMPARE_8 : 0;
    if (driverState.hasVgaScanBit) {
      // The EGA's CRTC cannot be read, so it gets its whole overflow value; a VGA's overflow
      // also holds the 480-row timing bits, which keep their values.
      uint8_t overflow = readCrtc(CRTC_OVERFLOW);
      setCrtc(CRTC_OVERFLOW, uint8_t((overflow & ~OVERFLOW_LINE_COMPARE_8) | lineCompare8));
      uint8_t scan = readCrtc(CRTC_MAX_SCAN_LINE);
      uint8_t lineCompare9 = (split & 0x200) ? SCAN_LINE_COMPARE_9 : 0;
      setCrtc(CRTC_MAX_SCAN_LINE, uint8_t((scan & ~SCAN_LINE_COMPARE_9) | lineCompare9));
    } else {
      setCrtc(CRTC_OVERFLOW, uint8_t(EGA_OVERFLOW | lineCompare8));
    }
  }
  outb(ATTRIBUTE_PORT, ATTRIBUTE_PANNING);
  outb(ATTRIBUTE_PORT, pan);
  enableInterrupts();
}
