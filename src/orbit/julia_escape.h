// The rules of the filled Julia set that the preview draws and the renderer paints: which
// starting value a pixel stands for, and how many steps its orbit takes to escape. Headers
// only, so that the renderer shares them without linking the program.
#pragma once

#include <cstdint>

#include "orbit/complex.h"

// The orbit of one starting value, as the preview leaves it in the orbit state.
struct JuliaOrbit {
  Complex z;         // the starting value on entry, the last value on return
  Complex previous;  // the value before z; 0 + 0i before the first step
  Complex initial;   // the starting value
  int32_t iteration;
};

// Iterates Z -> Z^2 + C from orbit.z and gives the colour value: the steps completed before
// the first value with Norm >= 4, and 0 for a value that stays within the limit, repeats the
// one before it or returns to the start (a fixed point or a cycle: bounded).
inline int32_t JuliaEscapeSteps(JuliaOrbit& orbit, const Complex& c, int32_t limit) {
  orbit.previous = Complex(0.0, 0.0);
  orbit.initial = orbit.z;
  orbit.iteration = 0;
  while (orbit.iteration < limit) {
    orbit.z = orbit.z * orbit.z + c;
    if (Norm(orbit.z) >= Extended(4.0)) break;  // |z| >= 2
    if (orbit.z == orbit.previous || orbit.z == orbit.initial) {
      orbit.iteration = limit;
      break;
    }
    orbit.previous = orbit.z;
    ++orbit.iteration;
  }
  return orbit.iteration == limit ? 0 : orbit.iteration;
}

// Pixel (col, row) of a grid `width` pixels across stands for the starting value
// ((col - width / 2) * step, (height / 2 - row) * ystep) beside the centre, where step is the
// span over the width and ystep the pixel aspect times step: each product formed in extended
// precision and rounded to double, as the preview computes it.
class JuliaGrid {
 public:
  JuliaGrid(double span, int32_t width, int32_t height, double aspect, Complex centre = {0.0, 0.0})
      : step_(double(Extended(span) / Extended(width))),
        ystep_(double(Extended(aspect) * step_)),
        halfWidth_(width / 2),
        halfHeight_(height / 2),
        centre_(centre) {}

  double Re(int32_t col) const { return double(Extended(col - halfWidth_) * step_ + centre_.re); }
  double Im(int32_t row) const { return double(Extended(halfHeight_ - row) * ystep_ + centre_.im); }
  Complex Start(int32_t col, int32_t row) const { return Complex(Re(col), Im(row)); }

 private:
  double step_, ystep_;
  int32_t halfWidth_, halfHeight_;
  Complex centre_;
};
