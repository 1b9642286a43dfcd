/*
 * Asks the X server, over SDL's own display connection, whether a window manager has left its mark
 * on the root window.
 */
#include "platform/host/window/sdl_x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace pc {

bool WindowManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return true;
  Display* display = info.info.x11.display;
  // With True the name is only looked up, not created; None means no client has ever interned it,
  // so the property cannot exist.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                  XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
               data && items > 0;
  if (data) XFree(data);
  return named;
}

}  // namespace pc
