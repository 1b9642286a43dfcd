// Text through the current mode's font.
#pragma once

#include <cstdint>

// Draws a NUL-terminated byte string with its first cell's top-left corner at (x, y), in the
// current colour and write mode; hides the mouse cursor around the drawing.
void drawText(int16_t x, int16_t y, const char* text);
