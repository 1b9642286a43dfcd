// Text through the current mode's font, for both colour families.
#pragma once

#include <cstdint>

// Draws a NUL-terminated byte string with its first cell's top-left corner at (x, y), in the
// current colour and write mode, one drawChar per byte advancing by charWidth; hides the mouse
// cursor around the drawing. No wrapping, no clipping.
void drawText(int16_t x, int16_t y, const char* text);

// The longest text drawTextFormatted draws; the 88-byte buffer holds it and its NUL.
constexpr int FORMATTED_TEXT_LIMIT = 87;

// Formats printf-style and draws the result as drawText does. Longer results are cut at
// FORMATTED_TEXT_LIMIT characters.
void drawTextFormatted(int16_t x, int16_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The string's length times charWidth.
uint16_t textWidth(const char* text);
// The x that centres the string on the screen.
uint16_t centredTextX(const char* text);
