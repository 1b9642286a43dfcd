/*
 * Puts a filter in front of Xlib's process-wide error handler.
 */
#include "platform/host/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace pc {

namespace {

XErrorHandler previousHandler = nullptr;

int IgnoreLateWakeup(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeupErrors() {
  // Installing twice would save the filter as its own predecessor, and other errors would recurse
  // without end.
  if (previousHandler) return;
  previousHandler = XSetErrorHandler(IgnoreLateWakeup);
}

}  // namespace pc
