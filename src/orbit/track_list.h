// Track vectors: a chain of vectors drawn with the mouse (or loaded from a file), mirrored on
// either axis and walked pixel by pixel, tracking the orbit of every pixel in turn.
#pragma once

#include <cstdint>

// One vector in screen coordinates, start then end.
struct TrackVector {
  int16_t x1;
  int16_t y1;
  int16_t x2;
  int16_t y2;

  friend bool operator==(const TrackVector&, const TrackVector&) = default;
};

// The capacity of the list; a mirror needs room for a copy of every vector.
constexpr int16_t TRACK_CAPACITY = 100;
constexpr int16_t MIRROR_BELOW = TRACK_CAPACITY / 2;

// The vectors in input order, and how many are valid (0 at start).
extern TrackVector trackVectors[TRACK_CAPACITY];
extern int16_t trackCount;

// A new list drawn with the mouse from (x1, y1): rubber-band vectors in exclusive-or, each
// fixed by a click, the last by a double click; input ends at TRACK_CAPACITY vectors. Runs
// with the cursor hidden; leaves the screen as it found it.
void BuildTrackList(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Append the list mirrored on the real axis (screen row originY) or on the imaginary axis
// (screen column originX), in 16-bit arithmetic; only for 1 .. MIRROR_BELOW - 1 vectors.
void MirrorTrackListX();
void MirrorTrackListY();
