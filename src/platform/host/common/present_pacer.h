// When the window host shows a new picture: only when the display changed or the window lost
// its contents, and never more than 60 a second however fast the program draws, nor more often
// than the display refreshes.
#pragma once

#include <cstdint>

namespace pc {

class PresentPacer {
 public:
  // 1000/60 ms rounded up, so that the bound holds with a millisecond clock.
  static constexpr uint32_t FRAME_MS = 17;

  // changed: the display changed since the last picture (the adapter's flag, which the host
  // clears when it presents). nowMs: a millisecond clock that may wrap around.
  bool due(uint32_t nowMs, bool changed) const { return pending(changed) && nowMs - lastMs_ >= frameMs_; }
  // A display that refreshes hz times a second, fewer than 60, is given no more pictures than
  // it shows; 0: not known.
  void setRefreshRate(int hz) { frameMs_ = hz > 0 && hz < 60 ? uint32_t((1000 + hz - 1) / hz) : FRAME_MS; }
  void presented(uint32_t nowMs) {
    lastMs_ = nowMs;
    repaint_ = false;
  }
  // The window was exposed or resized: its contents must be drawn again.
  void repaint() { repaint_ = true; }
  // A repaint is pending: the next picture is drawn whole.
  bool repainting() const { return repaint_; }

  // How long an idle host may sleep on the event queue: until a pending picture is due, or
  // idleMs when there is nothing to show.
  int sleepMs(uint32_t nowMs, bool changed, int idleMs) const {
    if (!pending(changed)) return idleMs;
    uint32_t since = nowMs - lastMs_;
    return since >= frameMs_ ? 0 : int(frameMs_ - since);
  }

 private:
  bool pending(bool changed) const { return repaint_ || changed; }

  uint32_t lastMs_ = 0;
  uint32_t frameMs_ = FRAME_MS;
  bool repaint_ = false;
};

}  // namespace pc
