// The one drawing state of the program: the current mode's metrics, colour and write mode, the
// text settings, and the table of driver routines for the mode's colour family.
#pragma once

#include <cstdint>

struct SavedRegion;
struct CursorState;
struct PaletteBlock;
struct PaletteColor;

// The graphics controller's function-select codes (register 3, bits 3-4); the 256-colour
// routines realise the same four functions in software.
enum WriteMode : int16_t {
  Replace = 0,
  And = 8,
  Or = 16,
  Xor = 24,
};

// The mode-specific routines, in slot order. Filled as a whole by SetMode.
struct DriverTable {
  int16_t (*allocImage)(SavedRegion* region);                 // 0
  uint32_t (*imageSize)(SavedRegion* region);                 // 1
  void (*freeImage)(SavedRegion* region);                     // 2
  void (*getImage)(SavedRegion* region);                      // 3
  void (*putImageAt)(SavedRegion* region, int16_t x, int16_t y);  // 4
  void (*putImage)(SavedRegion* region);                      // 5
  int16_t (*readPixel)(int16_t x, int16_t y);                 // 6
  void (*copyRow)(int16_t sourceRow, int16_t destinationRow); // 7
  void (*clearScreen)(int16_t color);                         // 8
  void (*hLine)(int16_t x1, int16_t y, int16_t x2);           // 9
  void (*line)(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // 10
  void (*cursorRestore)();                                    // 11
  void (*cursorDraw)(CursorState* cursor);                    // 12
  void (*setDisplayStart)(int16_t x, int16_t y);              // 13
  void (*drawChar)(int16_t x, int16_t y, int16_t code);       // 14
  void (*putPixel)(int16_t x, int16_t y, int16_t color);      // 15
  void (*vLine)(int16_t x, int16_t y1, int16_t y2);           // 16
  void (*setPaletteRange)(PaletteBlock* block);               // 17
  void (*setPaletteEntry)(PaletteColor color, int16_t index); // 18
};

struct GraphicsState {
  const uint8_t* font;     // glyph table: charHeight bytes per character code
  int16_t textBackground;  // colour of the non-glyph pixels of a text cell
  int16_t adapter;         // adapter id from DetectAdapter, -1 = none
  int16_t charHeight;
  int16_t charWidth;
  uint16_t screenHeight;
  int16_t colorCount;      // 16 or 256
  uint16_t videoMemoryKb;
  int16_t color;           // current drawing colour (palette index)
  int16_t writeMode;       // one of WriteMode
  uint16_t glyphMask;      // ANDed with each glyph row, rotated left one bit per row
  uint16_t screenWidth;
  int16_t modeFlags;       // bit 0: the EGA entry of the mode table was asked for
  DriverTable driver;
};

// Zero at load; the GraphicsSystem constructor sets the initial values.
extern GraphicsState graphicsState;

// Bit 0 of modeFlags.
constexpr int16_t MODE_FLAG_EGA = 1;
