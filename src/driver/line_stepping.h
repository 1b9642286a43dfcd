// Spans and the stepped line of both colour families. The line: max(|dx|, |dy|) points from (x1, y1), the end
// point left out, ties taking the axial step, equal lengths x-major. Negative coordinates are
// plotted at 0; the single point of a zero-length line is plotted as given.
#pragma once

#include <cstdint>

// The two ends of a span in ascending order, compared unsigned as the driver treats
// coordinates.
inline void orderSpan(uint16_t& first, uint16_t& last) {
  if (first > last) {
    const uint16_t swap = first;
    first = last;
    last = swap;
  }
}

namespace line_stepping_detail {

// The stepping along one axis chosen at compile time, so that both coordinates are plain
// locals (held in registers) rather than reached through a reference to whichever is major.
template <bool Y_MAJOR, bool CLAMP, typename Plot>
[[gnu::always_inline]] inline void stepAlong(int16_t x, int16_t y, int16_t sx, int16_t sy, int32_t major, int32_t minor,
                      Plot& plot) {
  const int32_t axial = 2 * minor;
  const int32_t diagonal = 2 * minor - 2 * major;
  int32_t e = 2 * minor - major;
  // Counted down, one register fewer than a count up to a limit.
  for (int32_t left = major; left > 0; --left) {
    if constexpr (CLAMP) {
      plot(x < 0 ? int16_t(0) : x, y < 0 ? int16_t(0) : y);
    } else {
      plot(x, y);
    }
    // Along the longer axis every step, across it when the error is positive, written as
    // selections the compiler may turn into conditional moves or a branch.
    const bool across = e > 0;
    const int16_t step = across ? (Y_MAJOR ? sx : sy) : int16_t(0);
    if constexpr (Y_MAJOR) {
      y = int16_t(y + sy);
      x = int16_t(x + step);
    } else {
      x = int16_t(x + sx);
      y = int16_t(y + step);
    }
    e += across ? diagonal : axial;
  }
}

}  // namespace line_stepping_detail

// Every point of a line lies in the box of its two ends, so a line with no negative end has no
// point to clamp.
inline bool hasNoNegativeEnd(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { return (x1 | x2 | y1 | y2) >= 0; }

// What a line of length one or more steps by: the signs of its differences, their sizes along
// the longer axis and across it, and which axis that is (equal lengths step x-major).
struct LineSteps {
  int16_t sx, sy;
  int32_t major, minor;
  bool yMajor;
};
inline LineSteps lineSteps(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const int16_t dx = int16_t(x2 - x1), dy = int16_t(y2 - y1);
  const int32_t adx = dx < 0 ? -int32_t(dx) : dx, ady = dy < 0 ? -int32_t(dy) : dy;
  return {int16_t((dx > 0) - (dx < 0)), int16_t((dy > 0) - (dy < 0)), ady > adx ? ady : adx, ady > adx ? adx : ady,
          ady > adx};
}

template <typename Plot>
[[gnu::always_inline]] inline void stepLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, Plot plot) {
  if (x1 == x2 && y1 == y2) {
    plot(x1, y1);
    return;
  }
  const LineSteps l = lineSteps(x1, y1, x2, y2);
  const bool clamp = !hasNoNegativeEnd(x1, y1, x2, y2);
  if (l.yMajor) {
    if (clamp) {
      line_stepping_detail::stepAlong<true, true>(x1, y1, l.sx, l.sy, l.major, l.minor, plot);
    } else {
      line_stepping_detail::stepAlong<true, false>(x1, y1, l.sx, l.sy, l.major, l.minor, plot);
    }
  } else if (clamp) {
    line_stepping_detail::stepAlong<false, true>(x1, y1, l.sx, l.sy, l.major, l.minor, plot);
  } else {
    line_stepping_detail::stepAlong<false, false>(x1, y1, l.sx, l.sy, l.major, l.minor, plot);
  }
}

// The same points, for a line of length one or more with no negative end, as linear
// addresses (y * pitch + x): each point's address is the one before plus the step along, and
// the step across where the line steps across.
template <typename Plot>
[[gnu::always_inline]] inline void stepLinear(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t pitch, Plot plot) {
  const LineSteps l = lineSteps(x1, y1, x2, y2);
  const int32_t along = l.yMajor ? l.sy * pitch : l.sx, across = l.yMajor ? l.sx : l.sy * pitch;
  const int32_t axial = 2 * l.minor, diagonal = 2 * l.minor - 2 * l.major;
  int32_t e = 2 * l.minor - l.major;
  uint32_t linear = uint32_t(y1) * uint32_t(pitch) + uint32_t(x1);
  const uint32_t both = uint32_t(along + across);
  for (int32_t left = l.major; left > 0; --left) {
    plot(linear);
    // As stepAlong's: selections the compiler may turn into conditional moves or a branch.
    const bool step = e > 0;
    linear += step ? both : uint32_t(along);
    e += step ? diagonal : axial;
  }
}
