#include "input/get_event.h"

#include "input/events.h"
#include "input/key_codes.h"

void (*quitProgramHook)() = nullptr;
int16_t abortEnabled = ABORT_ENABLED_AT_LOAD;
int16_t pauseEnabled = PAUSE_ENABLED_AT_LOAD;

namespace {

// Abandons whatever runs; the main loop catches the request. A walk that was paused or
// running loses its pause permission with it.
[[noreturn]] void Abort() {
  pauseEnabled = 0;
  throw AbortRequest{};
}

// Waits for Space again; Alt-Q still quits, every other key and click is swallowed.
void Pause() {
  for (;;) {
    WaitEvent(CurrentEvent, EVENT_KEY | EVENT_PRESS);
    if (!CurrentEvent.IsKey()) continue;
    if (CurrentEvent.KeyCode() == KEY_ALT_Q) quitProgramHook();
    if (CurrentEvent.KeyCode() == KEY_SPACE) return;
  }
}

}  // namespace

void GetEvent(uint16_t mask) {
  WaitEvent(CurrentEvent, mask);
  if (CurrentEvent.IsKey()) {
    uint16_t code = CurrentEvent.KeyCode();
    if (code == KEY_ESC && abortEnabled) Abort();
    if (code == KEY_ALT_Q) quitProgramHook();
    if (code == KEY_SPACE && pauseEnabled) Pause();
  }
  if (CurrentEvent.IsPress() && CurrentEvent.IsRightPress() && abortEnabled) Abort();
}
