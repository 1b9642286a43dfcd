#include "platform/host/web/web_view.h"

#include <emscripten.h>

#include "platform/host/web/web_page.h"

namespace pc {

namespace {

uint32_t NowMs() { return uint32_t(uint64_t(emscripten_get_now())); }

// The clock is read only every so many status checks: a busy program makes many of them
// between two turns, and each look at the clock is a call out to the page.
constexpr unsigned CHECKS_PER_CLOCK_LOOK = 32;

}  // namespace

const Picture& PageView::picture() {
  Present(pc_.vga(), picture_);
  return picture_;
}

void PageView::present() {
  pacer_.presented(NowMs());
  pc_.vga().clearChanged();
  Present(pc_.vga(), picture_);
  if (picture_.width <= 0 || picture_.height <= 0) return;
  RowSpan rows = picture_.takeChangedRows();
  const bool newShape = picture_.width != shownWidth_ || picture_.height != shownHeight_ ||
                        picture_.showAt4x3 != shown4x3_;
  if (newShape || relayout_) {
    shownWidth_ = picture_.width;
    shownHeight_ = picture_.height;
    shown4x3_ = picture_.showAt4x3;
    relayout_ = false;
    int width = quorvane_area_width(), height = quorvane_area_height();
    // A width of 0 asks for the picture once, at the area's top left.
    if (width <= 0) {
      width = picture_.width;
      height = ShownHeight(picture_.width, picture_.height, picture_.showAt4x3);
    }
    view_ = Layout(picture_.width, picture_.height, picture_.showAt4x3, width, height);
    rows = {0, picture_.height};
  }
  if (rows.empty()) return;
  quorvane_present(picture_.rgb.data(), picture_.width, picture_.height, rows.first, rows.end,
                   view_.left, view_.top, view_.width, view_.height);
}

void PageView::presentIfDue() {
  if (relayout_ || pacer_.due(NowMs(), pc_.vga().changed())) present();
}

bool PageView::busyTurn() {
  if (++checksSinceClock_ < CHECKS_PER_CLOCK_LOOK) return false;
  checksSinceClock_ = 0;
  const double now = emscripten_get_now();
  if (now - lastTurnMs_ < BUSY_TURN_MS) return false;
  tellIdle(false);
  presentIfDue();
  quorvane_yield();
  lastTurnMs_ = emscripten_get_now();
  return true;
}

void PageView::idleTurn(int maxMs) {
  presentIfDue();
  // The page learns the program waits once the picture it shows is the last one.
  if (!pc_.vga().changed()) tellIdle(true);
  quorvane_idle_wait(pacer_.sleepMs(NowMs(), pc_.vga().changed(), maxMs));
  lastTurnMs_ = emscripten_get_now();
  checksSinceClock_ = 0;
  presentIfDue();
}

void PageView::tellIdle(bool idle) {
  // Every wait is told: the page counts the input taken before it.
  if (!idle && toldIdle_ == 0) return;
  toldIdle_ = int(idle);
  quorvane_program_idle(idle);
}

}  // namespace pc
