// The PC as the program sees it: ports, the video windows, software interrupts with a register
// record, low memory, the interrupt flag, the console and program exit. The program's lowest
// layers call these and nothing else of the platform. Every call is a safe point: a pending
// hardware interrupt (the mouse) may be delivered inside it while the interrupt flag is set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/cpu/cpu.h"
#include "platform/devices.h"
#include "platform/memory/memory.h"
#include "platform/registers.h"
#include "platform/vga/vga.h"

namespace pc {

// The simulated PC's backplane, which the calls below reach: which device answers a port, the
// video windows and a software interrupt, plus the CPU's interrupt flag, low memory and the
// host that shows the machine. Devices attach themselves.
class Machine final {
 public:
  static constexpr uint8_t OPEN_BUS = pc::OPEN_BUS;

  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() { return memory_; }
  Cpu& cpu() { return cpu_; }

  void attachPorts(uint16_t first, uint16_t last, PortDevice& device);
  void attachVideo(Vga& adapter) { vga_ = &adapter; }
  void attachInterrupt(uint8_t number, InterruptService& service) { services_[number] = &service; }
  void attachConsole(ConsoleScreen* screen) { console_ = screen; }
  void attachHost(Host* host) { host_ = host; }

  // Port and video-memory accesses so far; a host sees the program idle when this stands
  // still across its keyboard polls.
  uint64_t activity() const { return activity_; }

  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  uint8_t readVideo(uint32_t linear) {
    ++activity_;
    return vga_ ? vga_->readVideo(linear) : OPEN_BUS;
  }
  void writeVideo(uint32_t linear, uint8_t value) {
    ++activity_;
    if (vga_) vga_->writeVideo(linear, value);
  }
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
  Vga* vga_ = nullptr;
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

// Segments of the two video windows.
constexpr uint16_t VIDEO_SEGMENT_GRAPHICS = 0xA000;
constexpr uint16_t VIDEO_SEGMENT_TEXT = 0xB800;

uint8_t inb(uint16_t port);
uint16_t inw(uint16_t port);
void outb(uint16_t port, uint8_t value);
// A word output is two byte outputs: the low byte (an index) to port, the high byte (its value)
// to port + 1, as the EGA/VGA register pairs take them.
void outw(uint16_t port, uint16_t value);

uint8_t videoReadByte(uint16_t segment, uint16_t offset);
void videoWriteByte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t videoReadWord(uint16_t segment, uint16_t offset);
void videoWriteWord(uint16_t segment, uint16_t offset, uint16_t value);

void callInterrupt(uint8_t number, Registers& registers);

// Low memory: the BIOS data area, the interrupt vectors, the ROMs (read-only).
uint8_t peekByte(uint16_t segment, uint16_t offset);
uint16_t peekWord(uint16_t segment, uint16_t offset);
void pokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void pokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// The bytes at segment:offset, for a far pointer read from memory (the font vector). At least
// 64 KiB from the returned address are readable.
const uint8_t* resolveFarPointer(uint16_t segment, uint16_t offset);

void disableInterrupts();
void enableInterrupts();

// Console output: standard output, and the text screen while a text mode is shown.
void consoleWrite(const char* text, std::size_t length);

// Ends the program with an exit code; the host shuts down and reports it.
[[noreturn]] void exitProgram(int code);
