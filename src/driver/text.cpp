/*
 * Draws strings byte by byte through the driver table's drawChar; formatted text is first built in
 * a stack buffer.
 */
#include "driver/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "driver/graphics_state.h"
#include "driver/cursor.h"

void drawText(int16_t x, int16_t y, const char* text) {
  HideCursor();
  for (const char* p = text; *p != '\0'; ++p) {
    // The uint8_t cast keeps bytes from 80h up positive: E9h goes out as 233, not -23.
    graphicsState.driver.drawChar(x, y, int16_t(uint8_t(*p)));
    x = int16_t(x + graphicsState.charWidth);
  }
  ShowCursor();
}

void drawTextFormatted(int16_t x, int16_t y, const char* format, ...) {
  char buffer[FORMATTED_TEXT_LIMIT + 1];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  drawText(x, y, buffer);
}

uint16_t textWidth(const char* text) {
  return uint16_t(std::strlen(text) * uint16_t(graphicsState.charWidth));
}

uint16_t centredTextX(const char* text) {
  // Ten 8-pixel characters on a 640-pixel screen give (640 - 80) >> 1 = 280.
  return uint16_t(graphicsState.screenWidth - textWidth(text)) >> 1;
}
