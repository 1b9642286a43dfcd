/*
 * Holds the shared drawing state, whose driver slots start out null.
 */
#include "driver/graphics_state.h"

GraphicsState graphicsState{};
