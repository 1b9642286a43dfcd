// When the window host shows a new picture: only when the display changed or the window lost
// its contents, and never more than 60 a second, however fast the program draws.
#pragma once

#include <cstdint>

namespace pc {

class PresentPacer {
 public:
  // 1000/60 ms rounded up, so that the bound holds with a millisecond clock.
  static constexpr uint32_t FRAME_MS = 17;

  // changeCount: the adapter's count of display changes. nowMs: a millisecond clock that may
  // wrap around.
  bool due(uint32_t nowMs, uint64_t changeCount) const {
    return pending(changeCount) && nowMs - lastMs_ >= FRAME_MS;
  }
  void presented(uint32_t nowMs, uint64_t changeCount) {
    lastMs_ = nowMs;
    shownChange_ = changeCount;
    repaint_ = false;
  }
  // The window was exposed or resized: its contents must be drawn again.
  void repaint() { repaint_ = true; }

  // How long an idle host may sleep on the event queue: until a pending picture is due, or
  // idleMs when there is nothing to show.
  int sleepMs(uint32_t nowMs, uint64_t changeCount, int idleMs) const {
    if (!pending(changeCount)) return idleMs;
    uint32_t since = nowMs - lastMs_;
    return since >= FRAME_MS ? 0 : int(FRAME_MS - since);
  }

 private:
  bool pending(uint64_t changeCount) const { return repaint_ || changeCount != shownChange_; }

  uint32_t lastMs_ = 0;
  uint64_t shownChange_ = ~uint64_t{0};
  bool repaint_ = false;
};

}  // namespace pc
