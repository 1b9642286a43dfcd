#include "shell/redraw.h"

#include "graphics/drawing.h"
#include "driver/cursor.h"
#include "orbit/orbit.h"
#include "shell/frame.h"
#include "shell/key_settings.h"

OrbitPoint previousPoint;

void ErasePreviousPoint() {
  // The status texts are exclusive-or drawings: drawing them again removes them.
  ShowOrbitStatus();
  currentPoint = previousPoint;
  if (singlePointMode) {
    EraseOrbit();
    // The erase blanked whatever lay under the orbit, frame and outline included.
    DrawFrame();
  }
}

void ClearAndRedraw() {
  HideCursor();
  ClearScreen(0);
  screenClean = 1;
  DrawFrame();
  ShowCursor();
}
