// The search over the construction's choices: for each construction and table, the limit
// whose outline comes nearest the original's figures, and how near that is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "set_outline.h"

namespace outline {

// What an outline shows of the figures: its count, ranges and first three points.
struct Outcome {
  int count = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::array<Point, 3> first{};
};

Outcome Measure(const std::vector<Point>& points);
// How many of the seven figures (count, the four range ends, the first three points as one)
// differ.
int FiguresMissed(const Outcome& outcome, const Figures& figures);
// The sum of the differences: points of count, pixels of range, pixels of first points.
int Distance(const Outcome& outcome, const Figures& figures);

struct TableResult {
  int32_t limit = 0;
  Outcome outcome;
  int missed = 0;
  int distance = 0;
};

struct Candidate {
  Construction how;
  std::array<TableResult, 4> tables;  // in the order of kTables
  int missed = 0;
  int distance = 0;
};

// Every combination of the choices.
std::vector<Construction> AllConstructions();

// Every construction with, for each table, the limit in [minLimit, maxLimit] whose outline
// lies nearest the figures (fewest figures missed among equals); nearest first. Uses
// `threads` threads.
std::vector<Candidate> Search(int32_t minLimit, int32_t maxLimit, int threads);

}  // namespace outline
