// Every display chip the program knows, by the numbers its tables and records keep: the adapter
// ids of detection, the bank-select variants, the display-start kinds and the set-up rows of
// the mode table. Detection, the set-up table, the bank and display-start routines and their
// tests all name a chip through these.
#pragma once

#include <cstdint>

// The adapter ids DetectAdapter leaves in graphicsState.adapter.
enum AdapterId : int16_t {
  ADAPTER_NONE = -1,
  ADAPTER_EGA = 1,
  ADAPTER_VGA = 2,  // no super-VGA chip recognised
  ADAPTER_AHEAD_A = 3,
  ADAPTER_AHEAD_B = 4,
  ADAPTER_ATI = 5,
  ADAPTER_CHIPS = 6,  // Chips and Technologies
  ADAPTER_PARADISE = 7,
  ADAPTER_TRIDENT_2 = 8,  // version register 2
  ADAPTER_TRIDENT_3 = 9,  // version register 3 or above
  ADAPTER_ET3000 = 10,
  ADAPTER_ET4000 = 11,
  ADAPTER_VIDEO_SEVEN = 12,
  ADAPTER_GENOA = 13,
};

// The bank-select variants, one per chip family: the index into bankSelectVariants that
// detection installs as driverState.selectBank. The 16-colour adapters have no banks.
enum BankVariant : uint8_t {
  BANK_NONE = 0,
  BANK_AHEAD_A = 1,
  BANK_AHEAD_B = 2,
  BANK_ATI = 3,
  BANK_CHIPS = 4,
  BANK_PARADISE = 5,
  BANK_TRIDENT_2 = 6,
  BANK_TRIDENT_3 = 7,
  BANK_ET3000 = 8,
  BANK_ET4000 = 9,
  BANK_VIDEO_SEVEN = 10,
  BANK_GENOA = 11,
};
constexpr int BANK_SELECT_VARIANTS = BANK_GENOA;

// driverState.displayStartKind: the chip register that takes the display start's bits above
// 15 (the values are the adapter ids of the chips, as the records have always kept them).
enum DisplayStartKind : uint16_t {
  START_STANDARD = 0,  // none: the start fits the CRT controller's 16 bits
  START_AHEAD = 4,     // graphics controller 1Ch bits 0-1: start bits 16-17
  START_CHIPS = 6,     // extended register 0Ch: start bits 16-23
  START_TRIDENT = 9,   // CRT controller 1Eh bit 5: start bit 16
  START_ET4000 = 11,   // CRT controller 33h bits 0-1: start bits 16-17,
                       // 35h bit 4: line compare bit 10
};

// The rows of the set-up table, numbered as the mode table stores them (row n is
// setUpRows[n - 1] and setUpRoutines[n]).
enum SetUpRowId : uint8_t {
  ROW_EGA_640X350 = 1,
  ROW_VGA_640X350,
  ROW_VGA_640X480,
  ROW_AHEAD_640X350,  // 4
  ROW_AHEAD_640X480,
  ROW_AHEAD_800X600,
  ROW_AHEAD_1024X768,
  ROW_ATI_640X350,  // 8
  ROW_ATI_640X480,
  ROW_ATI_800X600,
  ROW_GENOA_640X350,  // 11
  ROW_GENOA_640X480,
  ROW_GENOA_800X600,
  ROW_TRIDENT_640X350,  // 14
  ROW_TRIDENT_640X480,
  ROW_TRIDENT_800X600,
  ROW_TRIDENT_1024X768,
  ROW_VIDEO_SEVEN_640X350,  // 18
  ROW_VIDEO_SEVEN_640X480,
  ROW_VIDEO_SEVEN_800X600,
  ROW_PARADISE_640X350,  // 21
  ROW_PARADISE_640X480,
  ROW_CHIPS_640X350,  // 23
  ROW_CHIPS_640X480,
  ROW_ET3000_640X350,  // 25
  ROW_ET3000_640X480,
  ROW_ET3000_800X600,
  ROW_ET4000_640X350,  // 28
  ROW_ET4000_640X480,
  ROW_ET4000_800X600,
  ROW_ET4000_1024X768,
};
constexpr int SET_UP_ROW_COUNT = ROW_ET4000_1024X768;
