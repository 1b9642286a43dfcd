#include "platform/host/window/sdl_window_loss.h"

#include <SDL_syswm.h>

namespace pc {

namespace {

// Xlib's error handler is one function for the whole process.
struct Watch {
  bool active = false;
  Window window = 0;
  int glxBadDrawable = -1;
  bool lost = false;
  XErrorHandler previous = nullptr;
} watch;

// GLX's error codes follow the extension's first error; BadDrawable is the third.
constexpr int GLX_BAD_DRAWABLE = 2;

int NoteLoss(Display* display, XErrorEvent* error) {
  bool missing = error->error_code == BadWindow || error->error_code == BadDrawable ||
                 error->error_code == watch.glxBadDrawable;
  if (watch.active && error->resourceid == watch.window && missing) {
    watch.lost = true;
    return 0;
  }
  return watch.previous ? watch.previous(display, error) : 0;
}

}  // namespace

SdlWindowLoss::SdlWindowLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  int opcode = 0, event = 0, firstError = 0;
  watch = {};
  if (XQueryExtension(display, "GLX", &opcode, &event, &firstError))
    watch.glxBadDrawable = firstError + GLX_BAD_DRAWABLE;
  watch.window = info.info.x11.window;
  watch.previous = XSetErrorHandler(NoteLoss);
  watch.active = true;
  // DestroyNotify comes to SDL as a system event, which it drops unless asked for.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlWindowLoss::~SdlWindowLoss() {
  if (!watch.active) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  XSetErrorHandler(watch.previous);
  watch.active = false;
}

void SdlWindowLoss::see(const SDL_SysWMmsg& message) {
  if (!watch.active || message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == watch.window)
    watch.lost = true;
}

bool SdlWindowLoss::lost() const { return watch.active && watch.lost; }

}  // namespace pc
