// The window host's title: the mode, picture size, board and pace, or for a while the text of
// a file that could not be saved or read.
#include <chrono>
#include <cstdio>

#include "platform/host/common/file_failure_text.h"
#include "platform/host/window/sdl_display_round_trip.h"
#include "platform/host/window/sdl_host.h"

namespace pc {

namespace {

// A message's time is kept on the steady clock (CLOCK_MONOTONIC), the one the X server stamps
// the title's changes with; SDL's ticks run on the raw hardware clock, a few parts in a million
// apart from it.
uint32_t TitleClockMs() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void SdlHost::updateTitle() {
  uint8_t mode = pc_.videoMode();
  if (mode != titleMode_) {
    titleMode_ = mode;
    char status[160];
    std::snprintf(status, sizeof status, "Quorvane - mode %02Xh %dx%d - %s, %u KiB - pace %s",
                  mode, picture_.width, picture_.height, pc_.vga().board().name,
                  pc_.vga().board().videoKb, PaceLabel(pace_.rate()).c_str());
    title_.setStatus(status);
  }
  showTitle();
}

void SdlHost::showTitle() {
  if (title_.update(TitleClockMs())) SDL_SetWindowTitle(window_, title_.text().c_str());
  // A message's five seconds start once the server has it in the title of the shown window:
  // a loaded server may read it long after it was sent, and would show it for that much less.
  if (title_.messageWaiting() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) {
    WaitForDisplayServer(window_);
    title_.shownAt(TitleClockMs());
  }
}

void SdlHost::tellFileFailure(const FileFailure& failure) {
  const std::string line = FileFailureLine(failure);
  std::fprintf(stderr, "%s\n", line.c_str());
  title_.showMessage(line);
  if (window_ && !windowLost()) showTitle();
}

}  // namespace pc
