#include "shell/quit.h"

#include "driver/adapter_io.h"
#include "graphics/graphics_system.h"
#include "input/mouse.h"
#include "platform/machine.h"

namespace {
constexpr uint8_t TEXT_MODE_80X25_COLOR = 0x03;
}  // namespace

void QuitProgram() {
  graphicsSystem.RestoreVideoMode();
  ShutdownMouse();
  // Whatever mode the user had, the program leaves the machine in colour text on page 0.
  Registers setMode{};
  setMode.ah = 0x00;
  setMode.al = TEXT_MODE_80X25_COLOR;
  callInterrupt(VIDEO_BIOS, setMode);
  Registers selectPage{};
  selectPage.ah = 0x05;
  selectPage.al = 0;
  callInterrupt(VIDEO_BIOS, selectPage);
  exitProgram(0);
}
