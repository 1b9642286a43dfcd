#include "platform/host/window/sdl_event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace pc {

SdlEventWait::SdlEventWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    display_ = info.info.x11.display;
}

bool SdlEventWait::next(SDL_Event& event, int ms) {
  if (!display_) return SDL_WaitEventTimeout(&event, ms) != 0;
  if (SDL_PollEvent(&event)) return true;
  // Sends what SDL has queued for the server and reads what has arrived, without blocking.
  if (XEventsQueued(display_, QueuedAfterFlush) == 0) {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, ms);
  }
  return SDL_PollEvent(&event) != 0;
}

}  // namespace pc
