// The picture on the page and the program's turns to the page: presents the adapter's picture
// on the canvas, only the rows that changed and at most 60 times a second, and yields to the
// page while the program is busy (every 16 ms) or idle (until input or a time).
#pragma once

#include <cstdint>

#include "platform/host/common/present_pacer.h"
#include "platform/monitor/presenter.h"
#include "platform/host/common/view_geometry.h"
#include "platform/pc/pc.h"

namespace pc {

class PageView {
 public:
  // While busy the page gets a turn this often: a frame of its own.
  static constexpr double BUSY_TURN_MS = 16;

  explicit PageView(Pc& pc) : pc_(pc) {}

  // The page area changed size: the picture is laid out anew at the next present.
  void relayout() { relayout_ = true; }
  const ViewGeometry& view() const { return view_; }

  // At a status check while the program works: a picture when one is due, and a turn to the
  // page every BUSY_TURN_MS. True when the page had a turn.
  bool busyTurn();
  // While the program waits: the picture when due, then a sleep until the page has input, the
  // next picture is due or maxMs passed.
  void idleTurn(int maxMs);
  // Shows the picture now.
  void present();
  void presentIfDue();
  // The picture as the presenter last made it, brought up to date.
  const Picture& picture();
  void tellIdle(bool idle);

 private:
  Pc& pc_;
  Picture picture_;
  ViewGeometry view_;
  PresentPacer pacer_;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shown4x3_ = false;
  bool relayout_ = true;
  double lastTurnMs_ = 0;
  unsigned checksSinceClock_ = 0;
  int toldIdle_ = -1;
};

}  // namespace pc
