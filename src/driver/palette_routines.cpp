#include "driver/palette_routines.h"

#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/palette_rotation.h"

namespace {

// Up to this many DAC registers are loaded in one vertical retrace.
constexpr int DAC_REGISTERS_PER_RETRACE = 48;

// Index, value, then 20h (palette address source on, so the screen stays visible). The status
// read of the retrace wait has reset the index/data flip-flop.
void writeAttributePalette(const PaletteColor& color, int16_t index) {
  waitStatus(driverState.statusPort, STATUS_RETRACE, 0, true);
  disableInterrupts();
  outb(ATTRIBUTE_PORT, uint8_t(index & 0x0F));
  outb(ATTRIBUTE_PORT, uint8_t((color.blue | color.green | color.red) & 0x3F));
  outb(ATTRIBUTE_PORT, 0x20);
  enableInterrupts();
}

void writeDacData(const PaletteColor& color) {
  outb(DAC_DATA_PORT, color.red);
  outb(DAC_DATA_PORT, color.green);
  outb(DAC_DATA_PORT, color.blue);
}

}  // namespace

void setPaletteEntryEga(PaletteColor color, int16_t index) { writeAttributePalette(color, index); }

void setPaletteRangeEga(PaletteBlock* block) {
  forEachPaletteLoad(
      block, [&](int t, int k) { writeAttributePalette(block->colors[k], int16_t(t)); },
      [](int) {});
}

// Waits for the start of a blanking interval: display-disabled bit first clear, then set.
void setPaletteEntryDac(PaletteColor color, int16_t index) {
  waitStatus(driverState.statusPort, STATUS_DISPLAY_DISABLED, 0, false);
  waitStatus(driverState.statusPort, STATUS_DISPLAY_DISABLED, 0, true);
  outb(DAC_WRITE_INDEX_PORT, uint8_t(index));
  writeDacData(color);
}

// The DAC's write index advances by itself after each triplet; it is sent again only after a
// wait or a skipped register.
void setPaletteRangeDac(PaletteBlock* block) {
  int untilWait = 1;
  bool sendIndex = true;
  forEachPaletteLoad(
      block,
      [&](int t, int k) {
        if (--untilWait == 0) {
          untilWait = DAC_REGISTERS_PER_RETRACE;
          waitRetraceStart(driverState.statusPort, 0);
          sendIndex = true;
        }
        if (sendIndex) {
          outb(DAC_WRITE_INDEX_PORT, uint8_t(t));
          sendIndex = false;
        }
        disableInterrupts();
        writeDacData(block->colors[k]);
        enableInterrupts();
      },
      [&](int) { sendIndex = true; });
}
