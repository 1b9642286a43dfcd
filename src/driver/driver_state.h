// The graphics driver's own record: how the current mode's video memory is reached, how banks
// are switched in the 256-colour window, and the display-start rules of the chip.
#pragma once

#include <cstdint>

// A chip's bank-select routine for the 64 KiB window at videoSegment. Each variant stores the
// bank into currentBank before it programs the chip (the super-VGA variants 1-11 live with the
// 256-colour family).
using BankSelect = void (*)(uint8_t bank);

struct DriverState {
  uint8_t currentBank;        // last bank selected in the 256-colour window; 0xFF = none yet
  uint16_t crtcPort;          // CRT controller index port, 3D4h or 3B4h
  uint16_t videoSegment;      // segment of the video window
  uint16_t displayStartKind;  // a DisplayStartKind: the register for start bits above 15
  uint16_t splitHalved;       // 1 = the split-screen line is halved before it is programmed
  uint8_t lastBank;           // highest bank clearScreen fills in 256-colour modes
  BankSelect selectBank;
  uint16_t fixedPanX;         // 1 = setDisplayStart ignores x
  uint16_t singlePage;        // 1 = video memory holds only the visible screen
  uint16_t fixedPanY;         // 1 = setDisplayStart ignores y
  uint8_t retraceSense;       // XOR mask for input-status bit 3 (0 or 8)
  uint16_t panFlags;          // bit 0: start counts 8-pixel units; bit 4: pan not doubled
  uint16_t startUnitsPerRow;  // display-start address units per pixel row
  uint16_t bytesPerLine;      // bytes per pixel row in 256-colour modes
  uint16_t statusPort;        // input status register 1 = crtcPort + 6
  uint16_t hasVgaScanBit;     // nonzero on a VGA: split-line bit 9 lives in CRTC register 9
};

// The values the record holds when the program is loaded. The first 256-colour access always
// selects a bank because no bank is 0xFF.
constexpr DriverState DRIVER_STATE_AT_LOAD = {
    0xFF, 0, 0xA000, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 160, 640, 0, 0,
};

extern DriverState driverState;
