// A small program for the window host: sets mode 12h (or 10h) and reports on standard output what
// arrives from the host: "at X Y" when the mouse position changes, "press X Y" and
// "release X Y" for the left button, "key XXXX" for every key. 'w' moves the mouse to
// (200, 100) with the driver's set-position call; Alt-Q returns to text mode and exits 0.
// Without a mouse it prints "no mouse" and exits 1.
#include <cstdio>
#include <cstring>

#include "platform/host/window/sdl_host.h"
#include "platform/machine.h"
#include "support/keyboard_calls.h"

namespace {

void Print(const char* text) { consoleWrite(text, std::strlen(text)); }

Registers Mouse(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r{};
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  callInterrupt(0x33, r);
  return r;
}

int Probe(int argc, char** argv) {
  // "10" as the argument: the 350-row mode 10h instead.
  bool rows350 = argc > 1 && std::strcmp(argv[1], "10") == 0;
  Registers r{};
  r.ax = rows350 ? 0x0010 : 0x0012;
  callInterrupt(0x10, r);
  if (Mouse(0x0000).ax != 0xFFFF) {
    Print("no mouse\n");
    return 1;
  }
  Mouse(0x0007, 0, 639);
  Mouse(0x0008, 0, rows350 ? 349 : 479);
  int x = -1, y = -1;
  uint16_t buttons = 0;
  char line[64];
  for (;;) {
    const bool keyWaiting = test_support::KeyWaiting();
    // The mouse before the key: a move the host took in with the key at this check reaches
    // the driver at the next call, so it is reported first, in the order it came.
    Registers m = Mouse(0x0003);
    if (m.cx != x || m.dx != y) {
      x = m.cx;
      y = m.dx;
      std::snprintf(line, sizeof line, "at %d %d\n", x, y);
      Print(line);
    }
    if ((m.bx & 1) != (buttons & 1)) {
      std::snprintf(line, sizeof line, "%s %d %d\n", (m.bx & 1) ? "press" : "release", x, y);
      Print(line);
    }
    buttons = m.bx;
    if (keyWaiting) {
      const uint16_t key = test_support::ReadKey();
      std::snprintf(line, sizeof line, "key %04X\n", key);
      Print(line);
      if (key == 0x1000) {
        r = {};
        r.ax = 0x0003;
        callInterrupt(0x10, r);
        return 0;
      }
      if ((key & 0xFF) == 'w') Mouse(0x0004, 200, 100);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return pc::RunInWindow(Probe, argc, argv); }
