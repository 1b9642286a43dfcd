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
// The list at load: thirteen pairs counted, the Video Seven's mode-control pair held back.
constexpr CrtcList CRTC_LIST_350B_AT_LOAD = {13,
                                             {{0x11, 0x05}, {0x00, 0xC6}, {0x01, 0x9F},
                                              {0x02, 0xA3}, {0x03, 0x86}, {0x04, 0xAA},
                                              {0x05, 0x00}, {0x06, 0xC0}, {0x07, 0x1F},
                                              {0x10, 0x83}, {0x12, 0x5D}, {0x15, 0x63},
                                              {0x16, 0xBA}, {0x17, 0xE3}}};

// The set-up routines of the three 16-colour rows (the table of all rows: set_up_rows.h).
void SetUpEga640x350();
void SetUpVga640x350();
void SetUpVga640x480();

// Steps shared by the set-up routines.
// Int 10h function 00h.
void SetBiosMode(uint8_t mode);
// Sets a standard BIOS mode and takes its graphics font and character height.
void TakeStandardModeFont(uint8_t standardMode);
// The driver state's per-mode defaults: one page, 640 bytes a row, banks 0-3, display start
// counted in 160 units per row, and no bank known to be selected.
void ResetDriverState();
// When the memory holds a second screen: clearScreen fills it too and the split line is off.
void UseSecondPageFrom(uint16_t thresholdKb, uint8_t secondPageLastBank);
// Writes a 350-row list after the chip mode, then the 350-line sync polarity.
void WriteCrtcList350(const CrtcList& list);
// Pixel panning only above the split line (attribute mode control bit 5).
void KeepSplitUnpanned();
// The border shows palette register 255.
void SetBorderToLastRegister();
// The VGA 16-colour rows: attribute registers 0-15 the identity, border 0, colour register
// 255 black.
void SetIdentityAttributePalette();
void SetLastColorRegisterBlack();
