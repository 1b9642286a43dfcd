// The 31 set-ups of the mode table as one constant table: what each row's set-up routine does
// beyond the common steps (the standard mode whose font it takes, the chip mode, the row
// length, the banks, the second page, the 350-row list, the chip-specific writes and the
// display-start fields).
#pragma once

#include <array>
#include <cstdint>

#include "driver/chip_ids.h"

// How the row enters its final mode.
enum class ModeCall : uint8_t {
  Bios,         // BIOS set mode with chipMode
  TsengFirst,   // BIOS set mode with tsengModes[0]
  TsengSecond,  // tsengModes[1]
  TsengThird,   // tsengModes[2]
  VideoSeven,   // int 10h AX = 6F05h, BL = chipMode
};

enum class Crtc350 : uint8_t { None, A, B };

// Which steps a row runs: the EGA entry steps 1-4 only; the VGA 16-colour entries add their
// attribute palette; the super-VGA entries their chip's writes.
enum class SetUpFamily : uint8_t { Ega, Vga16, SuperVga };

// A register bit test: splitHalved := 1 when (register AND mask) = mask.
enum class HalvedBlock : uint8_t { None, GraphicsController, Crtc };
struct HalvedBy {
  HalvedBlock block;
  uint8_t index;
  uint8_t mask;
};

// A threshold no memory size reaches.
constexpr uint16_t NO_SECOND_PAGE = 0xFFFF;
// panFlags is set by detection for most chips; a row that sets it itself says so.
constexpr int16_t PAN_FLAGS_KEPT = -1;

struct SetUpRow {
  SetUpFamily family;
  int16_t width;
  int16_t height;
  uint8_t standardMode;       // 10h for 350 rows, 12h otherwise: its font is taken
  ModeCall call;
  uint8_t chipMode;
  uint16_t bytesPerLine;      // 0: the default (16-colour rows)
  uint8_t lastBank;
  uint16_t secondPageKb;      // video memory from which a second screen fits
  uint8_t secondPageLastBank;
  Crtc350 list;
  void (*beforeMode)();       // chip reads the mode set needs first, or null
  // Display-start fields; startUnitsPerRow 0 keeps the default of 160.
  uint16_t displayStartKind;  // a DisplayStartKind
  uint16_t startUnitsPerRow;
  int16_t panFlags;
  uint16_t splitHalved;
  HalvedBy halvedBy;
  uint16_t fixedPanY;
  void (*chipWrites)();       // after the display-start fields: the row's own writes, or null
};

// Row n of the table (a SetUpRowId) is entry n - 1.
extern const SetUpRow setUpRows[SET_UP_ROW_COUNT];
// Entry n is row n's set-up routine (entry 0 is null), as the mode table stores it.
extern const std::array<void (*)(), SET_UP_ROW_COUNT + 1> setUpRoutines;

// Runs a row's set-up.
void RunSetUp(const SetUpRow& row);
