// The command layer: waiting for a picked point and running the command keys, and the erase
// and redraw operations used between points.
#pragma once

#include <cstdint>

#include "orbit/orbit.h"

// Screen position of the last processed point, set by the main loop.
extern OrbitPoint previousPoint;

// Returns when a point is to be processed; CurrentEvent then holds its position. Entered and
// left with the cursor hidden once; shows it while it waits.
void PickPoint();
// Removes the previous point's status texts and, in single-point mode, its orbit.
void ErasePreviousPoint();
// Clears the screen and draws the frame again; the screen is clean afterwards.
void ClearAndRedraw();
// Moves the mouse position one pixel as the pointer key `code` says, held on the screen.
void MovePointerByKey(uint16_t code);
