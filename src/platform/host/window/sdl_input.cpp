#include "platform/host/window/sdl_input.h"

#include <utility>

#include "platform/host/common/key_words.h"
#include "platform/host/window/sdl_keys.h"

namespace pc {

namespace {

// A close is typed as Alt-Q again at this interval while the program runs on: the program's
// wait for a second click (6 ticks, 330 ms, after a press) consumes the keys typed during it.
constexpr uint32_t QUIT_REPEAT_MS = 440;  // 8 ticks

}  // namespace

uint32_t RealTimeTicks(Pc& pc) {
  pc.clock().update();
  return pc.clock().ticks();
}

SdlInput::SdlInput(Pc& pc, const ViewGeometry& view, bool fullscreen,
                   std::function<WindowSize()> windowedSize)
    : pc_(pc), view_(view), windowedSize_(std::move(windowedSize)), fullscreen_(fullscreen) {}

void SdlInput::attach(SDL_Window* window, bool managed) {
  window_ = window;
  managed_ = managed;
}

void SdlInput::typeKey(uint16_t word) {
  // A key the full buffer drops never reached the program.
  if (pc_.keyboard().push(word) && recorder_) recorder_->key(word, RealTimeTicks(pc_));
}

void SdlInput::askToQuit() {
  if (quitAsked_) return;
  quitAsked_ = true;
  lastQuitMs_ = SDL_GetTicks();
  // The repeats that follow are the host's, not the user's: only this one is recorded.
  if (pc_.keyboard().push(KEY_ALT_Q) && recorder_) recorder_->closing(RealTimeTicks(pc_));
}

void SdlInput::repeatQuit() {
  if (!quitAsked_ || pc_.keyboard().pending() > 0) return;
  uint32_t now = SDL_GetTicks();
  if (now - lastQuitMs_ < QUIT_REPEAT_MS) return;
  lastQuitMs_ = now;
  pc_.keyboard().push(KEY_ALT_Q);
}

void SdlInput::setFullscreen(bool on) {
  fullscreen_ = on;
  if (managed_) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  // No window manager to ask: the window itself covers the display, and comes back to the
  // size that fits the picture where it was. The server takes both at once, and SDL learns
  // the true size from it.
  if (on) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
  } else {
    WindowSize size = windowedSize_();
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
}

SdlInput::Request SdlInput::handle(const SDL_Event& event) {
  Keyboard& keyboard = pc_.keyboard();
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window asks the program to quit the way its user would.
      askToQuit();
      break;
    case SDL_KEYDOWN:
      keyboard.setShiftState(SdlShiftFlags(SDL_Keymod(event.key.keysym.mod)));
      return handleKeyDown(event.key);
    case SDL_KEYUP:
      keyboard.setShiftState(SdlShiftFlags(SDL_Keymod(event.key.keysym.mod)));
      break;
    case SDL_TEXTINPUT:
      if (dropText_) {
        dropText_ = false;
        break;
      }
      for (uint16_t word : SdlTextWords(event.text.text)) typeKey(word);
      break;
    case SDL_MOUSEMOTION:
      pointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      button(event.button);
      break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
      // Nothing to do with a dropped file, but its name is ours to free.
      SDL_free(event.drop.file);
      break;
    default:
      break;
  }
  return Request::None;
}

void SdlInput::pointerLeft() {
  if (!pointerHidden_) return;
  SDL_ShowCursor(SDL_ENABLE);
  pointerHidden_ = false;
}

void SdlInput::button(const SDL_MouseButtonEvent& event) {
  pointerAt(event.x, event.y);
  if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
  bool left = event.button == SDL_BUTTON_LEFT;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Repeating a button's state changes nothing, and is not recorded either.
  bool change = ((pc_.mouseDriver().hostButtons() >> (left ? 0 : 1)) & 1) != down;
  pc_.mouseDriver().setButton(left ? MouseDriver::LEFT : MouseDriver::RIGHT, down);
  if (change && recorder_)
    recorder_->button(left ? MouseButton::Left : MouseButton::Right, down, RealTimeTicks(pc_));
}

SdlInput::Request SdlInput::handleKeyDown(const SDL_KeyboardEvent& key) {
  dropText_ = false;
  SDL_Keycode code = key.keysym.sym;
  // Ctrl-F11 and Ctrl-F12 step the pace; the program never sees them.
  if ((code == SDLK_F11 || code == SDLK_F12) && (key.keysym.mod & KMOD_CTRL))
    return code == SDLK_F12 ? Request::PaceFaster : Request::PaceSlower;
  if (code == SDLK_F12) return key.repeat ? Request::None : Request::Screenshot;
  if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))
    return key.repeat ? Request::None : Request::ToggleFullscreen;
  bool numLock = (key.keysym.mod & KMOD_NUM) != 0;
  if (auto word = SdlKeyWord(key.keysym, numLock)) {
    typeKey(*word);
    dropText_ = SdlKeyMakesText(key.keysym, numLock);
  }
  return Request::None;
}

void SdlInput::pointerAt(int windowX, int windowY) {
  PicturePoint point = WindowToPicture(view_, windowX, windowY);
  // Still where the program put it: its own position, also in a window drawn smaller than the
  // picture, where one window pixel stands for several picture pixels.
  if (warp_.active && windowX == warp_.windowX && windowY == warp_.windowY) {
    point.x = warp_.x;
    point.y = warp_.y;
  } else {
    warp_.active = false;
  }
  if (point.inside == !pointerHidden_) {
    pointerHidden_ = point.inside;
    SDL_ShowCursor(pointerHidden_ ? SDL_DISABLE : SDL_ENABLE);
  }
  pc_.mouseDriver().moveTo(point.x, point.y);
  if (recorder_) {
    const MouseDriver& mouse = pc_.mouseDriver();
    recorder_->pointer(mouse.pointerX(), mouse.pointerY(), RealTimeTicks(pc_));
  }
}

void SdlInput::findPointer() {
  pointerFound_ = true;
  int x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_GetWindowPosition(window_, &left, &top);
  SDL_GetWindowSize(window_, &width, &height);
  x -= left;
  y -= top;
  if (x >= 0 && y >= 0 && x < width && y < height) pointerAt(x, y);
}

void SdlInput::programSetPointer(int x, int y) {
  // Only a pointer already over the window follows; one elsewhere on the desktop is the
  // user's and is left alone. Its next move into the window brings the program along.
  if (!window_ || SDL_GetMouseFocus() != window_) return;
  int windowX = 0, windowY = 0;
  PictureToWindow(view_, x, y, windowX, windowY);
  warp_ = {true, windowX, windowY, x, y};
  SDL_WarpMouseInWindow(window_, windowX, windowY);
}

}  // namespace pc
