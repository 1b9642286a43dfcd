// The set-up routines of the mode table: each enters its mode, takes over the BIOS font and
// fills the driver state. Also the two CRT controller lists that turn 400 rows into 350.
#pragma once

#include <cstdint>

// (index, value) pairs for the CRT controller, written in order. The first pair clears the
// write protection of registers 0-7.
struct CrtcList {
  int16_t count;
  uint8_t pairs[14][2];
};

// Horizontal timing of a 640-pixel 256-colour mode.
extern const CrtcList crtcList350A;
// Horizontal timing of a 1280-clock mode; its fourteenth pair is only counted on a Video Seven,
// which detection switches on.
extern CrtcList crtcList350B;

void SetUpEga640x350();
void SetUpVga640x350();
void SetUpVga640x480();

// Steps shared by the set-up routines.
// Sets a standard BIOS mode and takes its graphics font and character height.
void TakeStandardModeFont(uint8_t standardMode);
// The driver state's per-mode defaults: one page, 640 bytes a row, banks 0-3, display start
// counted in 160 units per row.
void ResetDriverState();
// When the memory holds a second screen: clearScreen fills it too and the split line is off.
void UseSecondPageFrom(uint16_t thresholdKb, uint8_t secondPageLastBank);
// Writes a 350-row list after the chip mode, then the 350-line sync polarity.
void WriteCrtcList350(const CrtcList& list);
// Pixel panning only above the split line (attribute mode control bit 5).
void KeepSplitUnpanned();
// The border shows palette register 255.
void SetBorderToLastRegister();
