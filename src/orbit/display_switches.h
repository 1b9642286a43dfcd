// The switches of what the orbit code draws, set by the command keys and by a loaded vector
// list. Plain 16-bit flags, 0 = off and 1 = on.
#pragma once

#include <cstdint>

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

// The values the switches hold when the program is loaded: the frame, the pixel of C and the
// trace lines shown.
struct DisplaySwitchesAtLoad {
  int16_t gridShown;
  int16_t colorByIteration;
  int16_t showInitial;
  int16_t traceLines;
  int16_t traceErasePending;
};
constexpr DisplaySwitchesAtLoad DISPLAY_SWITCHES_AT_LOAD = {
    .gridShown = 1,
    .colorByIteration = 0,
    .showInitial = 1,
    .traceLines = 1,
    .traceErasePending = 0,
};
