// The PC as the program sees it: ports, the video windows, software interrupts with a register
// record, low memory, the interrupt flag, the console and program exit. The program's lowest
// layers call these and nothing else of the platform. Every call is a safe point: a pending
// hardware interrupt (the mouse) may be delivered inside it while the interrupt flag is set.
//
// A drawing routine may open a video run (platform/video_run.h, included at the end) for a
// stretch of accesses: the same calls, each still a safe point, with the adapter's decoded
// state held in locals between them.
//
// The calls are inline on a final machine class that knows its adapter, so that a call costs
// about what its work does: one load and one branch on the attention word for the safe point
// (the interrupt flag, the re-entry guard and the host's turn lie behind it), and a direct
// call into the adapter, whose decode state follows its registers. The functions a program
// polls at every step (the key check, the mouse's state and counters, the clock's read) are
// answered inline from their devices' state while nothing asks for more (polled_services.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/cpu/cpu.h"
#include "platform/bus/devices.h"
#include "platform/memory/memory.h"
#include "platform/bus/registers.h"
#include "platform/polled_services.h"
#include "platform/vga/vga.h"

namespace pc {

class VideoRun;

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
  // Where the keyboard BIOS, the mouse driver and the clock offer the short way of the
  // functions a program polls at every step.
  PolledServices& polledServices() { return polled_; }

  void attachPorts(uint16_t first, uint16_t last, PortDevice& device);
  // The adapter answers 3B0h-3DFh and the video windows.
  void attachVideo(Vga& adapter) {
    vga_ = &adapter;
    attachPorts(ADAPTER_FIRST, ADAPTER_LAST, adapter);
  }
  void attachInterrupt(uint8_t number, InterruptService& service) {
    services_[number] = &service;
    polled_.attached(number, &service);
  }
  InterruptService* service(uint8_t number) const { return services_[number]; }
  void attachConsole(ConsoleScreen* screen) { console_ = screen; }
  // Console output goes to standard output unless a host sends it elsewhere: to standard
  // error while standard output carries a picture.
  void setConsoleStream(std::FILE* stream) { consoleStream_ = stream; }
  // Ends a console line the program left open when the console goes to a terminal, so that
  // what the terminal shows next (a shell's prompt) starts on a line of its own.
  void endConsoleLine();
  // The host runs at the first machine call after requestHost() (from any thread: a timer),
  // or at every call while setHostEveryCall(true) holds (a hook that watches each call).
  void attachHost(Host* host) { host_ = host; }
  void requestHost() { cpu_.requestHost(); }
  void setHostEveryCall(bool every) { cpu_.setHostEveryCall(every); }

  // The operations of the pace, counted on the main line while a host asks for them (the mouse
  // handler is not paced): a byte or word of port or video-window access is one bus operation,
  // a word output to an index/data pair two, and each BIOS call is one. The host gets a turn
  // once the count reaches the mark it set.
  void countOperations(bool on) { cpu_.setCountOperations(on); }
  uint64_t busOperations() const { return busOperations_; }
  uint64_t biosCalls() const { return biosCalls_; }
  uint64_t operations() const { return busOperations_ + biosCalls_; }
  void hostAtOperations(uint64_t mark) { hostAtOperations_ = mark; }

  // Set by every port and video-memory access. A host that clears it at each keyboard poll
  // sees the program idle while it stays clear from one poll to the next.
  bool touched() const { return touched_; }
  void clearTouched() { touched_ = false; }

