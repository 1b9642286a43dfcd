#include "graphics/graphics_system.h"

#include "graphics/graphics_state.h"

GraphicsSystem::GraphicsSystem() {
  graphicsState.adapter = -1;
  graphicsState.writeMode = Replace;
  graphicsState.glyphMask = 0xFFFF;
  graphicsState.charHeight = 16;
  graphicsState.charWidth = 8;
}

// Defined in the same unit as graphicsState's users are initialised after it: graphicsState is
// zero-initialised statically, before any dynamic initialisation, so the order is safe.
GraphicsSystem graphicsSystem;
