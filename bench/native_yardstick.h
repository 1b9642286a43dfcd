// The floor the machine's figures are measured against: the work of TrackOrbit written as plain
// C++ into a four-plane array (the 16-colour modes) or a byte array (the 256-colour modes),
// with nothing of the simulated PC in between. The iteration and the mapping are the program's
// own; the pixels and the exclusive-or trace line go straight into the array (the driver's
// stepping); the poll is one flag load.
#pragma once

#include <array>
#include <cstdint>

#include "orbit/complex.h"
#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "support/stepped_line.h"

namespace yardstick {

// Four planes of a 640x480 screen, 80 bytes a row.
struct Planes {
  static constexpr int16_t WIDTH = 640, HEIGHT = 480;
  static constexpr int PITCH = 80;
  std::array<std::array<uint8_t, PITCH * 480>, 4> plane{};

  void put(int16_t x, int16_t y, uint8_t color) {
    const unsigned offset = unsigned(y) * PITCH + (unsigned(x) >> 3);
    const uint8_t bit = uint8_t(0x80u >> (x & 7));
    for (unsigned p = 0; p < 4; ++p) {
      uint8_t& byte = plane[p][offset];
      byte = color >> p & 1 ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
    }
  }
  void exclusiveOr(int16_t x, int16_t y, uint8_t color) {
    const unsigned offset = unsigned(y) * PITCH + (unsigned(x) >> 3);
    const uint8_t bit = uint8_t(0x80u >> (x & 7));
    for (unsigned p = 0; p < 4; ++p)
      if (color >> p & 1) plane[p][offset] ^= bit;
  }

  void exclusiveOrLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color) {
    StepLine(x1, y1, x2, y2, [&](int x, int y) { exclusiveOr(int16_t(x), int16_t(y), color); });
  }
};

// One byte a pixel, 1024x768: the ET4000's largest 256-colour mode.
struct Bytes {
  static constexpr int16_t WIDTH = 1024, HEIGHT = 768;
  std::array<uint8_t, WIDTH * HEIGHT> bytes{};

  void put(int16_t x, int16_t y, uint8_t color) { bytes[unsigned(y) * WIDTH + unsigned(x)] = color; }
  void exclusiveOr(int16_t x, int16_t y, uint8_t color) { bytes[unsigned(y) * WIDTH + unsigned(x)] ^= color; }

  void exclusiveOrLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color) {
    StepLine(x1, y1, x2, y2, [&](int x, int y) { exclusiveOr(int16_t(x), int16_t(y), color); });
  }
};

template <typename Surface>
void Clamp(int16_t& x, int16_t& y) {
  constexpr int16_t MAX_X = Surface::WIDTH - 1, MAX_Y = Surface::HEIGHT - 1;
  x = x < 0 ? int16_t(0) : x > MAX_X ? MAX_X : x;
  y = y < 0 ? int16_t(0) : y > MAX_Y ? MAX_Y : y;
}

// The orbit of screen point (x, y) to limit, as TrackOrbit draws it in colour 15 with red
// (12) exclusive-or trace lines when traceLines is set, on Planes or Bytes (the plane view set
// up for its size); showInitial also draws C's own pixel and starts the trace chain there.
// Returns the steps made.
template <typename Surface>
int32_t TrackOrbit(Surface& planes, const volatile bool& abortFlag, int16_t x, int16_t y, int32_t limit,
                   bool traceLines, bool showInitial = false) {
  const Complex point = ScreenToPlane(x, y);
  const Complex start(0.0, 0.0);
  Complex value = start, before = start;
  int16_t lastX = 0, lastY = 0;
  if (showInitial) {
    PlaneToScreen(point, lastX, lastY);
    Clamp<Surface>(lastX, lastY);
    planes.put(lastX, lastY, 15);
  }
  int32_t step = 0;
  for (; step < limit; ++step) {
    value = value * value + point;
    if (abortFlag) break;
    if (Norm(value) >= ESCAPE_NORM || value == before || value == start) break;
    before = value;
    if (step == 0) continue;
    int16_t nx, ny;
    PlaneToScreen(value, nx, ny);
    Clamp<Surface>(nx, ny);
    if (traceLines) {
      if (lastX != 0) {
        planes.exclusiveOrLine(lastX, lastY, nx, ny, 12);
        planes.put(lastX, lastY, 15);
      }
      lastX = nx;
      lastY = ny;
    }
    planes.put(nx, ny, 15);
  }
  return step;
}

}  // namespace yardstick
