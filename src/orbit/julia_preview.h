// The Julia preview: in the small framed window of the lower left, the filled Julia set of
// the current point C, each window pixel a starting value Z0 coloured by its escape count.
#pragma once

#include <cstdint>

#include "orbit/orbit.h"

// The screen rectangle of the Julia preview, derived from the screen size once
// by the screen set-up.
struct JuliaWindowArea {
  int16_t left;        // x of the left frame column
  int16_t top;         // y of the top frame row
  int16_t width;       // x distance from the left to the right frame column
  int16_t height;      // y distance from the top to the bottom frame row
  int16_t halfWidth;   // column of re = 0
  int16_t halfHeight;  // row of im = 0
};
extern JuliaWindowArea JuliaWindow;

// 1 while a complete preview is on the screen.
extern int16_t juliaShown;

// The point whose Julia set F9 shows and F10 saves: currentPoint, or before any point was
// picked the pixel of 0 + 0i, whose Julia set is the unit disc.
OrbitPoint JuliaPoint();

// Draws the preview for JuliaPoint() with the current iterationLimit; overwrites the orbit
// state. Esc or the right button abort it between pixels and leave it half drawn.
void PreviewJulia();
// The colour of the starting value the caller put into z, for the c already set: the steps
// completed before z escaped, 0 for a bounded value, a repetition or an escape at the first
// step. Polls GetEvent once.
int32_t JuliaEscapeCount();
// Blanks the whole window, frame included, and clears juliaShown.
void ClearJuliaWindow();
