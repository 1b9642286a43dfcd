// The register values the video BIOS loads for each standard mode it offers, per board kind,
// with the figures the BIOS data area and the state call report for the mode.
#pragma once

#include <array>
#include <cstdint>

#include "platform/vga/board.h"

namespace pc {

enum class ModeKind { Text, Planar, Packed };

struct ModeParameters {
  uint8_t mode;
  ModeKind kind;
  uint8_t columns;        // text columns
  uint8_t rows;           // text rows
  uint8_t charHeight;     // scan lines per character, the font the mode uses
  uint16_t pageBytes;     // bytes of one display page as the CPU addresses it
  uint8_t pages;
  unsigned memoryKb;      // video memory the mode needs
  uint16_t colors;
  uint8_t scanLineCode;   // 0 = 200, 1 = 350, 2 = 400, 3 = 480 scan lines
  uint8_t miscOutput;
  std::array<uint8_t, 4> sequencer;      // registers 1-4
  std::array<uint8_t, 0x19> crtc;
  std::array<uint8_t, 9> graphics;
  std::array<uint8_t, 0x14> attribute;   // palette 0-15, mode control, overscan, plane enable, panning
};

// The mode's parameters on that board, or nullptr when its BIOS does not offer the mode.
const ModeParameters* FindMode(BoardKind kind, uint8_t mode);

}  // namespace pc
