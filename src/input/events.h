// The merged event stream: the ring that the mouse handler and the main line share, and the
// one blocking wait of the program.
#pragma once

#include <cstdint>

#include "input/input_event.h"

// The event GetEvent fills; zero at load.
extern InputEvent CurrentEvent;

// Appends a copy of ev to the ring; safe against the mouse handler, which pushes too. A full
// ring (nine events pending) refuses the new event and keeps the nine.
void PushEvent(const InputEvent& ev);

// Fills the position, buttons, ticks, elapsed and shift fields with the values of this moment.
void StampEvent(InputEvent& ev);

// Waits for the next event of a kind in mask and fills every field of ev: see EVENT_* for the
// mask bits. With EVENT_TIMEOUT, ev.elapsed holds the time-out in ticks on entry. A mask of 0
// returns at once and leaves ev untouched.
void WaitEvent(InputEvent& ev, uint16_t mask);
