// The settings the command keys switch and the shell state shared with the orbit, walk, help
// and prompt code. Plain 16-bit flags, 0 = off and 1 = on.
#pragma once

#include <cstdint>

// Esc and the right button abort only while set; the help window and the line editor clear it.
extern int16_t abortEnabled;
// Set only while a track list is walked: Space pauses only then.
extern int16_t pauseEnabled;
// The screen was just cleared (or a walk began): the next point needs no erase pass.
extern int16_t screenClean;
// F2: each new point erases the previous point's orbit.
extern int16_t singlePointMode;
// F5: frame, axes and set outline are drawn.
extern int16_t gridShown;
// F6: orbit pixels take the step number as their colour.
extern int16_t colorByIteration;
// Ctrl-T: the pixel of C itself is drawn and starts the trace chain.
extern int16_t showInitial;
// Insert: trace lines (colour 12) are drawn.
extern int16_t traceLines;
// Insert hid the trace lines; the next erase still removes the lines drawn before.
extern int16_t traceErasePending;

// The iteration limit the gray keys change (256 .. 65536); taken over once per point.
extern int32_t pendingLimit;

// Limits of the keys that change pendingLimit.
constexpr int32_t LIMIT_MINIMUM = 256;
constexpr int32_t LIMIT_DOUBLING_BELOW = 65535;

// The values the settings hold when the program is loaded: single-point mode with the frame,
// the pixel of C and the trace lines shown, the smallest limit.
struct SettingsAtLoad {
  int16_t abortEnabled;
  int16_t pauseEnabled;
  int16_t screenClean;
  int16_t singlePointMode;
  int16_t gridShown;
  int16_t colorByIteration;
  int16_t showInitial;
  int16_t traceLines;
  int16_t traceErasePending;
  int32_t pendingLimit;
};
constexpr SettingsAtLoad SETTINGS_AT_LOAD = {
    .abortEnabled = 1,
    .pauseEnabled = 0,
    .screenClean = 1,
    .singlePointMode = 1,
    .gridShown = 1,
    .colorByIteration = 0,
    .showInitial = 1,
    .traceLines = 1,
    .traceErasePending = 0,
    .pendingLimit = LIMIT_MINIMUM,
};
