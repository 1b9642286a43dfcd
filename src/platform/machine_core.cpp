/*
 * Routes port accesses to the attached devices, gives the host its safe points and echoes console
 * text. attachPorts fills the table that the byte lookups read, and a port with no device reads as
 * OPEN_BUS and ignores writes. The console keeps track of an unfinished last line, which
 * endConsoleLine closes on a terminal.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/machine.h"

namespace pc {

Machine::Machine() = default;

void Machine::attachPorts(uint16_t first, uint16_t last, PortDevice& device) {
  // The counter is wider than a port number, so a range ending at FFFFh still ends.
  for (uint32_t port = first; port <= last; ++port) ports_[port] = &device;
  bool direct = vga_ != nullptr;
  for (uint32_t port = ADAPTER_FIRST; port <= ADAPTER_LAST; ++port)
    direct = direct && ports_[port] == static_cast<PortDevice*>(vga_);
  // A single adapter port held by another device clears the direct pointer.
  direct_ = direct ? vga_ : nullptr;
}

void Machine::attend(unsigned busOperations, unsigned biosCalls) {
  if ((cpu_.attention() & Cpu::COUNT_OPERATIONS) && !cpu_.servicing()) {
    busOperations_ += busOperations;
    biosCalls_ += biosCalls;
    if (busOperations_ + biosCalls_ >= hostAtOperations_) cpu_.requestHost();
  }
  // The turn is taken before host_ is tested, so it is used up even with no host.
  if (cpu_.takeHostTurn() && host_) host_->safePoint();
  cpu_.deliverPending();
}

uint8_t Machine::inThroughTable(uint16_t port) {
  PortDevice* device = ports_[port];
  return device ? device->readPort(port) : OPEN_BUS;
}

void Machine::outThroughTable(uint16_t port, uint8_t value) {
  if (PortDevice* device = ports_[port]) device->writePort(port, value);
}

void Machine::outWordAsBytes(uint16_t port, uint16_t value) {
  // Low byte first: 1234h to port 3CEh puts 34h there, then 12h at 3CFh.
  out(port, uint8_t(value));
  out(uint16_t(port + 1), uint8_t(value >> 8));
}

void Machine::console(const char* text, std::size_t length) {
  std::fwrite(text, 1, length, consoleStream_);
  std::fflush(consoleStream_);
  if (length > 0) consoleLineOpen_ = text[length - 1] != '\n';
  if (console_) console_->consoleText(text, length);
}

void Machine::endConsoleLine() {
  if (!consoleLineOpen_ || !isatty(fileno(consoleStream_))) return;
  std::fputc('\n', consoleStream_);
  std::fflush(consoleStream_);
  consoleLineOpen_ = false;
}

namespace detail {
void NoActiveMachine() {
  std::fputs("quorvane: a machine call was made with no machine running\n", stderr);
  std::abort();
}
}  // namespace detail

}  // namespace pc
