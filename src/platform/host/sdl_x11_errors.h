// SDL on X11 wakes a sleeping event wait by sending a message to its window over a second
// connection. One sent while the window is being destroyed can reach the server after the
// window is gone, and Xlib's default error handler would end the program for that BadWindow.
#pragma once

namespace pc {

// Installs an X error handler that ignores exactly that error (BadWindow on SendEvent) and
// hands every other error to the handler that was there before. Call once SDL uses X11.
void IgnoreLateWakeupErrors();

}  // namespace pc
