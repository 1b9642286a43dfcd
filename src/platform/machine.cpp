// The calls of platform/machine.h, routed to the active simulated machine. Each passes the
// machine's safe point first.
#include "platform/machine.h"


using pc::activeMachine;
using pc::Linear;

namespace {
pc::Machine& atSafePoint() {
  pc::Machine& machine = activeMachine();
  machine.safePoint();
  return machine;
}
}  // namespace

uint8_t inb(uint16_t port) { return atSafePoint().in(port); }

uint16_t inw(uint16_t port) {
  pc::Machine& machine = atSafePoint();
  uint8_t low = machine.in(port);
  return uint16_t(low | machine.in(uint16_t(port + 1)) << 8);
}

void outb(uint16_t port, uint8_t value) { atSafePoint().out(port, value); }

void outw(uint16_t port, uint16_t value) {
  pc::Machine& machine = atSafePoint();
  machine.out(port, uint8_t(value));
  machine.out(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t videoReadByte(uint16_t segment, uint16_t offset) {
  return atSafePoint().readVideo(Linear(segment, offset));
}

void videoWriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  atSafePoint().writeVideo(Linear(segment, offset), value);
}

uint16_t videoReadWord(uint16_t segment, uint16_t offset) {
  pc::Machine& machine = atSafePoint();
  uint8_t low = machine.readVideo(Linear(segment, offset));
  return uint16_t(low | machine.readVideo(Linear(segment, offset) + 1) << 8);
}

void videoWriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  pc::Machine& machine = atSafePoint();
  machine.writeVideo(Linear(segment, offset), uint8_t(value));
  machine.writeVideo(Linear(segment, offset) + 1, uint8_t(value >> 8));
}

void callInterrupt(uint8_t number, Registers& registers) {
  atSafePoint().interrupt(number, registers);
}

uint8_t peekByte(uint16_t segment, uint16_t offset) {
  return atSafePoint().memory().readByte(Linear(segment, offset));
}

uint16_t peekWord(uint16_t segment, uint16_t offset) {
  return atSafePoint().memory().readWord(Linear(segment, offset));
}

void pokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  atSafePoint().memory().writeByte(Linear(segment, offset), value);
}

void pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  atSafePoint().memory().writeWord(Linear(segment, offset), value);
}

const uint8_t* resolveFarPointer(uint16_t segment, uint16_t offset) {
  return atSafePoint().memory().at(Linear(segment, offset));
}

void disableInterrupts() {
  pc::Machine& machine = atSafePoint();
  machine.cpu().setInterruptFlag(false);
}

void enableInterrupts() {
  pc::Machine& machine = activeMachine();
  machine.cpu().setInterruptFlag(true);
  machine.safePoint();
}

void consoleWrite(const char* text, std::size_t length) {
  atSafePoint().console(text, length);
}

void exitProgram(int code) {
  activeMachine().safePoint();
  throw pc::ProgramExit{code};
}
