// The Julia preview: in the small framed window of the lower left, the filled Julia set of
// the current point C, each window pixel a starting value Z0 coloured by its escape count.
#pragma once

#include <cstdint>

#include "orbit/orbit.h"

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
