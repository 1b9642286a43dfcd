// The simulated PC's backplane: which device answers a port, the video windows and a software
// interrupt, plus the CPU's interrupt flag, low memory and the host that shows the machine.
// Devices attach themselves; the calls of platform/machine.h land here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/cpu/cpu.h"
#include "platform/machine.h"
#include "platform/memory/memory.h"

namespace pc {

class PortDevice {
 public:
  virtual uint8_t readPort(uint16_t port) = 0;
  virtual void writePort(uint16_t port, uint8_t value) = 0;

 protected:
  ~PortDevice() = default;
};

// The video windows A000h-BFFFh, addressed linearly (0xA0000 to 0xBFFFF).
class VideoWindow {
 public:
  virtual uint8_t readVideo(uint32_t linear) = 0;
  virtual void writeVideo(uint32_t linear, uint8_t value) = 0;

 protected:
  ~VideoWindow() = default;
};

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

class Machine {
 public:
  // Port reads that no device answers give this, as an open bus does.
  static constexpr uint8_t OPEN_BUS = 0xFF;

  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() { return memory_; }
  Cpu& cpu() { return cpu_; }

  void attachPorts(uint16_t first, uint16_t last, PortDevice& device);
  void attachVideo(VideoWindow& window) { video_ = &window; }
  void attachInterrupt(uint8_t number, InterruptService& service) { services_[number] = &service; }
  void attachConsole(ConsoleScreen* screen) { console_ = screen; }
  void attachHost(Host* host) { host_ = host; }

  // Port and video-memory accesses so far; a host sees the program idle when this stands
  // still across its keyboard polls.
  uint64_t activity() const { return activity_; }

  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  uint8_t readVideo(uint32_t linear);
  void writeVideo(uint32_t linear, uint8_t value);
  void interrupt(uint8_t number, Registers& registers);
  void console(const char* text, std::size_t length);

  // Every machine call passes here: the host's hook, then pending hardware interrupts.
  void safePoint() {
    if (host_) host_->safePoint();
    cpu_.deliverPending();
  }

 private:
  Memory memory_;
  Cpu cpu_;
  std::array<PortDevice*, 0x10000> ports_{};
  std::array<InterruptService*, 256> services_{};
  VideoWindow* video_ = nullptr;
  ConsoleScreen* console_ = nullptr;
  Host* host_ = nullptr;
  uint64_t activity_ = 0;
};

// The machine that the calls of platform/machine.h reach, for the lifetime of this object.
class ActiveMachine {
 public:
  explicit ActiveMachine(Machine& machine);
  ~ActiveMachine();
  ActiveMachine(const ActiveMachine&) = delete;
  ActiveMachine& operator=(const ActiveMachine&) = delete;

 private:
  Machine* previous_;
};

Machine& activeMachine();

}  // namespace pc
