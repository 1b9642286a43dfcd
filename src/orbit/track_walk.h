// Walking the track list: every pixel of every vector, the orbit of each in turn.
#pragma once

#include <cstdint>

using VisitPixel = void (*)(int16_t x, int16_t y);

// Steps along the line from (x1, y1) towards (x2, y2): the start is visited, the end is not,
// max(|dx|, |dy|) pixels in all, ties going along x. Negative coordinates are visited as 0
// while the walk goes on from the true position.
void WalkLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, VisitPixel visit);

// Walks every vector with TrackStep; Space pauses meanwhile. The last point's trace lines are
// removed at the end, so only the orbit pixels of the whole path stay.
void WalkTrackList();

// The visit of one walked pixel: the previous point's orbit again (removing its trace lines),
// one poll that drops pending keys and presses, then the orbit of (x, y).
void TrackStep(int16_t x, int16_t y);
