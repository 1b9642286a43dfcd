// Waits for input the way the pick loop does: every pass tests for a key, reads the mouse's
// motion counters and buttons, the tick count and the shift state, and draws nothing. Prints
// "key XXXX" for each key; Alt-Q returns to text mode and exits 0.
#include <cstdio>

#include "platform/host/window/sdl_host.h"
#include "platform/machine.h"
#include "support/keyboard_calls.h"

namespace {

int PollLikeAPickLoop(int, char**) {
  Registers r{};
  r.ax = 0x0012;
  callInterrupt(0x10, r);
  r = {};
  callInterrupt(0x33, r);  // reset
  char line[32];
  for (;;) {
    if (test_support::KeyWaiting()) {
      const uint16_t key = test_support::ReadKey();
      int length = std::snprintf(line, sizeof line, "key %04X\n", key);
      consoleWrite(line, size_t(length));
      if (key == 0x1000) {
        r = {};
        r.ax = 0x0003;
        callInterrupt(0x10, r);
        return 0;
      }
    }
    Registers mouse{};
    mouse.ax = 0x0003;
    callInterrupt(0x33, mouse);
    mouse = {};
    mouse.ax = 0x000B;
    callInterrupt(0x33, mouse);
    Registers clock{};
    callInterrupt(0x1A, clock);
    peekWord(0x40, 0x17);
  }
}

}  // namespace

int main(int argc, char** argv) { return pc::RunInWindow(PollLikeAPickLoop, argc, argv); }
