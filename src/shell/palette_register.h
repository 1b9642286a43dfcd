// The palette through the video BIOS: how the trace lines are hidden and shown again without
// redrawing them.
#pragma once

#include <cstdint>

// Trace lines are drawn in colour 12; its palette register shows them in their colour or black.
constexpr int16_t TRACE_PALETTE_REGISTER = 12;

// The current value (0..63) of one palette register.
int16_t ReadPaletteRegister(int16_t reg);
// Sets one palette register.
void SetPaletteRegister(int16_t reg, int16_t value);

// Colour 12 shows black until ShowTraceColor. In the 16-colour modes palette register 12 turns
// black; the 256-colour modes take a pixel's value straight to the colour registers (DAC),
// past the palette registers, so there colour register 12 is kept and made black.
void HideTraceColor();
// Colour 12 shows its colour again: palette register 12 gets tracePaletteValue, or colour
// register 12 gets back what HideTraceColor kept.
void ShowTraceColor();
