#include "orbit/orbit.h"

#include <cstdio>

#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "orbit/plane_view.h"
#include "input/get_event.h"
#include "orbit/display_switches.h"

OrbitPoint currentPoint = {-1, -1};
Complex c;
Complex z;
Complex previous;
Complex initial;
int32_t iteration = 0;
OrbitStatus orbitStatus = ORBIT_IN_SET;
int32_t iterationLimit = 256;
char statusLine[80];

namespace {

const char* const statusTexts[] = {
    "Point is in set",
    "Point is outside of set.",
    "Current equals previous.",
    "Current equals initial.",
    "Difference < epsilon.",
};

// A chain pixel at screen x = 0 counts as no pixel: no trace line starts there.
constexpr int16_t NO_CHAIN = 0;

// TrackOrbit and EraseOrbit are one loop: the erase draws the same pixels in colour 0.
template <bool Erasing>
void RunOrbit() {
  c = ScreenToPlane(currentPoint.x, currentPoint.y);
  int16_t lastX = NO_CHAIN;
  int16_t lastY = 0;
  const bool drawTraces = Erasing ? (traceLines || traceErasePending) : traceLines != 0;
  const int16_t traceColor = Erasing ? ERASE_COLOR : TRACE_COLOR;
  const int16_t traceMode = Erasing ? Replace : Xor;

  if (showInitial) {
    int16_t px, py;
    PlaneToScreen(c, px, py);
    // The count of the previous computation still stands: the C pixel takes it as colour.
    int16_t k = ORBIT_COLOR;
    if (Erasing) {
      k = ERASE_COLOR;
    } else if (colorByIteration && iteration != 0) {
      k = int16_t(iteration);
    }
    PlotClipped(px, py, k, Replace);
    lastX = px;
    lastY = py;
  }

  initial = Complex(0.0, 0.0);
  previous = initial;
  z = previous;
  if (!Erasing) orbitStatus = ORBIT_IN_SET;
  iteration = 0;

  while (iteration < iterationLimit) {
    z = z * z + c;
    GetEvent(POLL_MASK);
    if (Norm(z) >= ESCAPE_NORM) {
      if (!Erasing) orbitStatus = ORBIT_ESCAPED;
      break;
    }
    if (z == previous) {
      if (!Erasing) orbitStatus = ORBIT_EQUALS_PREVIOUS;
      break;
    }
    if (z == initial) {
      if (!Erasing) orbitStatus = ORBIT_EQUALS_INITIAL;
      break;
    }
    previous = z;
    // The first value is C itself, drawn (or not) above.
    if (iteration != 0) {
      int16_t nx, ny;
      PlaneToScreen(z, nx, ny);
      int16_t k = Erasing ? ERASE_COLOR : colorByIteration ? int16_t(iteration) : ORBIT_COLOR;
      if (drawTraces) {
        if (lastX != NO_CHAIN) {
          DrawLineClipped(lastX, lastY, nx, ny, traceColor, traceMode);
          // The exclusive-or line also toggled its first pixel: put it back, in this step's k.
          PlotClipped(lastX, lastY, k, Replace);
        }
        lastX = nx;
        lastY = ny;
      }
      PlotClipped(nx, ny, k, Replace);
    }
    ++iteration;
  }
  if (Erasing) traceErasePending = 0;
}

}  // namespace

void TrackOrbit() {
  if (currentPoint.x < 0) return;
  RunOrbit<false>();
}

void EraseOrbit() { RunOrbit<true>(); }

const char* OrbitStatusText(int16_t status) {
  if (status < 0 || status >= int16_t(sizeof statusTexts / sizeof statusTexts[0])) return "";
  return statusTexts[status];
}

void FormatStatusLine() {
  // int32_t is int here, not long: widen explicitly for %ld.
  std::snprintf(statusLine, sizeof statusLine, "% 5ld % 5ld % 15.15f % 15.15f",
                long(iterationLimit), long(iteration), c.re, c.im);
}

void ShowOrbitStatus() {
  DrawText(10, 10, OrbitStatusText(orbitStatus), ORBIT_COLOR, Xor);
  DrawText(10, int16_t(graphicsState.charHeight + 10), statusLine, ORBIT_COLOR, Xor);
}
