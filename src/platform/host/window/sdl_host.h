// The window host: shows the assembled PC in an SDL2 window and feeds it the host's keyboard
// and mouse through its input part (sdl_input.h). The window opens when the program first sets
// a video mode or waits for a key; events are pumped and pictures presented from machine
// calls, at most 60 a second and only when the display changed; while the program polls with
// nothing to do the host sleeps on the event queue.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/pc/pc.h"
#include "platform/settings.h"
#include "platform/host/window/host_timer.h"
#include "platform/host/common/pace.h"
#include "platform/host/common/present_pacer.h"
#include "platform/host/script/recorder.h"
#include "platform/monitor/presenter.h"
#include "platform/host/window/sdl_event_wait.h"
#include "platform/host/window/sdl_input.h"
#include "platform/host/window/sdl_window_loss.h"
#include "platform/host/window/sdl_window_output.h"
#include "platform/host/common/view_geometry.h"
#include "platform/host/window/window_title.h"
#include "support/file_failures.h"

namespace pc {

class SdlHost {
 public:
  // display: SDL's video subsystem is up. Without it the host does nothing.
  SdlHost(Pc& pc, const WindowSettings& settings, bool display);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Another client destroyed the window; the host made no request on it since it knew.
  bool windowLost() const;
  // Writes the session to recorder from now on (it outlives the host).
  void record(SessionRecorder* recorder);

 private:
  void safePoint();
  void statusCheck();
  void openWindow();
  void pumpEvents();
  // Window events are the host's, the rest its input part's.
  void handle(const SDL_Event& event);
  // Alt-Enter's full screen, and the picture painted anew in the window's new shape.
  void setFullscreen(bool on);
  // Presents when the display changed or the window needs repainting, a frame after the last;
  // only what changed is drawn again.
  void presentIfDue();
  void present();
  // Where the picture sits in the window now, for mapping the pointer.
  void layoutView();
  // The window for the current picture on the display: at the chosen scale, lowered (with a
  // line on standard error, once) to the largest that fits the usable desktop; also sets the
  // minimum size.
  WindowSize windowSize(int display);
  void fitWindow();
  // The title for the current mode (sdl_host_title.cpp), and the title as it stands now.
  void updateTitle();
  void showTitle();
  // A file that could not be saved or read: a line on standard error, and the same text in
  // the title for a while.
  void tellFileFailure(const FileFailure& failure);
  // The name of the picture saved, or an empty string.
  std::string saveScreenshot();

  // The pace (sdl_host_pace.cpp): counts the program's operations at a safe point and sleeps
  // when it is ahead, pumping events, presenting and delivering the mouse's interrupts while
  // it waits; Ctrl-F11 and Ctrl-F12 step it.
  void keepPace();
  void stepPace(bool faster);
  // How long events may wait between two of the program's keyboard checks: a frame; while
  // recording, a quarter second, so that input reaches the program at a check, where the
  // replay applies it, unless the program has stopped checking.
  uint32_t pumpGapMs() const { return recorder_ ? 250 : PresentPacer::FRAME_MS; }
  void countOperations();

  Pc& pc_;
  WindowSettings settings_;
  bool display_;
  uint8_t startMode_;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlWindowOutput> output_;
  // The shape of the picture shown last (0 wide: none yet).
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownAt4x3_ = false;
  uint8_t titleMode_ = 0xFF;
  WindowTitle title_;
  Picture picture_;
  ViewGeometry view_;
  SdlInput input_;
  PresentPacer pacer_;
  uint32_t lastPumpMs_ = 0;
  std::optional<HostTimer> timer_;

  int quietChecks_ = 0;
  std::optional<SdlEventWait> wait_;
  std::optional<SdlWindowLoss> loss_;
  WindowSize minimum_{0, 0};
  bool scaleLowered_ = false;

  PaceKeeper pace_;
  uint64_t operationsSeen_ = 0;
  SessionRecorder* recorder_ = nullptr;
  uint64_t busOperationsAtCheck_ = 0;  // for the recorder: did the program draw since
  bool screenshotDue_ = false;
};

// quorvane: builds the PC from the machine settings and runs main in a window. Without a
// display the mouse driver reports no mouse, and when the program asked for the mouse, a key
// or a video mode, one line on standard error after its own output says that no display was
// found.
int RunInWindow(ProgramMain main, int argc, char** argv);

}  // namespace pc