  uint8_t in(uint16_t port) {
    touched_ = true;
    if (direct_ && AdapterPort(port)) return direct_->readPort(port);
    return inThroughTable(port);
  }
  void out(uint16_t port, uint8_t value) {
    touched_ = true;
    if (direct_ && AdapterPort(port)) return direct_->writePort(port, value);
    outThroughTable(port, value);
  }
  // A word output: the low byte to port, the high byte to port + 1. An index port of the
  // adapter takes both in one call.
  [[gnu::always_inline]] void outWord(uint16_t port, uint16_t value) {
    if (direct_ && (port == 0x3C4 || port == 0x3CE || port == 0x3D4 || port == 0x3B4)) {
      touched_ = true;
      return direct_->writeIndexed(port, uint8_t(value), uint8_t(value >> 8));
    }
    outWordAsBytes(port, value);
  }
  [[gnu::always_inline]] uint8_t readVideo(uint32_t linear) {
    touched_ = true;
    return vga_ ? vga_->readVideo(linear) : OPEN_BUS;
  }
  [[gnu::always_inline]] void writeVideo(uint32_t linear, uint8_t value) {
    touched_ = true;
    if (vga_) vga_->writeVideo(linear, value);
  }
  void interrupt(uint8_t number, Registers& registers) { interrupt(number, registers, registers.ax); }
  // The same for a call made with `function` in ax: the value read before the safe point, as
  // an interrupt taken there returns with the caller's registers as they were.
  [[gnu::always_inline]] void interrupt(uint8_t number, Registers& registers, uint16_t function) {
    if (polled_.answer(number, function, registers, memory_)) return;
    // A vector with no service behind it points at an IRET: nothing happens.
    if (InterruptService* service = services_[number]) service->serviceInterrupt(number, registers);
  }
  void console(const char* text, std::size_t length);

  // Every machine call passes here, with the operations it makes. Nothing to attend to is the
  // common case: one load, one branch.
  [[gnu::always_inline]] void safePoint(unsigned busOperations = 0, unsigned biosCalls = 0) {
    if (cpu_.attention() != 0) [[unlikely]]
      attend(busOperations, biosCalls);
  }

 private:
  // A run reaches the adapter, the attention word and the touched flag directly.
  friend class VideoRun;

  static constexpr uint16_t ADAPTER_FIRST = 0x3B0;
  static constexpr uint16_t ADAPTER_LAST = 0x3DF;
  static constexpr bool AdapterPort(uint16_t port) {
    return uint16_t(port - ADAPTER_FIRST) <= ADAPTER_LAST - ADAPTER_FIRST;
  }

  // The operations counted, the host's turn when it is due, then pending hardware interrupts.
  void attend(unsigned busOperations, unsigned biosCalls);
  // The ways that leave the adapter's direct path, kept out of line so that the inline calls
  // stay small enough to be inlined into the driver's loops.
  [[gnu::noinline]] uint8_t inThroughTable(uint16_t port);
  [[gnu::noinline]] void outThroughTable(uint16_t port, uint8_t value);
  [[gnu::noinline]] void outWordAsBytes(uint16_t port, uint16_t value);

  Memory memory_;
  Cpu cpu_;
  PolledServices polled_;
  Vga* vga_ = nullptr;
  // The adapter while it answers every port of 3B0h-3DFh itself, reached without the table;
  // null while another device watches one of them.
  Vga* direct_ = nullptr;
  bool touched_ = false;
  std::array<PortDevice*, 0x10000> ports_{};
  std::array<InterruptService*, 256> services_{};
  ConsoleScreen* console_ = nullptr;
  std::FILE* consoleStream_ = stdout;
  bool consoleLineOpen_ = false;  // the last console text did not end with a line break
  Host* host_ = nullptr;
  uint64_t busOperations_ = 0;
  uint64_t biosCalls_ = 0;
  uint64_t hostAtOperations_ = 0;
};

namespace detail {
inline Machine* activeMachine = nullptr;
[[noreturn]] void NoActiveMachine();
}  // namespace detail

// The machine that the calls of platform/machine.h reach, for the lifetime of this object.
class ActiveMachine {
 public:
  explicit ActiveMachine(Machine& machine) : previous_(detail::activeMachine) {
    detail::activeMachine = &machine;
  }
  ~ActiveMachine() { detail::activeMachine = previous_; }
  ActiveMachine(const ActiveMachine&) = delete;
  ActiveMachine& operator=(const ActiveMachine&) = delete;

 private:
  Machine* previous_;
};

[[gnu::always_inline]] inline Machine& activeMachine() {
  Machine* machine = detail::activeMachine;
  if (!machine) [[unlikely]]
    detail::NoActiveMachine();
  return *machine;
}

// The active machine, past its safe point, for a call that makes these operations.
[[gnu::always_inline]] inline Machine& AtSafePoint(unsigned busOperations = 0,
                                                   unsigned biosCalls = 0) {
  Machine& machine = activeMachine();
  machine.safePoint(busOperations, biosCalls);
  // What a safe point runs (the host, an interrupt handler) makes machines active only for
  // scopes it leaves again, so the machine is still the active one. Telling the compiler so
  // lets the next call reuse the machine without reloading it after the rare attend(); the
  // sanitizer build traps if it ever fails.
  if (detail::activeMachine != &machine) __builtin_unreachable();
  return machine;
}

}  // namespace pc

