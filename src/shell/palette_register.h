// The attribute palette registers through the video BIOS: how the trace lines are hidden and
// shown again without redrawing them.
#pragma once

#include <cstdint>

// Trace lines are drawn in colour 12; its palette register shows them in their colour or black.
constexpr int16_t TRACE_PALETTE_REGISTER = 12;

// The current value (0..63) of one palette register.
int16_t ReadPaletteRegister(int16_t reg);
// Sets one palette register.
void SetPaletteRegister(int16_t reg, int16_t value);
