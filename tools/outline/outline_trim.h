// The finished tables: the traced outline brought to the original's figures exactly.
//
// No plain construction meets every figure (outline_search.h compares them all): the nearest
// traces reach a pixel or two beyond the ranges, at the cusp side of the main cardioid and, at
// 640 x 480, at the top and bottom bulbs, and hold a few points more than the count, an even
// number at some sizes although every count is odd. So the traced outline is brought to the
// figures by two rules, each keeping it a closed curve round the set:
//
// 1. Trimmed: pixels beyond the ranges count as outside before the trace, so the outline runs
//    along the range's edge where the set is cut (a closed curve), instead of leaving a gap.
// 2. Thinned to the count: pixels the outline does without are dropped (see outline_trim.cpp):
//    for an odd excess first one on the axis row, which is its own mirror image, then pairs of
//    a pixel and its mirror image, in trace order from the antenna tip. The outline stays
//    mirror-symmetric, joined and closed; no pixel on a range's edge or among the first three
//    is dropped, so the ranges and the first rows stay as the trim left them.
//
// Each table's limit is the one at which the trimmed trace exceeds the count by the fewest
// points (ChooseLimit), so that as little as possible is dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "set_outline.h"

namespace outline {

// The set at the table's limit with every pixel beyond the figures' ranges outside.
InsideGrid TrimmedSet(const TableSpec& table, const Construction& how = kConstruction);

// The trace with pixels dropped by rule 2 until it holds the figures' count. Throws
// std::runtime_error when the trace holds fewer points or too few can be dropped.
std::vector<Point> ThinToCount(const std::vector<Point>& traced, const TableSpec& table);

// The table's outline: trimmed, traced, thinned to the count.
std::vector<Point> MakeOutline(const TableSpec& table, const Construction& how = kConstruction);

struct LimitChoice {
  int32_t limit = 0;
  int excess = -1;  // points of the trimmed trace beyond the count; -1 when no limit fits
};

// The limit in [minLimit, maxLimit] whose trimmed trace exceeds the count by the fewest points
// and can be thinned to it; the lowest such limit among equals.
LimitChoice ChooseLimit(const TableSpec& table, int32_t minLimit, int32_t maxLimit,
                        const Construction& how = kConstruction);

}  // namespace outline
