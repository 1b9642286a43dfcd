// The program's interface to the display adapter: detection, the mode table, mode set-up and
// the return to the user's mode. One static instance.
#pragma once

#include <array>
#include <cstdint>

#include "driver/chip_ids.h"

// One mode the adapter can show, with the routine that enters it.
struct ModeEntry {
  void (*setUp)();
  int16_t colors;  // 16 or 256; -1 ends the table
  int16_t height;
  int16_t width;
  uint16_t memoryKb;
  int16_t egaOnly;  // 1 for the EGA entry, 0 for all others
};

// At most seven modes are entered (one EGA, two VGA, four super-VGA), so the terminator always
// fits.
constexpr int MODE_TABLE_SIZE = 9;
extern ModeEntry modeTable[MODE_TABLE_SIZE];
// The entry that ends the table; at load the table holds only this.
constexpr ModeEntry MODE_TABLE_END = {nullptr, -1, 0, 0, 0, 0};
// Appends an entry and the terminator behind it (detection only).
void AddModeEntry(void (*setUp)(), int16_t colors, int16_t height, int16_t width,
                  uint16_t memoryKb, int16_t egaOnly);

// The BIOS set-mode word (function 00h high, mode low) that puts back the mode active when
// detection first ran; -1 until then.
extern int16_t savedBiosMode;
constexpr int16_t SAVED_BIOS_MODE_AT_LOAD = -1;

// The BIOS modes of the Tseng 640x350, 640x480 and 800x600 set-ups; detection may rewrite them.
// At load they are the ET4000's numbers.
constexpr std::array<uint16_t, 3> TSENG_MODES_AT_LOAD = {0x2D, 0x2E, 0x30};
extern std::array<uint16_t, 3> tsengModes;

class GraphicsSystem {
 public:
  // Sets the initial drawing state, before the program's main function runs.
  GraphicsSystem();

  // Probes the adapter, rebuilds the mode table and records the adapter id; 0 when an adapter
  // was found, -1 when none is usable.
  int16_t DetectAdapter();
  // Non-zero (all bits) when the table holds the mode. Stores the four values as the current
  // metrics either way.
  int16_t IsModeAvailable(int16_t width, int16_t height, int16_t colors, int16_t flags);
  // Enters the mode and fills the driver table; 0 = set, -1 = no such mode (only the four
  // metric fields change then).
  int16_t SetMode(int16_t width, int16_t height, int16_t colors, int16_t flags);
  // Back to the mode the user had; nothing before detection.
  void RestoreVideoMode();
};

extern GraphicsSystem graphicsSystem;
