// Screen points, inclusive rectangles and saved regions: what a pop-up window needs to put the
// picture back when it closes.
#pragma once

#include <cstdint>

struct ScreenPoint {
  int16_t x;  // column, 0 at the left
  int16_t y;  // row, 0 at the top

  // Coordinates are left as they are: callers set them.
  ScreenPoint() {}
  void SetX(int16_t value) { x = value; }
  void SetY(int16_t value) { y = value; }
};

struct ScreenRect {
  ScreenPoint topLeft;      // first column and row
  ScreenPoint bottomRight;  // last column and row, inclusive

  ScreenRect() {}
  void SetLeft(int16_t value) { topLeft.SetX(value); }
  void SetTop(int16_t value) { topLeft.SetY(value); }
  void SetRight(int16_t value) { bottomRight.SetX(value); }
  void SetBottom(int16_t value) { bottomRight.SetY(value); }
};

// A rectangle and the pixels saved from under it. The driver's block routines read the fields
// by position: left, top, right, bottom, then image. The block belongs to the region from Save
// until Restore and is only ever allocated and freed through the driver table.
struct SavedRegion {
  ScreenRect rect;
  uint8_t* image;  // the saved pixel block, null when nothing is saved

  // allocateNow != 0 allocates a block of the rectangle's size at once (without pixels).
  SavedRegion(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t allocateNow);

  // Allocates a block and copies the screen pixels into it. Only on an empty region.
  void Save();
  // Puts the pixels back and frees the block; nothing when the region is empty.
  void Restore();
};
