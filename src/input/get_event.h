// The one event call of all interactive code.
#pragma once

#include <cstdint>

// Thrown by GetEvent when Esc or the right button aborts the current work; the main loop
// catches it, clears and redraws the screen and starts a new pass. The frames it crosses hold
// no resources.
struct AbortRequest {};

// Waits (as the mask says) for the next event into CurrentEvent and applies the keys that work
// everywhere: abort, pause, quit. Returns only when no abort or quit happened.
void GetEvent(uint16_t mask);

// Masks in use.
constexpr uint16_t PICK_MASK = 0x1B;     // key, press, none, double: the pick loop polls
constexpr uint16_t BLOCKING_MASK = 0x13; // key, press, double: after a walk, the line editor
constexpr uint16_t POLL_MASK = 0x0B;     // key, press, none: the iteration loops
