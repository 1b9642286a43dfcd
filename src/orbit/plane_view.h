// The one mapping between screen pixels and the complex plane, and the clamping draws that
// keep orbit pixels and trace lines on the screen.
#pragma once

#include <cstdint>

#include "orbit/complex.h"

struct PlaneView {
  int16_t originX;  // screen x of 0 + 0i
  int16_t originY;  // screen y of 0 + 0i
  double spanRe;    // width of the real range across the screen
  double aspect;    // imaginary units per pixel / real units per pixel
  double left;      // real part at screen x = 0
  double top;       // imaginary part at screen y = 0
  double dx;        // real units per pixel
  double dy;        // imaginary units per pixel
  int16_t maxX;     // largest screen x, the clamp bound
  int16_t maxY;     // largest screen y
};

// Initial values are constant-initialised, so they hold before any constructor runs; until
// SetUpPlaneView the view is that of a 640x480 screen.
extern PlaneView planeView;

// re = x * dx + left, im = top - y * dy.
Complex ScreenToPlane(int16_t x, int16_t y);
// x = originX + trunc(re / dx), y = originY - trunc(im / dy), in 16-bit wrap-around.
void PlaneToScreen(const Complex& z, int16_t& x, int16_t& y);
// Moves x into 0..maxX and y into 0..maxY.
void ClampToScreen(int16_t& x, int16_t& y);
// DrawPixel at the clamped position: an off-screen point is drawn on the nearest edge.
void PlotClipped(int16_t x, int16_t y, int16_t color, int16_t mode);
// DrawLine between the two separately clamped end points: bent onto the border, not cut.
void DrawLineClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode);

// Derives the view from the mode's size once the mode is set and `aspect` chosen; `ega` says
// whether the EGA 640x350 mode is in use.
void SetUpPlaneView(uint16_t screenWidth, uint16_t screenHeight, int16_t ega);
