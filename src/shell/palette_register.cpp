/*
 * Hides and restores the trace colour through video BIOS calls, with colorCount deciding between
 * palette register and DAC colour register. In 256-colour modes HideTraceColor saves the colour in
 * keptTraceColor for ShowTraceColor to write back; otherwise tracePaletteValue supplies it.
 */
#include "shell/palette_register.h"

#include "driver/adapter_io.h"
#include "driver/graphics_state.h"
#include "orbit/orbit.h"
#include "platform/machine.h"
#include "shell/entry.h"

namespace {

// One colour register's 6-bit levels.
struct DacColor {
  uint8_t red, green, blue;
};

DacColor ReadColorRegister(int16_t index) {
  Registers r{};
  r.ax = 0x1015;
  r.bx = uint16_t(index);
  callInterrupt(VIDEO_BIOS, r);
  return {r.dh, r.ch, r.cl};
}

void SetColorRegister(int16_t index, DacColor color) {
  Registers r{};
  r.ax = 0x1010;
  r.bx = uint16_t(index);
  r.dh = color.red;
  r.ch = color.green;
  r.cl = color.blue;
  callInterrupt(VIDEO_BIOS, r);
}

// Colour register 12 while the trace lines are hidden in a 256-colour mode.
DacColor keptTraceColor;
// Set by a 256-colour hide and cleared by the next show; keptTraceColor is meaningful only while
// this is true.
bool traceColorKept = false;

bool ColorRegistersOnly() { return graphicsState.colorCount == 256; }

}  // namespace

int16_t ReadPaletteRegister(int16_t reg) {
  Registers r{};
  r.ax = 0x1007;
  r.bl = uint8_t(reg);
  callInterrupt(VIDEO_BIOS, r);
  return int16_t(r.bh & 0x3F);
}

void SetPaletteRegister(int16_t reg, int16_t value) {
  Registers r{};
  r.ax = 0x1000;
  r.bl = uint8_t(reg);
  r.bh = uint8_t(value);
  callInterrupt(VIDEO_BIOS, r);
}

void HideTraceColor() {
  if (!ColorRegistersOnly()) {
    SetPaletteRegister(TRACE_PALETTE_REGISTER, 0);
    return;
  }
  // Read before the register is blackened. ToggleTraceLines hides only while traceLines is set, so
  // black does not replace the kept colour.
  keptTraceColor = ReadColorRegister(TRACE_COLOR);
  traceColorKept = true;
  SetColorRegister(TRACE_COLOR, {0, 0, 0});
}

void ShowTraceColor() {
  if (!ColorRegistersOnly()) {
    SetPaletteRegister(TRACE_PALETTE_REGISTER, tracePaletteValue);
    return;
  }
  // Never hidden: the register still holds its colour.
  if (!traceColorKept) return;
  SetColorRegister(TRACE_COLOR, keptTraceColor);
  traceColorKept = false;
}
