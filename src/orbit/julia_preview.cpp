#include "orbit/julia_preview.h"

#include "graphics/drawing.h"
#include "driver/cursor.h"
#include "driver/graphics_state.h"
#include "orbit/julia_escape.h"
#include "orbit/plane_view.h"
#include "input/get_event.h"

JuliaWindowArea JuliaWindow;
int16_t juliaShown = 0;

namespace {

// The window's width stands for this many real units, centred on re = 0.
constexpr double PREVIEW_SPAN = 4.0;
constexpr int16_t FRAME_COLOR = 15;
// Marks the pixel being computed until its colour replaces it.
constexpr int16_t MARKER_COLOR = 15;

void DrawPreviewFrame() {
  const JuliaWindowArea& w = JuliaWindow;
  const int16_t right = int16_t(w.left + w.width);
  const int16_t bottom = int16_t(w.top + w.height);
  DrawHLine(w.left, w.top, right, FRAME_COLOR, Replace);
  DrawVLine(right, w.top, bottom, FRAME_COLOR, Replace);
  DrawHLine(w.left, bottom, right, FRAME_COLOR, Replace);
  DrawVLine(w.left, int16_t(w.top + 1), bottom, FRAME_COLOR, Replace);
}

}  // namespace

OrbitPoint JuliaPoint() {
  if (currentPoint.x >= 0) return currentPoint;
  return OrbitPoint{planeView.originX, planeView.originY};
}

int32_t JuliaEscapeCount() {
  JuliaOrbit orbit{z, previous, initial, iteration};
  const int32_t n = JuliaEscapeSteps(orbit, c, iterationLimit);
  z = orbit.z;
  previous = orbit.previous;
  initial = orbit.initial;
  iteration = orbit.iteration;
  // Once per pixel, not per step: a high limit answers Esc between pixels only.
  GetEvent(POLL_MASK);
  return n;
}

void PreviewJulia() {
  const JuliaWindowArea& w = JuliaWindow;
  const JuliaGrid grid(PREVIEW_SPAN, w.width, w.height, planeView.aspect);

  HideCursor();
  ClearJuliaWindow();
  DrawPreviewFrame();

  const OrbitPoint point = JuliaPoint();
  c = ScreenToPlane(point.x, point.y);
  // Only the upper half, with the row of im = 0, is computed: -Z0 escapes like Z0, so each
  // count also colours the point-symmetric pixel.
  for (int16_t row = 1; row <= w.halfHeight; ++row) {
    for (int16_t col = 1; col <= w.width - 1; ++col) {
      z = grid.Start(col, row);
      const int16_t x = int16_t(w.left + col);
      const int16_t y = int16_t(w.top + row);
      PlotClipped(x, y, MARKER_COLOR, Replace);
      // The drawing layer keeps the low bits the mode has.
      const int16_t n = int16_t(JuliaEscapeCount());
      PlotClipped(x, y, n, Replace);
      PlotClipped(int16_t(w.left + w.width - col), int16_t(w.top + w.height - row), n, Replace);
    }
  }

  ShowCursor();
  juliaShown = 1;
}

void ClearJuliaWindow() {
  const JuliaWindowArea& w = JuliaWindow;
  for (int16_t i = 0; i <= w.height; ++i) {
    DrawHLine(w.left, int16_t(w.top + i), int16_t(w.left + w.width), 0, Replace);
  }
  juliaShown = 0;
}