// Segments of the two video windows.
constexpr uint16_t VIDEO_SEGMENT_GRAPHICS = 0xA000;
constexpr uint16_t VIDEO_SEGMENT_TEXT = 0xB800;

[[gnu::always_inline]] inline uint8_t inb(uint16_t port) { return pc::AtSafePoint(1).in(port); }

[[gnu::always_inline]] inline uint16_t inw(uint16_t port) {
  pc::Machine& machine = pc::AtSafePoint(1);
  const uint8_t low = machine.in(port);
  return uint16_t(low | machine.in(uint16_t(port + 1)) << 8);
}

[[gnu::always_inline]] inline void outb(uint16_t port, uint8_t value) { pc::AtSafePoint(1).out(port, value); }

// A word output is two byte outputs: the low byte (an index) to port, the high byte (its value)
// to port + 1, as the EGA/VGA register pairs take them: two operations on the bus.
[[gnu::always_inline]] inline void outw(uint16_t port, uint16_t value) { pc::AtSafePoint(2).outWord(port, value); }

[[gnu::always_inline]] inline uint8_t videoReadByte(uint16_t segment, uint16_t offset) {
  return pc::AtSafePoint(1).readVideo(pc::Linear(segment, offset));
}

[[gnu::always_inline]] inline void videoWriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  pc::AtSafePoint(1).writeVideo(pc::Linear(segment, offset), value);
}

[[gnu::always_inline]] inline uint16_t videoReadWord(uint16_t segment, uint16_t offset) {
  pc::Machine& machine = pc::AtSafePoint(1);
  const uint8_t low = machine.readVideo(pc::Linear(segment, offset));
  return uint16_t(low | machine.readVideo(pc::Linear(segment, offset) + 1) << 8);
}

[[gnu::always_inline]] inline void videoWriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  pc::Machine& machine = pc::AtSafePoint(1);
  machine.writeVideo(pc::Linear(segment, offset), uint8_t(value));
  machine.writeVideo(pc::Linear(segment, offset) + 1, uint8_t(value >> 8));
}

[[gnu::always_inline]] inline void callInterrupt(uint8_t number, Registers& registers) {
  const uint16_t function = registers.ax;
  pc::AtSafePoint(0, 1).interrupt(number, registers, function);
}

// Low memory: the BIOS data area, the interrupt vectors, the ROMs (read-only).
[[gnu::always_inline]] inline uint8_t peekByte(uint16_t segment, uint16_t offset) {
  return pc::AtSafePoint().memory().readByte(pc::Linear(segment, offset));
}
[[gnu::always_inline]] inline uint16_t peekWord(uint16_t segment, uint16_t offset) {
  return pc::AtSafePoint().memory().readWord(pc::Linear(segment, offset));
}
[[gnu::always_inline]] inline void pokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  pc::AtSafePoint().memory().writeByte(pc::Linear(segment, offset), value);
}
[[gnu::always_inline]] inline void pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  pc::AtSafePoint().memory().writeWord(pc::Linear(segment, offset), value);
}
// The bytes at segment:offset, for a far pointer read from memory (the font vector). At least
// 64 KiB from the returned address are readable.
inline const uint8_t* resolveFarPointer(uint16_t segment, uint16_t offset) {
  return pc::AtSafePoint().memory().at(pc::Linear(segment, offset));
}

[[gnu::always_inline]] inline void disableInterrupts() { pc::AtSafePoint().cpu().setInterruptFlag(false); }

[[gnu::always_inline]] inline void enableInterrupts() {
  pc::Machine& machine = pc::activeMachine();
  machine.cpu().setInterruptFlag(true);
  machine.safePoint();
}

// Console output: standard output, and the text screen while a text mode is shown.
void consoleWrite(const char* text, std::size_t length);

// Ends the program with an exit code; the host shuts down and reports it.
[[noreturn]] void exitProgram(int code);

// Video runs: drawing routines' stretches of accesses with the adapter's state in registers.
#include "platform/video_run.h"
