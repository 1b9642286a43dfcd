// The window host's input part: the host's keys typed into the PC as BIOS key words, the
// pointer mapped to the picture pixel under it and the program's own position mapped back
// (seamless, no capture), Alt-Enter's full screen, and the close that types Alt-Q. Each input
// it applies is reported to the recorder.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/host/script/recorder.h"
#include "platform/host/common/view_geometry.h"
#include "platform/pc/pc.h"

namespace pc {

// The clock's ticks now, brought up to real time.
uint32_t RealTimeTicks(Pc& pc);

class SdlInput {
 public:
  // What a key asks of the window host rather than of the PC.
  enum class Request { None, Screenshot, PaceSlower, PaceFaster, ToggleFullscreen };

  // view: where the picture sits in the window, kept by the host. windowedSize: the size the
  // window comes back to from full screen where no window manager restores it.
  SdlInput(Pc& pc, const ViewGeometry& view, bool fullscreen,
           std::function<WindowSize()> windowedSize);

  // The window opened; managed: a window manager looks after it.
  void attach(SDL_Window* window, bool managed);
  void record(SessionRecorder* recorder) { recorder_ = recorder; }

  // One input event (keys, text, the pointer and its buttons, a close request, a drop).
  Request handle(const SDL_Event& event);
  // The pointer left the window: the desktop's pointer shows again.
  void pointerLeft();
  // The picture was laid out anew: the position the program warped to no longer holds.
  void viewChanged() { warp_.active = false; }

  // A pointer resting over the window sends no motion: the program is told where it is at its
  // first look at the keyboard, once its mouse driver is set up.
  bool pointerFound() const { return pointerFound_; }
  void findPointer();
  // The program set its mouse position: a host pointer over the window follows.
  void programSetPointer(int x, int y);

  // A close (or the window's loss) types Alt-Q, and again while the program runs on.
  void askToQuit();
  void repeatQuit();

  // The desktop's own full screen, or on a bare X server the window covering it.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

 private:
  Request handleKeyDown(const SDL_KeyboardEvent& key);
  void pointerAt(int windowX, int windowY);
  void button(const SDL_MouseButtonEvent& event);
  // Input from the host's keyboard, typed into the PC and recorded.
  void typeKey(uint16_t word);

  Pc& pc_;
  const ViewGeometry& view_;
  std::function<WindowSize()> windowedSize_;
  SDL_Window* window_ = nullptr;
  SessionRecorder* recorder_ = nullptr;
  bool managed_ = true;                // a window manager looks after the window
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0;  // where the window was before full screen, unmanaged
  // Where the host pointer was last warped to, in the window and in the picture.
  struct Warp {
    bool active = false;
    int windowX = 0, windowY = 0;
    int x = 0, y = 0;
  } warp_;
  bool pointerHidden_ = false;
  bool pointerFound_ = false;
  bool dropText_ = false;  // the last key-down was mapped already; its text input is not a key
  bool quitAsked_ = false;
  uint32_t lastQuitMs_ = 0;
};

}  // namespace pc
