/*
 * Finds the window's X11 connection and blocks in XSync on it; a null window does nothing.
 */
#include "platform/host/window/sdl_display_round_trip.h"

#include <SDL_syswm.h>

namespace pc {

void WaitForDisplayServer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    XSync(info.info.x11.display, False);
}

}  // namespace pc
