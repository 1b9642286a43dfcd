#include "orbit/plane_view.h"

#include "graphics/drawing.h"

namespace {

// The decimal literal, not 16/3: the figures of the view (dx 0.0083333333328125) follow it.
constexpr double SPAN_RE = 5.333333333;
constexpr double INITIAL_ASPECT = 1.0;
constexpr double INITIAL_DX = double(Extended(SPAN_RE) / 640.0);

// Truncation toward zero, as the x87 store with chop does; a quotient beyond 32 bits gives
// the x87's integer indefinite (0x80000000), whose low 16 bits are 0.
int16_t TruncatedLow16(Extended quotient) {
  return int16_t(uint16_t(uint32_t(quotient.TruncateToInt32())));
}

}  // namespace

PlaneView planeView = {
    320,
    240,
    SPAN_RE,
    INITIAL_ASPECT,
    -(SPAN_RE / 2.0),
    2.0,
    INITIAL_DX,
    double(Extended(INITIAL_ASPECT) * INITIAL_DX),
    0,
    0,
};

Complex ScreenToPlane(int16_t x, int16_t y) {
  Extended re = Extended(x) * planeView.dx + planeView.left;
  Extended im = Extended(planeView.top) - Extended(y) * planeView.dy;
  return Complex(double(re), double(im));
}

void PlaneToScreen(const Complex& z, int16_t& x, int16_t& y) {
  int16_t across = TruncatedLow16(Extended(z.re) / planeView.dx);
  int16_t down = TruncatedLow16(Extended(z.im) / planeView.dy);
  x = int16_t(uint16_t(planeView.originX) + uint16_t(across));
  y = int16_t(uint16_t(planeView.originY) - uint16_t(down));
}

void ClampToScreen(int16_t& x, int16_t& y) {
  if (x < 0) x = 0;
  if (x > planeView.maxX) x = planeView.maxX;
  if (y < 0) y = 0;
  if (y > planeView.maxY) y = planeView.maxY;
}

void PlotClipped(int16_t x, int16_t y, int16_t color, int16_t mode) {
  ClampToScreen(x, y);
  DrawPixel(x, y, color, mode);
}

void DrawLineClipped(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode) {
  ClampToScreen(x1, y1);
  ClampToScreen(x2, y2);
  DrawLine(x1, y1, x2, y2, color, mode);
}

void SetUpPlaneView(uint16_t screenWidth, uint16_t screenHeight, int16_t ega) {
  planeView.dx = double(Extended(planeView.spanRe) / Extended(screenWidth));
  planeView.dy = double(Extended(planeView.aspect) * planeView.dx);
  planeView.originX = int16_t(screenWidth / 2);
  planeView.originY = int16_t(screenHeight / 2);
  planeView.maxX = int16_t(screenWidth - 1);
  planeView.maxY = int16_t(screenHeight - 1);
  // The 4:3 modes keep top = 2.0, which equals originY * dy to about 1e-10. Any other shape
  // (EGA 640x350 with its 1.33 aspect, or 640x350 reached by the highest-resolution search
  // with aspect 1.0) needs top recomputed, or the axis drawn at originY would not be im = 0.
  bool fourByThree = uint32_t(screenWidth) * 3 == uint32_t(screenHeight) * 4;
  if (ega || !fourByThree) planeView.top = double(Extended(planeView.originY) * planeView.dy);
}
