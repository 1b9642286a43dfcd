// The 16-colour planar family: the routines behind the driver table in the 640-pixel EGA and
// VGA modes. Colour and write mode come from graphicsState where a routine takes none; every
// routine leaves the adapter in the conventional state (bit mask FFh, write mode 0, function
// replace, enable set/reset 0, map mask 0Fh).
#pragma once

#include <cstdint>

struct CursorState;
struct SavedRegion;

// Pixels. readPixel hides the mouse cursor itself; putPixel relies on its caller.
void putPixel16(int16_t x, int16_t y, int16_t color);
int16_t readPixel16(int16_t x, int16_t y);

// Lines in the current colour and write mode; their callers hide the cursor.
void line16(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void hLine16(int16_t x1, int16_t y, int16_t x2);
void vLine16(int16_t x, int16_t y1, int16_t y2);
// Fills the screen, and the second page when the mode has one, with the colour (replace).
void clearScreen16(int16_t color);

// One character cell: the glyph in the current colour, the rest in textBackground.
void drawChar16(int16_t x, int16_t y, int16_t code);

// Block transfer: the ImageHeader16 block (10-byte header, then planes 3, 2, 1, 0).
uint32_t imageSize16(SavedRegion* region);
void getImage16(SavedRegion* region);
void putImage16(SavedRegion* region);
void putImageAt16(SavedRegion* region, int16_t x, int16_t y);
void copyRow16(int16_t sourceRow, int16_t destinationRow);

// The bitmap mouse cursor.
void cursorDraw16(CursorState* cursor);
void cursorRestore16();

void setDisplayStart16(int16_t x, int16_t y);

// The background under the last drawn cursor: a SavedRegion whose image is a fixed block
// large enough for the largest cell.
extern SavedRegion CursorSaveRegion;
