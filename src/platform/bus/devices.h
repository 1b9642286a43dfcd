// What a device of the simulated PC implements to be attached to the machine: ports, a
// software interrupt, the console screen, the host's hook.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bus/registers.h"

namespace pc {

// Reads that no device answers give this, as an open bus does.
constexpr uint8_t OPEN_BUS = 0xFF;

class PortDevice {
 public:
  virtual uint8_t readPort(uint16_t port) = 0;
  virtual void writePort(uint16_t port, uint8_t value) = 0;

 protected:
  ~PortDevice() = default;
};

// The video windows A000h-BFFFh, addressed linearly (0xA0000 to 0xBFFFF).
class InterruptService {
 public:
  virtual void serviceInterrupt(uint8_t number, Registers& registers) = 0;

 protected:
  ~InterruptService() = default;
};

// Where console output appears besides standard output (the text screen of a text mode).
class ConsoleScreen {
 public:
  virtual void consoleText(const char* text, std::size_t length) = 0;

 protected:
  ~ConsoleScreen() = default;
};

// The host's hook into every machine call: pumping window events, presenting pictures.
class Host {
 public:
  virtual void safePoint() = 0;

 protected:
  ~Host() = default;
};

// exitProgram throws this; the host that runs the program catches it and shuts down.
struct ProgramExit {
  int code;
};

}  // namespace pc
