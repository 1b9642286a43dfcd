// The thin drawing calls: each stores the caller's colour and write mode into graphicsState
// and calls one driver routine, which reads them from there. Nothing is clipped or checked;
// the stored values stay for later routines that take no colour or mode of their own.
// Only DrawText hides the mouse cursor itself; callers bracket the others with
// HideCursor/ShowCursor.
#pragma once

#include <cstdint>

// writeMode, color, then hLine(x1, y, x2).
void DrawHLine(int16_t x1, int16_t y, int16_t x2, int16_t color, int16_t mode);
// writeMode, color, then vLine(x, y1, y2).
void DrawVLine(int16_t x, int16_t y1, int16_t y2, int16_t color, int16_t mode);
// writeMode, then putPixel(x, y, color); color in graphicsState is left unchanged.
void DrawPixel(int16_t x, int16_t y, int16_t color, int16_t mode);
// writeMode, color, then line(x1, y1, x2, y2).
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode);
// writeMode, color, then the driver's drawText for the NUL-terminated text.
void DrawText(int16_t x, int16_t y, const char* text, int16_t color, int16_t mode);
// clearScreen(color); graphicsState is not changed.
void ClearScreen(int16_t color);
