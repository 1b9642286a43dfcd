// The ring of pending events that the mouse handler and the main line share. A leaf: it
// knows nothing of the mouse, the keyboard or the clock.
#pragma once

#include "input/input_event.h"

// Appends a copy of ev to the ring; safe against the mouse handler, which pushes too. A full
// ring (nine events pending) refuses the new event and keeps the nine.
void PushEvent(const InputEvent& ev);

// Moves the oldest pending event into ev; false (ev untouched) when none is pending. The main
// line alone takes events.
bool TakeEvent(InputEvent& ev);

// True when nine events are pending and PushEvent would refuse one more.
bool RingFull();
