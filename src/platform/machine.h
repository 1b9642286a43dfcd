// The PC as the program sees it: ports, the video windows, software interrupts with a register
// record, low memory, the interrupt flag, the console and program exit. The program's lowest
// layers call these and nothing else of the platform. Every call is a safe point: a pending
// hardware interrupt (the mouse) may be delivered inside it while the interrupt flag is set.
#pragma once

#include <cstddef>
#include <cstdint>

// A register record for software interrupts, with the byte halves of ax..dx as a real-mode
// program addresses them (r.ah = 0x10; r.al = 0x07).
struct Registers {
#define QUORVANE_WORD_REGISTER(x, l, h) \
  union {                               \
    uint16_t x;                         \
    struct {                            \
      uint8_t l, h;                     \
    };                                  \
  }
  QUORVANE_WORD_REGISTER(ax, al, ah);
  QUORVANE_WORD_REGISTER(bx, bl, bh);
  QUORVANE_WORD_REGISTER(cx, cl, ch);
  QUORVANE_WORD_REGISTER(dx, dl, dh);
#undef QUORVANE_WORD_REGISTER
  uint16_t si;
  uint16_t di;
  uint16_t es;
  // FLAGS as the service returns them: some BIOS calls answer in the zero or carry flag alone
  // (int 16h function 01h: zero flag clear when a key is waiting, whatever its word).
  uint16_t flags;
  // Stands for a far-pointer argument: the ES:DI or ES:DX buffer of a BIOS call.
  void* buffer;
  // Stands for the far pointer to a user routine (the mouse handler of interrupt 33h, 0Ch).
  void (*handler)(const Registers&);
};

constexpr uint16_t FLAG_CARRY = 0x0001;
constexpr uint16_t FLAG_ZERO = 0x0040;

// A routine called at interrupt level with the registers the caller hands it.
using InterruptHandler = void (*)(const Registers&);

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
