// The assembled PC: the machine with the display adapter, the keyboard BIOS, the tick clock,
// DOS and the mouse driver, console output shown on the text screen, and a host that runs at
// every machine call. Runs one program on it and reports the program's exit code.
#pragma once

#include <functional>

#include "platform/pc/text_console.h"
#include "platform/pc/input_devices.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "platform/vga/vga.h"

namespace pc {

// A program's main function, as the program's own entry point has it.
using ProgramMain = int (*)(int argc, char** argv);

// A host ends a program it has to give up on by throwing this from a machine call.
struct HostStop {
  int code;
};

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
  MouseDriver& mouseDriver() { return devices_.mouseDriver; }
  TimeSlice& timeSlice() { return devices_.timeSlice; }

  // The current BIOS video mode, as the BIOS data area records it.
  uint8_t videoMode() { return machine_.memory().readByte(BDA_VIDEO_MODE); }

  // Runs at every machine call (before pending interrupts are delivered): for a hook that
  // watches each call. Machine calls take the slow way while it is set.
  void setSafePointHook(std::function<void()> hook) {
    safePointHook_ = std::move(hook);
    machine_.setHostEveryCall(bool(safePointHook_));
  }
  // Runs at the first machine call after machine().requestHost(), which a host's timer calls
  // (from any thread) when the host has work to do between polls. Replaces any hook.
  void setHostHook(std::function<void()> hook) {
    safePointHook_ = std::move(hook);
    machine_.setHostEveryCall(false);
  }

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
