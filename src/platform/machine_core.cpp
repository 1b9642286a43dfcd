#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

namespace {
Machine* active = nullptr;
}  // namespace

Machine::Machine() = default;

void Machine::attachPorts(uint16_t first, uint16_t last, PortDevice& device) {
  for (uint32_t port = first; port <= last; ++port) ports_[port] = &device;
}

uint8_t Machine::in(uint16_t port) {
  ++activity_;
  PortDevice* device = ports_[port];
  return device ? device->readPort(port) : OPEN_BUS;
}

void Machine::out(uint16_t port, uint8_t value) {
  ++activity_;
  if (PortDevice* device = ports_[port]) device->writePort(port, value);
}

void Machine::interrupt(uint8_t number, Registers& registers) {
  // A vector with no service behind it points at an IRET: nothing happens.
  if (InterruptService* service = services_[number]) service->serviceInterrupt(number, registers);
}

void Machine::console(const char* text, std::size_t length) {
  std::fwrite(text, 1, length, stdout);
  std::fflush(stdout);
  if (console_) console_->consoleText(text, length);
}

ActiveMachine::ActiveMachine(Machine& machine) : previous_(active) { active = &machine; }
ActiveMachine::~ActiveMachine() { active = previous_; }

Machine& activeMachine() {
  if (!active) {
    std::fputs("quorvane: a machine call was made with no machine running\n", stderr);
    std::abort();
  }
  return *active;
}

}  // namespace pc
