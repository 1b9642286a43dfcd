// The one event call of all interactive code, with the flags that govern its abort and pause.
#pragma once

#include <cstdint>

#include "input/input_event.h"

// Thrown by GetEvent when Esc or the right button aborts the current work; the main loop
// catches it, clears and redraws the screen and starts a new pass. The frames it crosses hold
// no resources.
struct AbortRequest {};

// Waits (as the mask says) for the next event into CurrentEvent and applies the keys that work
// everywhere: abort, pause, quit. Returns only when no abort or quit happened.
void GetEvent(uint16_t mask);

// Alt-Q leaves through QuitProgram, which restores the video mode through the graphics layer
// above this one: the shell installs it here at start-up.
extern void (*quitProgramHook)();

// Esc and the right button abort only while set; the help window and the line editor clear it.
extern int16_t abortEnabled;
// Set only while a track list is walked: Space pauses only then.
extern int16_t pauseEnabled;
constexpr int16_t ABORT_ENABLED_AT_LOAD = 1;
constexpr int16_t PAUSE_ENABLED_AT_LOAD = 0;

// Masks in use: the pick loop polls, and takes double clicks.
constexpr uint16_t PICK_MASK = EVENT_KEY | EVENT_PRESS | EVENT_NONE | EVENT_DOUBLE;
// After a walk, and the line editor: waits, and takes double clicks.
constexpr uint16_t BLOCKING_MASK = EVENT_KEY | EVENT_PRESS | EVENT_DOUBLE;
// The iteration loops poll.
constexpr uint16_t POLL_MASK = EVENT_KEY | EVENT_PRESS | EVENT_NONE;
