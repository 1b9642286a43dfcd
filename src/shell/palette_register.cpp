/*
 * Reads and sets palette registers through video BIOS calls, with the register number in BL and
 * the value in BH.
 */
#include "shell/palette_register.h"

#include "driver/adapter_io.h"
#include "platform/machine.h"

int16_t ReadPaletteRegister(int16_t reg) {
  Registers r{};
  r.ax = 0x1007;
  r.bl = uint8_t(reg);
  callInterrupt(VIDEO_BIOS, r);
  // A palette value has six bits; the mask drops the rest.
  return int16_t(r.bh & 0x3F);
}

void SetPaletteRegister(int16_t reg, int16_t value) {
  Registers r{};
  r.ax = 0x1000;
  r.bl = uint8_t(reg);
  r.bh = uint8_t(value);
  callInterrupt(VIDEO_BIOS, r);
}
