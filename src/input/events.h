// The merged event stream on the main line: keys from the keyboard BIOS and the handler's
// button changes out of the event ring, stamped with the moment they are taken, and the one
// blocking wait of the program.
#pragma once

#include <cstdint>

#include "input/input_event.h"

// The event GetEvent fills; zero at load.
extern InputEvent CurrentEvent;

// Fills the position, buttons, ticks, elapsed and shift fields with the values of this moment.
void StampEvent(InputEvent& ev);

// Waits for the next event of a kind in mask and fills every field of ev: see EVENT_* for the
// mask bits. With EVENT_TIMEOUT, ev.elapsed holds the time-out in ticks on entry. A mask of 0
// returns at once and leaves ev untouched.
void WaitEvent(InputEvent& ev, uint16_t mask);

// Says that the program waits for input with nothing to do: a loop that polls for input calls
// it on every pass that found nothing (the blocking waits of WaitEvent do it themselves). It
// is the multiplex interrupt's release of the time slice (2Fh, function 1680h), which lets a
// multitasker run something else; the hosts take it as "nothing changes until input comes".
void ReleaseTimeSlice();
