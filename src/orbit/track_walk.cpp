#include "orbit/track_walk.h"

#include <cstdlib>

#include "input/input_event.h"
#include "orbit/orbit.h"
#include "orbit/track_list.h"
#include "shell/get_event.h"
#include "shell/settings.h"

namespace {

int32_t Sign(int32_t value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

int16_t AtLeastZero(int32_t value) { return int16_t(value < 0 ? 0 : value); }

}  // namespace

void WalkLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, VisitPixel visit) {
  if (x1 == x2 && y1 == y2) {
    visit(x1, y1);
    return;
  }
  // 32-bit steps: a loaded list may span the whole 16-bit range, where a 16-bit difference
  // would wrap and walk the wrong way. On the screen the result is the same.
  const int32_t dx = int32_t(x2) - x1, dy = int32_t(y2) - y1;
  const int32_t sx = Sign(dx), sy = Sign(dy);
  const int32_t ax = std::abs(dx), ay = std::abs(dy);
  int32_t x = x1, y = y1;
  if (ay > ax) {
    int32_t e = 2 * ax - ay;
    for (int32_t n = 0; n < ay; ++n) {
      visit(AtLeastZero(x), AtLeastZero(y));
      y += sy;
      if (e > 0) {
        x += sx;
        e += 2 * ax - 2 * ay;
      } else {
        e += 2 * ax;
      }
    }
  } else {
    int32_t e = 2 * ay - ax;
    for (int32_t n = 0; n < ax; ++n) {
      visit(AtLeastZero(x), AtLeastZero(y));
      x += sx;
      if (e > 0) {
        y += sy;
        e += 2 * ay - 2 * ax;
      } else {
        e += 2 * ay;
      }
    }
  }
}

void TrackStep(int16_t x, int16_t y) {
  TrackOrbit();
  GetEvent(EVENT_NONE);
  currentPoint = {x, y};
  TrackOrbit();
}

void WalkTrackList() {
  currentPoint = {-1, -1};
  pauseEnabled = 1;
  for (int16_t i = 0; i < trackCount; ++i) {
    const TrackVector& v = trackVectors[i];
    WalkLine(v.x1, v.y1, v.x2, v.y2, TrackStep);
  }
  pauseEnabled = 0;
  TrackOrbit();
}
