// Waiting until the display server has dealt with everything the window's connection sent. On
// X11 a request takes effect when the server reads it, which on a loaded machine may be many
// milliseconds after the client sent it; a round trip ends only once the server has read all
// that came before it.
#pragma once

#include <SDL.h>

namespace pc {

// A round trip to the X server when SDL runs on X11 (the events it brings wait in the queue
// for SDL); elsewhere it returns at once.
void WaitForDisplayServer(SDL_Window* window);

}  // namespace pc
