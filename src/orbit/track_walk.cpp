#include "orbit/track_walk.h"

#include <cstdlib>

#include "input/input_event.h"
#include "orbit/orbit.h"
#include "orbit/track_list.h"
#include "input/get_event.h"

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
  // Steep lines (ties excluded) step along y, the others along x; the minor coordinate moves
  // only when the error, tested before it is updated, is strictly positive.
  const bool steep = ay > ax;
  int32_t& major = steep ? y : x;
  int32_t& minor = steep ? x : y;
  const int32_t majorStep = steep ? sy : sx, minorStep = steep ? sx : sy;
  const int32_t majorLength = steep ? ay : ax, minorLength = steep ? ax : ay;
  int32_t e = 2 * minorLength - majorLength;
  for (int32_t n = 0; n < majorLength; ++n) {
    visit(AtLeastZero(x), AtLeastZero(y));
    major += majorStep;
    if (e > 0) {
      minor += minorStep;
      e += 2 * minorLength - 2 * majorLength;
    } else {
      e += 2 * minorLength;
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
