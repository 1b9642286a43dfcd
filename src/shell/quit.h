// The normal way out of the program, and the start-up values that outlive start-up.
#pragma once

#include <cstdint>

// Value put back into palette register 12 when trace lines come back on. 0x3C is the standard
// EGA value of colour 12 (light red); VGA-class modes read the register at start-up instead.
extern int16_t tracePaletteValue;
// A track file named on the command line was loaded; the pick loop walks it first.
extern int16_t trackListPending;

// Restores the user's video mode, removes the mouse handler, sets text mode 3 and page 0 and
// exits with code 0.
[[noreturn]] void QuitProgram();
// The current value (0..63) of one attribute palette register, read through the video BIOS.
int16_t ReadPaletteRegister(int16_t reg);
