#include "set_outline.h"

#include <deque>

#include "support/extended.h"

namespace outline {
namespace {

// The default plane view: spanRe real units across the screen, the left edge at -spanRe / 2,
// square pixels except in the EGA mode.
constexpr double kProgramSpan = 5.333333333;
constexpr double kEgaAspect = 1.33;

struct Sampling {
  double dx;
  double dy;
  double left;
  Extended offset;  // where in the pixel's square the sample lies, in pixels
};

Sampling SamplingFor(const TableSpec& table, const Construction& how) {
  Sampling s;
  double span = how.span == Span::ExactThird ? 16.0 / 3.0 : kProgramSpan;
  s.dx = span / table.width;
  s.dy = (table.ega ? kEgaAspect : 1.0) * s.dx;
  s.left = -(span / 2.0);
  s.offset = how.sample == Sample::Centre ? 0.5 : 0.0;
  return s;
}

// The orbit loop of the program's point tracking, with its rounding: each product is formed
// in extended precision and rounded to double before the sum, the norm is compared
// unrounded, and meeting the previous or the initial value ends the orbit inside. Returns
// the step at which the orbit escapes, or kNever.
int32_t EscapeStep(double cRe, double cIm, Escape escape, int32_t maxLimit) {
  double zRe = 0.0, zIm = 0.0, prevRe = 0.0, prevIm = 0.0;
  for (int32_t i = 0; i < maxLimit; i++) {
    double sqRe = double(Extended(zRe) * zRe - Extended(zIm) * zIm);
    double sqIm = double(Extended(zIm) * zRe + Extended(zIm) * zRe);
    zRe = double(Extended(sqRe) + cRe);
    zIm = double(Extended(sqIm) + cIm);
    Extended norm = Extended(zRe) * zRe + Extended(zIm) * zIm;
    if (escape == Escape::AtLeast ? norm >= 4.0 : norm > 4.0) return i + 1;
    if (zRe == prevRe && zIm == prevIm) break;
    if (zRe == 0.0 && zIm == 0.0) break;
    prevRe = zRe;
    prevIm = zIm;
  }
  return EscapeGrid::kNever;
}

int32_t EscapeStepAt(const TableSpec& table, const Sampling& s, Escape escape,
                     int32_t maxLimit, int x, int y) {
  double re = double((Extended(x) + s.offset) * s.dx + s.left);
  // Measured from the axis row, so that the row itself is exactly real and the table comes
  // out mirror-symmetric about it.
  double im = double((Extended(table.axisRow - y) - s.offset) * s.dy);
  return EscapeStep(re, im, escape, maxLimit);
}

// Directions of the boundary walk, clockwise on screen (y grows downwards).
constexpr int kStepX[4] = {1, 0, -1, 0};  // east, south, west, north
constexpr int kStepY[4] = {0, 1, 0, -1};

// The walk moves along pixel edges from corner to corner with the piece on its right. For
// the edge leaving corner (vx, vy) in direction d these are the pixels on its right and left.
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

// A per-pixel mark over the screen; pixels off the screen read as `offScreen`.
class Marks {
 public:
  Marks(int width, int height, bool offScreen)
      : width_(width), height_(height), offScreen_(offScreen), cells_(size_t(width) * height) {}
  bool operator()(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return offScreen_;
    return cells_[size_t(y) * width_ + x];
  }
  bool operator()(Point p) const { return (*this)(p.x, p.y); }
  void set(int x, int y) { cells_[size_t(y) * width_ + x] = 1; }

 private:
  int width_;
  int height_;
  bool offScreen_;
  std::vector<uint8_t> cells_;
};

bool Diagonal(int dx, int dy) { return dx != 0 && dy != 0; }

// Every pixel that `member` accepts and that reaches a seed through accepted pixels, moving
// across sides only or across corners too.
template <typename Accept>
Marks Flood(int width, int height, const std::vector<Point>& seeds, bool corners,
            Accept member) {
  Marks reached(width, height, false);
  std::deque<Point> queue;
  for (Point p : seeds) {
    if (member(p.x, p.y) && !reached(p)) {
      reached.set(p.x, p.y);
      queue.push_back(p);
    }
  }
  while (!queue.empty()) {
    Point p = queue.front();
    queue.pop_front();
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        if ((dx == 0 && dy == 0) || (!corners && Diagonal(dx, dy))) continue;
        int nx = p.x + dx, ny = p.y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        if (member(nx, ny) && !reached(nx, ny)) {
          reached.set(nx, ny);
          queue.push_back({nx, ny});
        }
      }
  }
  return reached;
}

}  // namespace

