#include "graphics/graphics_system.h"

#include "graphics/graphics_state.h"

GraphicsSystem::GraphicsSystem() {
  graphicsState.adapter = -1;
  graphicsState.writeMode = Replace;
  graphicsState.glyphMask = 0xFFFF;
  graphicsState.charHeight = 16;
  graphicsState.charWidth = 8;
}

// graphicsState is zero-initialised before any constructor runs, so the stores above are
// never overwritten, whatever the order of the units.
GraphicsSystem graphicsSystem;
