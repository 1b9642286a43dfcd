// The one event call of all interactive code.
#pragma once

#include <cstdint>

// Waits (as the mask says) for the next event into CurrentEvent and applies the keys that work
// everywhere: abort, pause, quit. Returns only when no abort or quit happened.
void GetEvent(uint16_t mask);
