// The assembled PC: the backplane with the display adapter, the keyboard BIOS, the tick clock,
// DOS and the mouse driver, console output shown on the text screen, and a host that runs at
// every machine call. Runs one program on it and reports the program's exit code.
#pragma once

#include <functional>

#include "platform/bus.h"
#include "platform/input/input_devices.h"
#include "platform/host/text_console.h"
#include "platform/vga/board.h"
#include "platform/vga/vga.h"

namespace pc {

// A program's main function, as the program's own entry point has it.
using ProgramMain = int (*)(int argc, char** argv);

// A host ends a program it has to give up on by throwing this from a machine call.
struct HostStop {
  int code;
};

struct PcSettings {
  Board board;
  InputSettings input;
};

// The machine settings from the environment (board, video memory, mouse, interrupt stress);
// a bad value prints one line naming the valid values and exits with code 2.
PcSettings ReadPcSettings();

class Pc final : public Host {
 public:
  explicit Pc(const PcSettings& settings);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;
  ~Pc();

  Machine& machine() { return machine_; }
  Vga& vga() { return vga_; }
  const Vga& vga() const { return vga_; }
  Keyboard& keyboard() { return devices_.keyboard; }
  Clock& clock() { return devices_.clock; }
  Dos& dos() { return devices_.dos; }
  Mouse& mouse() { return devices_.mouse; }

  // The current BIOS video mode, as the BIOS data area records it.
  uint8_t videoMode() { return machine_.memory().readByte(BDA_VIDEO_MODE); }

  // Runs at every machine call (before pending interrupts are delivered).
  void setSafePointHook(std::function<void()> hook) { safePointHook_ = std::move(hook); }

  // Runs main(argc, argv) with this machine active. The result is main's return value, the
  // code passed to exitProgram, or the code of a HostStop.
  int run(ProgramMain main, int argc, char** argv);

  void safePoint() override {
    if (safePointHook_) safePointHook_();
  }

 private:
  Machine machine_;
  Vga vga_;
  InputDevices devices_;
  TextConsole console_;
  std::function<void()> safePointHook_;
};

}  // namespace pc
