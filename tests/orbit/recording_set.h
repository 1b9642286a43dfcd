// A small recording routine set for the driver table, and test-side GetEvent, drawText,
// HideCursor and ShowCursor: every drawing call lands in `recorded` with the colour and write
// mode that graphicsState held when the routine ran.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver/graphics_state.h"

enum class Op { Pixel, Line, HLine, VLine, Clear, Text };

struct Recorded {
  Op op;
  int16_t x1, y1, x2, y2;  // pixel: (x1, y1); lines: both ends; clear: x1 is the colour
  int16_t color;           // putPixel: its argument; the others: graphicsState.color
  int16_t mode;            // graphicsState.writeMode
  std::string text;        // drawText only

  bool operator==(const Recorded&) const = default;
};

extern std::vector<Recorded> recorded;

// GetEvent calls so far and the masks they asked for; onGetEvent, when set, runs in each call
// (it may throw to stand for an abort).
extern std::vector<uint16_t> getEventMasks;
extern std::function<void()> onGetEvent;

// The recording routines in every slot that draws.
DriverTable RecordingTable();

// Installs RecordingTable in graphicsState and forgets everything recorded.
void ResetRecording();

Recorded PixelAt(int16_t x, int16_t y, int16_t color, int16_t mode);
Recorded LineFrom(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode);
