/*
 * Draws the fixed picture around the orbits: border, axes, outline and help hint. DrawFrame takes
 * its geometry from planeView and the outline from the table that ChooseOutline last selected, so
 * the choice has to come first for the outline to appear.
 */
#include "shell/frame.h"

#include "data/outline_tables.h"
#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "orbit/plane_view.h"
#include "orbit/display_switches.h"

namespace {

constexpr int16_t FRAME_COLOR = 15;
constexpr int16_t OUTLINE_COLOR = 11;

// The chosen outline table; empty for a width without one.
const OutlinePoint* outlinePoints = nullptr;
int16_t outlineCount = 0;

}  // namespace

void ChooseOutline(uint16_t screenWidth, int16_t videoChoice) {
  // Cleared first, so a width without a table also drops an earlier choice.
  outlinePoints = nullptr;
  outlineCount = 0;
  if (screenWidth == 1024) {
    outlinePoints = outline1024;
    outlineCount = outline1024Count;
  } else if (screenWidth == 800) {
    outlinePoints = outline800;
    outlineCount = outline800Count;
  } else if (screenWidth == 640 && videoChoice != 0) {
    outlinePoints = outline640x480;
    outlineCount = outline640x480Count;
  } else if (screenWidth == 640) {
    outlinePoints = outline640x350;
    outlineCount = outline640x350Count;
  }
}

void DrawFrame() {
  if (!gridShown) return;
  int16_t maxX = planeView.maxX;
  int16_t maxY = planeView.maxY;
  // The border, clockwise from the top-left corner.
  DrawHLine(0, 0, maxX, FRAME_COLOR, Replace);
  DrawVLine(maxX, 0, maxY, FRAME_COLOR, Replace);
  DrawHLine(maxX, maxY, 0, FRAME_COLOR, Replace);
  DrawVLine(0, maxY, 0, FRAME_COLOR, Replace);
  // The real and the imaginary axis.
  DrawHLine(0, planeView.originY, maxX, FRAME_COLOR, Replace);
  DrawVLine(planeView.originX, 0, maxY, FRAME_COLOR, Replace);
  // A count of 0 skips the loop, so the null table is not read.
  for (int16_t i = 0; i < outlineCount; i++) {
    DrawPixel(outlinePoints[i].x, outlinePoints[i].y, OUTLINE_COLOR, Replace);
  }
  // With maxY 479 and 16-row characters the text starts at row 461, ending above the border.
  DrawText(graphicsState.charWidth, int16_t(maxY - graphicsState.charHeight - 2), "F1 for HELP",
           FRAME_COLOR, Replace);
}
