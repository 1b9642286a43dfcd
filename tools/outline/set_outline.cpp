#include "set_outline.h"

#include <limits>

namespace outline {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the orbit arithmetic needs the 80-bit extended format");

// The default plane view: 5.333333333 real units across the screen, the left edge at
// -spanRe / 2, square pixels except in the EGA mode.
constexpr double kSpanRe = 5.333333333;
constexpr double kEgaAspect = 1.33;

struct Sampling {
  double dx;
  double dy;
  double left;
};

Sampling SamplingFor(const TableSpec& table) {
  Sampling s;
  s.dx = kSpanRe / table.width;
  s.dy = (table.ega ? kEgaAspect : 1.0) * s.dx;
  s.left = -(kSpanRe / 2.0);
  return s;
}

// The orbit loop of the program's point tracking, with its rounding: each product is formed
// in extended precision and rounded to double before the sum, the norm is compared
// unrounded, and meeting the previous or the initial value ends the orbit inside.
bool OrbitStaysBounded(double cRe, double cIm, int32_t limit) {
  double zRe = 0.0, zIm = 0.0, prevRe = 0.0, prevIm = 0.0;
  for (int32_t i = 0; i < limit; i++) {
    double sqRe = double((long double)zRe * zRe - (long double)zIm * zIm);
    double sqIm = double((long double)zIm * zRe + (long double)zIm * zRe);
    zRe = double((long double)sqRe + cRe);
    zIm = double((long double)sqIm + cIm);
    long double norm = (long double)zRe * zRe + (long double)zIm * zIm;
    if (norm >= 4.0L) return false;
    if (zRe == prevRe && zIm == prevIm) return true;
    if (zRe == 0.0 && zIm == 0.0) return true;
    prevRe = zRe;
    prevIm = zIm;
  }
  return true;
}

bool InsideAt(const TableSpec& table, const Sampling& s, int x, int y) {
  double re = double((long double)x * s.dx + s.left);
  // Measured from the axis row, so that the row itself is exactly real and the table comes
  // out mirror-symmetric about it.
  double im = double((long double)(table.axisRow - y) * s.dy);
  return OrbitStaysBounded(re, im, table.limit);
}

// Directions of the boundary walk, clockwise on screen (y grows downwards).
constexpr int kStepX[4] = {1, 0, -1, 0};  // east, south, west, north
constexpr int kStepY[4] = {0, 1, 0, -1};

// The walk moves along pixel edges from corner to corner with the set on its right. For the
// edge leaving corner (vx, vy) in direction d these are the pixels on its right and left.
Point RightOf(int vx, int vy, int d) {
  switch (d) {
    case 0: return {vx, vy};
    case 1: return {vx - 1, vy};
    case 2: return {vx - 1, vy - 1};
    default: return {vx, vy - 1};
  }
}

Point LeftOf(int vx, int vy, int d) {
  switch (d) {
    case 0: return {vx, vy - 1};
    case 1: return {vx, vy};
    case 2: return {vx - 1, vy};
    default: return {vx - 1, vy - 1};
  }
}

}  // namespace

bool IsInside(const TableSpec& table, int x, int y) {
  if (x < 0 || y < 0 || x >= table.width || y >= table.height) return false;
  return InsideAt(table, SamplingFor(table), x, y);
}

InsideGrid::InsideGrid(const TableSpec& table)
    : width_(table.width), height_(table.height), cells_(size_t(table.width) * table.height) {
  Sampling s = SamplingFor(table);
  for (int y = 0; y < height_; y++)
    for (int x = 0; x < width_; x++) cells_[size_t(y) * width_ + x] = InsideAt(table, s, x, y);
}

std::vector<Point> TraceOutline(const InsideGrid& inside, int axisRow) {
  std::vector<Point> points;
  int tipX = 0;
  while (tipX < inside.width() && !inside(tipX, axisRow)) tipX++;
  if (tipX == inside.width()) return points;

  std::vector<uint8_t> taken(size_t(inside.width()) * inside.height());
  auto take = [&](Point p) {
    if (!inside(p.x, p.y)) return;
    uint8_t& t = taken[size_t(p.y) * inside.width() + p.x];
    if (!t) {
      t = 1;
      points.push_back(p);
    }
  };

  // Start on the left edge of the tip, going up. Its left is outside, and so connected to
  // the screen border along the row: the walk follows the outer boundary.
  const int startX = tipX, startY = axisRow + 1, startD = 3;
  int vx = startX, vy = startY, d = startD;
  do {
    take(RightOf(vx, vy, d));
    vx += kStepX[d];
    vy += kStepY[d];
    // Every inside pixel at this corner touches the outside pixel on the walk's left.
    take(RightOf(vx, vy, d));
    take(LeftOf(vx, vy, d));
    take(RightOf(vx, vy, (d + 1) % 4));
    take(LeftOf(vx, vy, (d + 3) % 4));
    // Turn towards the set where it goes on: a left turn first, so that pixels meeting only
    // at a corner count as connected; then straight on; else round the set's corner.
    if (inside(LeftOf(vx, vy, d).x, LeftOf(vx, vy, d).y))
      d = (d + 3) % 4;
    else if (!inside(RightOf(vx, vy, d).x, RightOf(vx, vy, d).y))
      d = (d + 1) % 4;
  } while (vx != startX || vy != startY || d != startD);
  return points;
}

std::vector<Point> MakeOutline(const TableSpec& table) {
  return TraceOutline(InsideGrid(table), table.axisRow);
}

}  // namespace outline
