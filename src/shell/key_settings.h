// The settings the shell's command keys switch that the orbit code does not read (its display
// switches are in orbit/display_switches.h). Plain 16-bit flags, 0 = off and 1 = on.
#pragma once

#include <cstdint>

// The screen was just cleared (or a walk began): the next point needs no erase pass.
extern int16_t screenClean;
// F2: each new point erases the previous point's orbit.
extern int16_t singlePointMode;

// The iteration limit the gray keys change (256 .. 65536); taken over once per point.
extern int32_t pendingLimit;

// Limits of the keys that change pendingLimit.
constexpr int32_t LIMIT_MINIMUM = 256;
constexpr int32_t LIMIT_DOUBLING_BELOW = 65535;

// The values the settings hold when the program is loaded: single-point mode, a clean screen,
// the smallest limit.
struct KeySettingsAtLoad {
  int16_t screenClean;
  int16_t singlePointMode;
  int32_t pendingLimit;
};
constexpr KeySettingsAtLoad KEY_SETTINGS_AT_LOAD = {
    .screenClean = 1,
    .singlePointMode = 1,
    .pendingLimit = LIMIT_MINIMUM,
};