EscapeGrid::EscapeGrid(const TableSpec& table, const Construction& how, int32_t maxLimit)
    : width_(table.width), height_(table.height), steps_(size_t(table.width) * table.height) {
  Sampling s = SamplingFor(table, how);
  for (int y = 0; y < height_; y++)
    for (int x = 0; x < width_; x++)
      steps_[size_t(y) * width_ + x] = EscapeStepAt(table, s, how.escape, maxLimit, x, y);
}

InsideGrid::InsideGrid(const EscapeGrid& steps, int32_t limit)
    : width_(steps.width()), height_(steps.height()), cells_(size_t(width_) * height_) {
  for (int y = 0; y < height_; y++)
    for (int x = 0; x < width_; x++) cells_[size_t(y) * width_ + x] = steps(x, y) > limit;
}

InsideGrid::InsideGrid(const TableSpec& table, const Construction& how)
    : InsideGrid(EscapeGrid(table, how, table.limit), table.limit) {}

bool IsInside(const TableSpec& table, int x, int y, const Construction& how) {
  if (x < 0 || y < 0 || x >= table.width || y >= table.height) return false;
  return EscapeStepAt(table, SamplingFor(table, how), how.escape, table.limit, x, y) >
         table.limit;
}

std::vector<Point> TraceOutline(const InsideGrid& inside, int axisRow, const Construction& how) {
  std::vector<Point> points;
  const int width = inside.width(), height = inside.height();
  int tipX = 0;
  while (tipX < width && !inside(tipX, axisRow)) tipX++;
  if (tipX == width) return points;

  const bool corners = how.neighbours == Neighbours::Eight;
  // The piece of the set that holds the tip.
  Marks piece = Flood(width, height, {{tipX, axisRow}}, corners,
                      [&](int x, int y) { return inside(x, y); });
  // What lies around it: every other pixel with holes outlined, else only those that reach
  // the screen's border (moving the other way round, so that they cannot slip between two
  // pixels of the piece that meet at a corner).
  std::vector<Point> border;
  for (int x = 0; x < width; x++) border.insert(border.end(), {{x, 0}, {x, height - 1}});
  for (int y = 0; y < height; y++) border.insert(border.end(), {{0, y}, {width - 1, y}});
  Marks around = Flood(width, height, border, !corners, [&](int x, int y) {
    return how.holes == Holes::Outlined || !piece(x, y);
  });
  auto isAround = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return true;
    return !piece(x, y) && (how.holes == Holes::Outlined || around(x, y));
  };
  // The outline's own side: `mine` holds the candidates, `other` what they must touch.
  const bool insideSide = how.side == Side::InsideNextToOutside;
  auto mine = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return insideSide ? piece(x, y) : isAround(x, y);
  };
  auto other = [&](int x, int y) { return insideSide ? isAround(x, y) : piece(x, y); };
  auto onOutline = [&](int x, int y) {
    if (!mine(x, y)) return false;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        if ((dx == 0 && dy == 0) || (!corners && Diagonal(dx, dy))) continue;
        if (other(x + dx, y + dy)) return true;
      }
    return false;
  };

  Marks taken(width, height, true);
  auto take = [&](Point p) {
    if (taken(p) || !onOutline(p.x, p.y)) return;
    taken.set(p.x, p.y);
    points.push_back(p);
  };

  // Start on the left edge of the tip, going up. Its left is outside, and so connected to
  // the screen border along the row: the walk follows the outer boundary.
  const int startX = tipX, startY = axisRow + 1, startD = 3;
  int vx = startX, vy = startY, d = startD;
  do {
    take(RightOf(vx, vy, d));
    take(LeftOf(vx, vy, d));
    vx += kStepX[d];
    vy += kStepY[d];
    // Every pixel at this corner, in the order the walk passes them.
    take(RightOf(vx, vy, d));
    take(LeftOf(vx, vy, d));
    take(RightOf(vx, vy, (d + 1) % 4));
    take(LeftOf(vx, vy, (d + 3) % 4));
    Point aheadLeft = LeftOf(vx, vy, d), aheadRight = RightOf(vx, vy, d);
    if (corners) {
      // A left turn first, so that pixels meeting only at a corner stay one piece; then
      // straight on; else round the piece's corner.
      if (piece(aheadLeft))
        d = (d + 3) % 4;
      else if (!piece(aheadRight))
        d = (d + 1) % 4;
    } else {
      // A right turn first, so that a corner alone does not join two pixels.
      if (!piece(aheadRight))
        d = (d + 1) % 4;
      else if (piece(aheadLeft))
        d = (d + 3) % 4;
    }
  } while (vx != startX || vy != startY || d != startD);

  // What the walk did not pass: the boundaries of the holes.
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) take({x, y});
  return points;
}

}  // namespace outline
