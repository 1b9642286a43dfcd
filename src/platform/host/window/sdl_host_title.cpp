// The window host's title: the mode, picture size, board and pace, or for a while the text of
// a file that could not be saved or read.
#include <cstdio>

#include "platform/host/common/file_failure_text.h"
#include "platform/host/window/sdl_host.h"

namespace pc {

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
  if (title_.update(SDL_GetTicks())) SDL_SetWindowTitle(window_, title_.text().c_str());
}

void SdlHost::tellFileFailure(const FileFailure& failure) {
  const std::string line = FileFailureLine(failure);
  std::fprintf(stderr, "%s\n", line.c_str());
  title_.showMessage(line, SDL_GetTicks());
  if (window_ && !windowLost()) showTitle();
}

}  // namespace pc
