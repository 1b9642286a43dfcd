// Waiting for the window host's next event. SDL's own wait on X11 wakes itself with a message
// sent to the window over a second X connection whenever an event is queued during the wait.
// Such a message can reach the server after the window is gone (the program quits at once on
// the key that woke the wait, and under load the server may take the window's destruction
// first). Its BadWindow error is then read when SDL closes that connection at shutdown, after
// SDL has put Xlib's default error handler back, which ends the process with exit code 1. No
// other thread ever needs to wake this host, so on X11 it waits on the X connection itself and
// SDL never sends that message. Elsewhere SDL's wait is used as it is.
#pragma once

#include <SDL.h>

struct _XDisplay;

namespace pc {

class SdlEventWait {
 public:
  // The X display behind window, when SDL runs on X11.
  explicit SdlEventWait(SDL_Window* window);

  // Takes the next event into event, waiting up to ms for one; false when none came.
  bool next(SDL_Event& event, int ms);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace pc
