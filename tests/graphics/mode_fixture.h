// A simulated PC with one display board, the program's graphics globals back at their load
// values, and read-back helpers that ask the adapter itself.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "driver/arrow_cursor.h"
#include "driver/driver_state.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "platform/vga/board.h"
#include "platform/vga/vga.h"
#include "support/program_graphics.h"

namespace modes_test {

constexpr pc::Board Ega(unsigned kb) { return pc::Board{pc::BoardKind::Ega, "ega", kb}; }
constexpr pc::Board Vga(unsigned kb) { return pc::Board{pc::BoardKind::Vga, "vga", kb}; }

inline void SetBiosMode(uint8_t mode) {
  Registers r{};
  r.al = mode;
  callInterrupt(0x10, r);
}

inline uint8_t BiosModeNow() {
  Registers r{};
  r.ah = 0x0F;
  callInterrupt(0x10, r);
  return r.al;
}

inline uint8_t ReadCrtc(uint8_t index) {
  outb(0x3D4, index);
  return inb(0x3D5);
}

// Attribute controller register through the BIOS (function 10h/07h).
inline uint8_t ReadAttribute(uint8_t index) {
  Registers r{};
  r.ax = 0x1007;
  r.bl = index;
  callInterrupt(0x10, r);
  return r.bh;
}

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) {
  *os << int(c.red) << "/" << int(c.green) << "/" << int(c.blue);
}

inline Rgb ReadDac(uint8_t index) {
  outb(0x3C7, index);
  Rgb rgb;
  rgb.red = inb(0x3C9);
  rgb.green = inb(0x3C9);
  rgb.blue = inb(0x3C9);
  return rgb;
}

// A mode table entry as a comparable value, and the table as detection left it.
struct Entry {
  void (*setUp)();
  int16_t colors, height, width;
  uint16_t memoryKb;
  int16_t egaOnly;
  bool operator==(const Entry&) const = default;
};

inline std::vector<Entry> TableNow() {
  std::vector<Entry> entries;
  for (const ModeEntry* e = modeTable; e->colors != -1; ++e) {
    entries.push_back({e->setUp, e->colors, e->height, e->width, e->memoryKb, e->egaOnly});
  }
  return entries;
}

inline void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.colors << "x" << e.width << "x" << e.height << ", " << e.memoryKb << " KiB, ega "
      << e.egaOnly << "}";
}

class AdapterTest : public ::testing::Test {
 protected:
  // Boards are plugged in per test with Plug; the machine starts in text mode 3.
  void Plug(const pc::Board& board) {
    vga_.emplace(machine_, board);
    ResetProgramGraphics();
    SetBiosMode(0x03);
  }
  pc::Vga& vga() { return *vga_; }

  pc::Machine machine_;
  pc::ActiveMachine active_{machine_};
  std::optional<pc::Vga> vga_;
};

}  // namespace modes_test
