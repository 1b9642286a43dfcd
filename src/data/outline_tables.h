// The four set-outline tables: for each screen size the pixels of an outline of the
// Mandelbrot set in the default plane view, drawn one by one by DrawFrame in colour 11.
// Each table is a run of (x, y) screen points followed by its count. The points are made by
// tools/outline (see the header of outline_tables.cpp for the command).
#pragma once

#include <cstdint>

struct OutlinePoint {
  int16_t x;
  int16_t y;
};

// 1024 x 768 (both colour families).
extern const OutlinePoint outline1024[];
extern const int16_t outline1024Count;

// 800 x 600 (both colour families).
extern const OutlinePoint outline800[];
extern const int16_t outline800Count;

// 640 x 480, every 640-wide mode except the EGA one.
extern const OutlinePoint outline640x480[];
extern const int16_t outline640x480Count;

// 640 x 350, the EGA mode (aspect 1.33).
extern const OutlinePoint outline640x350[];
extern const int16_t outline640x350Count;
