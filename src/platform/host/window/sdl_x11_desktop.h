// Whether a window manager looks after the window's desktop. Full screen is a request to one:
// on an X server without a window manager SDL still takes the window to be full screen while
// the server leaves it as it was, and SDL's idea of its size, by which it draws, goes wrong.
#pragma once

#include <SDL.h>

namespace pc {

// True unless SDL runs on X11 and no window manager has named itself on the root window.
bool WindowManaged(SDL_Window* window);

}  // namespace pc
