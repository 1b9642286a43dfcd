// A window destroyed by another client (xdotool windowclose, a window manager's kill). Every
// request still made on it fails, and Xlib's default error handler would end the process with
// exit code 1. While a watch is in place, errors about the watched window that only a missing
// window gives (BadWindow, BadDrawable, GLX's BadDrawable) mark it lost instead; so does its
// DestroyNotify. The host then treats the loss as a close and makes no further request on the
// window. Every other error goes to the handler that was there before.
#pragma once

#include <SDL.h>

namespace pc {

class SdlWindowLoss {
 public:
  // Watches window when SDL runs on X11; does nothing elsewhere.
  explicit SdlWindowLoss(SDL_Window* window);
  // Puts the previous error handler back.
  ~SdlWindowLoss();
  SdlWindowLoss(const SdlWindowLoss&) = delete;
  SdlWindowLoss& operator=(const SdlWindowLoss&) = delete;

  // Looks at an X event SDL passed on (SDL_SYSWMEVENT).
  void see(const SDL_SysWMmsg& message);
  bool lost() const;
};

}  // namespace pc
