// The command layer: waiting for a picked point and running the command keys.
#pragma once

#include <cstdint>

// Returns when a point is to be processed; CurrentEvent then holds its position. Entered and
// left with the cursor hidden once; shows it while it waits.
void PickPoint();
// Moves the mouse position one pixel as the pointer key `code` says, held on the screen.
void MovePointerByKey(uint16_t code);
