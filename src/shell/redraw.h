// The erase and redraw operations the main loop and the command keys use between points.
#pragma once

#include "orbit/orbit.h"

// Screen position of the last processed point, set by the main loop.
extern OrbitPoint previousPoint;

// Removes the previous point's status texts and, in single-point mode, its orbit.
void ErasePreviousPoint();
// Clears the screen and draws the frame again; the screen is clean afterwards.
void ClearAndRedraw();
