// The EGA/VGA register pairs the driver programs. An index/value pair goes out as one word
// output to the index port, index in the low byte, value in the high byte.
#pragma once

#include <cstdint>

#include "platform/machine.h"

// The video BIOS interrupt.
constexpr uint8_t VIDEO_BIOS = 0x10;

constexpr uint16_t ATTRIBUTE_PORT = 0x3C0;  // index and data writes alternate
constexpr uint16_t ATTRIBUTE_READ_PORT = 0x3C1;
constexpr uint16_t MISC_OUTPUT_WRITE_PORT = 0x3C2;
constexpr uint16_t SEQUENCER_PORT = 0x3C4;
constexpr uint16_t DAC_WRITE_INDEX_PORT = 0x3C8;
constexpr uint16_t DAC_DATA_PORT = 0x3C9;
constexpr uint16_t MISC_OUTPUT_READ_PORT = 0x3CC;
constexpr uint16_t GRAPHICS_PORT = 0x3CE;

// Super-VGA chip ports outside the standard register set.
constexpr uint16_t ATI_EXTENDED_PORT = 0x1CE;      // index; data at 1CFh
constexpr uint16_t TSENG_SEGMENT_PORT = 0x3CD;     // read and write bank
constexpr uint16_t CHIPS_EXTENDED_PORT = 0x3D6;    // index; data at 3D7h
constexpr uint16_t CHIPS_SETUP_PORT = 0x46E8;      // 1Eh: set-up mode, 0Eh: back to normal
constexpr uint16_t CHIPS_OPTION_PORT = 0x103;      // in set-up mode: extension enable
constexpr uint16_t CHIPS_GLOBAL_ID_PORT = 0x104;   // in set-up mode: A5h on a Chips chip

// Graphics controller registers.
constexpr uint8_t GC_SET_RESET = 0;
constexpr uint8_t GC_ENABLE_SET_RESET = 1;
constexpr uint8_t GC_FUNCTION = 3;  // data rotate (bits 0-2) and function select (bits 3-4)
constexpr uint8_t GC_READ_MAP = 4;
constexpr uint8_t GC_MODE = 5;
constexpr uint8_t GC_COLOR_DONT_CARE = 7;
constexpr uint8_t GC_BIT_MASK = 8;
// CRT controller registers of the display start and the split line.
constexpr uint8_t CRTC_OVERFLOW = 0x07;
constexpr uint8_t CRTC_MAX_SCAN_LINE = 0x09;
constexpr uint8_t CRTC_START_HIGH = 0x0C;
constexpr uint8_t CRTC_START_LOW = 0x0D;
constexpr uint8_t CRTC_LINE_COMPARE = 0x18;
// Horizontal pixel panning, with the palette-address-source bit so the screen stays on.
constexpr uint8_t ATTRIBUTE_PANNING = 0x33;
// Sequencer registers.
constexpr uint8_t SEQ_MAP_MASK = 2;

inline void setIndexedRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
  outw(indexPort, uint16_t(value << 8 | index));
}

inline uint8_t readIndexedRegister(uint16_t indexPort, uint8_t index) {
  outb(indexPort, index);
  return inb(uint16_t(indexPort + 1));
}

// Sets the bits of `mask` to those of `bits`, keeping the others.
inline void changeIndexedRegister(uint16_t indexPort, uint8_t index, uint8_t mask, uint8_t bits) {
  uint8_t old = readIndexedRegister(indexPort, index);
  setIndexedRegister(indexPort, index, uint8_t((old & ~mask) | (bits & mask)));
}

inline void setGraphicsRegister(uint8_t index, uint8_t value) {
  outw(GRAPHICS_PORT, uint16_t(value << 8 | index));
}

inline void setSequencerRegister(uint8_t index, uint8_t value) {
  outw(SEQUENCER_PORT, uint16_t(value << 8 | index));
}

// Bit mask, then a read of the byte (latch load) and a write of the value: in the planar modes
// this changes only the masked pixels of the byte, in all four planes at once.
inline void writeMaskedByte(uint16_t segment, uint16_t offset, uint8_t mask, uint8_t value) {
  setGraphicsRegister(GC_BIT_MASK, mask);
  videoReadByte(segment, offset);
  videoWriteByte(segment, offset, value);
}

// The same within a video run.
[[gnu::always_inline]] inline void writeMaskedByte(VideoRun& run, uint16_t segment, uint16_t offset, uint8_t mask, uint8_t value) {
  run.writeMasked(segment, offset, mask, value);
}

// Input status register 1: bit 3 vertical retrace, bit 0 display disabled.
constexpr uint8_t STATUS_RETRACE = 0x08;
constexpr uint8_t STATUS_DISPLAY_DISABLED = 0x01;

// Polls the status port until (status XOR sense) AND bit equals want. A monitor signal never
// stops cycling, but a port that answers nothing must not hang the program: the wait gives up
// after far more polls than a frame takes.
void waitStatus(uint16_t statusPort, uint8_t bit, uint8_t sense, bool want);

// The start of a vertical retrace: the bit first clear, then set.
inline void waitRetraceStart(uint16_t statusPort, uint8_t sense) {
  waitStatus(statusPort, STATUS_RETRACE, sense, false);
  waitStatus(statusPort, STATUS_RETRACE, sense, true);
}

// The end of a vertical retrace: the bit first set, then clear.
inline void waitRetraceEnd(uint16_t statusPort, uint8_t sense) {
  waitStatus(statusPort, STATUS_RETRACE, sense, true);
  waitStatus(statusPort, STATUS_RETRACE, sense, false);
}
