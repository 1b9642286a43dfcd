/*
 * Drives the emulated PC through interrupts, adapter ports and video memory, giving a host small
 * programs with known input and output. The helpers each wrap one service, and the programs
 * combine them into polling loops. Plot changes graphics controller registers that outlast the
 * call and puts the bit mask and set/reset enable back before it returns. Where a loop calls
 * ReleaseTimeSlice, it does so on passes that found nothing to do, which is how a host can tell
 * waiting from work.
 */
#include "platform/host/script/test_programs.h"

#include <cstdio>

#include "platform/machine.h"
#include "support/keyboard_calls.h"

namespace {

using test_support::KeyWaiting;
using test_support::ReadKey;

void Print(const char* text) {
  std::size_t length = 0;
  while (text[length]) ++length;
  consoleWrite(text, length);
}

void SetMode(uint8_t mode) {
  // Zeroed registers leave AH at 0, the video BIOS function that sets the mode given in AL.
  Registers r{};
  r.ax = mode;
  callInterrupt(0x10, r);
}

// One pixel in mode 12h through set/reset: the colour goes to every plane the bit mask lets
// through, whatever the CPU writes.
void Plot(int x, int y, uint8_t color) {
  // A row is 80 bytes of 8 pixels each: x 9, y 10 is byte 801, and its mask is 0x80 >> 1 = 0x40.
  uint16_t offset = uint16_t(y * 80 + x / 8);
  // A word written to 3CEh puts the register index in the low byte and its value in the high byte.
  // So 0x0F01 turns set/reset on for all four planes, the next line loads the colour, and the
  // third sets the bit mask.
  outw(0x3CE, 0x0F01);
  outw(0x3CE, uint16_t(color << 8));
  outw(0x3CE, uint16_t((0x80 >> (x % 8)) << 8 | 0x08));
  videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset);  // load the latches
  videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, 0xFF);
  // Back to a full bit mask and set/reset off, so that a later plain write stores the byte the CPU
  // sends.
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0001);
}

uint32_t Ticks() {
  Registers r{};
  callInterrupt(0x1A, r);
  return uint32_t(r.cx) << 16 | r.dx;
}

// Nothing to do until input comes: the multiplex interrupt's time-slice release.
void ReleaseTimeSlice() {
  Registers r{};
  r.ax = 0x1680;
  callInterrupt(0x2F, r);
}

}  // namespace

int DrawProgram(int, char**) {
  Print("draw program\n");
  SetMode(0x12);
  Registers r{};
  r.ax = 0x0000;
  callInterrupt(0x33, r);
  // Clearing the registers makes CX, the lower bound of the range, 0 again; DX is the upper bound.
  r = {};
  r.ax = 0x0007;
  r.dx = 639;
  callInterrupt(0x33, r);
  r = {};
  r.ax = 0x0008;
  r.dx = 479;
  callInterrupt(0x33, r);
  for (int y = 10; y < 20; ++y)
    for (int x = 8; x < 24; ++x) Plot(x, y, 4);

  uint16_t buttons = 0;
  char line[64];
  for (;;) {
    bool didSomething = false;
    if (KeyWaiting()) {
      didSomething = true;
      uint16_t key = ReadKey();
      if (key == 0x1000) {
        SetMode(0x03);
        return 3;
      }
      if ((key & 0xFF) == 'x') exitProgram(5);
      Registers m{};
      m.ax = 0x0003;
      callInterrupt(0x33, m);
      if ((key & 0xFF) == 't') {
        std::snprintf(line, sizeof line, "ticks %u\n", unsigned(Ticks()));
      } else if (key == 0x3B00) {
        Plot(m.cx, m.dx, 14);
        std::snprintf(line, sizeof line, "F1 %d %d\n", m.cx, m.dx);
      } else {
        std::snprintf(line, sizeof line, "key %04X\n", key);
      }
      Print(line);
    }
    Registers m{};
    m.ax = 0x0003;
    callInterrupt(0x33, m);
    // A press counts when the button is down now and was up at the last pass, so holding it plots
    // and prints once.
    if ((m.bx & 1) && !(buttons & 1)) {
      Plot(m.cx, m.dx, 15);
      std::snprintf(line, sizeof line, "press %d %d %u\n", m.cx, m.dx, unsigned(Ticks()));
      Print(line);
      didSomething = true;
    }
    buttons = m.bx;
    if (!didSomething) ReleaseTimeSlice();
  }
}

int DeafProgram(int, char**) {
  SetMode(0x12);
  for (;;) {
    if (KeyWaiting())
      ReadKey();
    else
      ReleaseTimeSlice();
  }
}

int SilentWorkProgram(int, char**) {
  SetMode(0x12);
  for (int x = 0;; ++x) {
    while (!KeyWaiting()) ReleaseTimeSlice();
    if (ReadKey() == 0x1000) return 3;
    // The answers are dropped: the checks are the work, and they leave the screen unchanged.
    for (int i = 0; i < 1000; ++i) KeyWaiting();
    Plot(x, 0, 15);
  }
}

int BusyProgram(int, char**) {
  SetMode(0x12);
  // The colour wraps from 255 to 0, and as 256 is a multiple of 16 the masked cycle runs on
  // without a jump.
  for (uint8_t color = 0;; ++color) {
    KeyWaiting();
    Plot(0, 0, color & 0x0F);
  }
}
