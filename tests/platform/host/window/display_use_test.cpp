/*
 * Runs tiny programs on an emulated PC under a DisplayUse watch and checks whether each one
 * counted as needing a display. A case calls the machine's services, the watch notes which ones,
 * and the verdict is read before the watch goes away. Afterwards a keyboard call checks that the
 * machine works without it.
 */
#include "platform/host/window/display_use.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace {

Registers Call(uint8_t number, uint16_t ax) {
  Registers r{};
  r.ax = ax;
  callInterrupt(number, r);
  return r;
}

TEST(DisplayUse, OnlyTheMouseAKeyOrAVideoModeNeedTheDisplay) {
  struct Case {
    const char* what;
    pc::ProgramMain program;
    bool needed;
  };
  // The lambdas call a service and then use the comma operator to return an exit code. In 0x3510
  // and 0x3533 the low byte is the vector asked for: 33h, the mouse, counts as a need, 10h does
  // not. Returning to text mode does not take back a need already noted.
  const Case cases[] = {
      {"prints only", [](int, char**) { return consoleWrite("usage\n", 6), 1; }, false},
      {"reads the clock and the shift flags",
       [](int, char**) {
         Call(0x1A, 0x0000);
         Call(0x16, 0x0200);
         Call(0x21, 0x2C00);
         return 0;
       },
       false},
      {"reads another vector", [](int, char**) { return Call(0x21, 0x3510), 0; }, false},
      {"looks for the mouse driver", [](int, char**) { return Call(0x21, 0x3533), 1; }, true},
      {"resets the mouse", [](int, char**) { return Call(0x33, 0x0000), 1; }, true},
      {"checks for a key", [](int, char**) { return Call(0x16, 0x0100), 0; }, true},
      {"checks for a key (enhanced)", [](int, char**) { return Call(0x16, 0x1100), 0; }, true},
      {"sets a mode and exits", [](int, char**) { return Call(0x10, 0x0012), 0; }, true},
      {"sets a mode and goes back",
       [](int, char**) {
         Call(0x10, 0x0013);
         Call(0x10, 0x0003);
         return 0;
       },
       true},
  };
  for (const Case& c : cases) {
    // No mouse is present, yet asking for one must still count.
    pc::Pc machine(pc::PcSettings{pc::VGA_BOARD, {.mousePresent = false}, {}});
    bool needed = false;
    {
      pc::DisplayUse use(machine);
      // Captured so that what a program prints stays out of the test's own output.
      testing::internal::CaptureStdout();
      machine.run(c.program, 0, nullptr);
      testing::internal::GetCapturedStdout();
      needed = use.needed();
    }
    EXPECT_EQ(needed, c.needed) << c.what;
    // The watch has handed the services back: the keyboard BIOS answers, not a watch that is
    // gone (a key read with no host returns word 0 at once).
    pc::ActiveMachine active(machine.machine());
    EXPECT_EQ(Call(0x16, 0x0000).ax, 0) << c.what;
  }
}

}  // namespace
