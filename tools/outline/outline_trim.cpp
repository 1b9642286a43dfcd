#include "outline_trim.h"

#include <stdexcept>
#include <string>

namespace outline {
namespace {

// One mark per outline pixel; pixels off the screen are off the outline.
class OutlineMarks {
 public:
  OutlineMarks(int width, int height, const std::vector<Point>& points)
      : width_(width), height_(height), cells_(size_t(width) * height) {
    for (Point p : points) cells_[Index(p)] = 1;
  }
  bool operator()(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cells_[size_t(y) * width_ + x];
  }
  bool operator()(Point p) const { return (*this)(p.x, p.y); }
  void clear(Point p) { cells_[Index(p)] = 0; }

 private:
  size_t Index(Point p) const { return size_t(p.y) * width_ + p.x; }
  int width_;
  int height_;
  std::vector<uint8_t> cells_;
};

// The eight neighbours round a pixel, counter-clockwise from east (y grows downwards).
constexpr int kRoundX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kRoundY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Whether the outline does without pixel p: p has two or more outline neighbours (it is no end
// of a line, so the antenna keeps its length), they form one run round it (so they stay joined
// without it), and the pixels off the outline that p touches across a side lie in one run round
// it (so dropping p joins it to one side of the curve and never opens the curve between the
// set's inside and its outside). The count of such runs is the connectivity number of a pixel
// of an eight-connected curve: one side run for every side neighbour off the outline that is
// not followed, going round, by an off-outline corner and side.
bool Redundant(const OutlineMarks& on, Point p) {
  bool ring[8];
  int neighbours = 0;
  for (int k = 0; k < 8; k++) neighbours += ring[k] = on(p.x + kRoundX[k], p.y + kRoundY[k]);
  if (neighbours < 2) return false;
  int runs = 0;
  for (int k = 0; k < 8; k += 2) runs += !ring[k] && (ring[k + 1] || ring[(k + 2) % 8]);
  return runs == 1;
}

bool OnRangeEdge(Point p, const Figures& f) {
  return p.x == f.minX || p.x == f.maxX || p.y == f.minY || p.y == f.maxY;
}

}  // namespace

InsideGrid TrimmedSet(const TableSpec& table, const Construction& how) {
  InsideGrid inside(table, how);
  const Figures& f = table.figures;
  inside.KeepWithin(f.minX, f.maxX, f.minY, f.maxY);
  return inside;
}

std::vector<Point> ThinToCount(const std::vector<Point>& traced, const TableSpec& table) {
  const Figures& f = table.figures;
  int excess = int(traced.size()) - f.count;
  if (excess < 0)
    throw std::runtime_error(std::string(table.name) + ": the trace holds too few points");
  OutlineMarks on(table.width, table.height, traced);
  auto droppable = [&](size_t i, Point p) {
    return i >= f.first.size() && on(p) && !OnRangeEdge(p, f) && Redundant(on, p);
  };
  // An odd excess: one pixel of the axis row, its own mirror image.
  for (size_t i = 0; i < traced.size() && excess % 2 == 1; i++) {
    if (traced[i].y == table.axisRow && droppable(i, traced[i])) {
      on.clear(traced[i]);
      excess--;
    }
  }
  // Then pairs: a pixel two rows or more above the axis and its mirror image, whose
  // neighbourhoods do not meet, so that dropping one leaves the other's test as it was.
  for (size_t i = 0; i < traced.size() && excess > 0; i++) {
    Point p = traced[i], q{p.x, 2 * table.axisRow - p.y};
    if (p.y <= table.axisRow - 2 && droppable(i, p) && droppable(i, q)) {
      on.clear(p);
      on.clear(q);
      excess -= 2;
    }
  }
  if (excess != 0)
    throw std::runtime_error(std::string(table.name) + ": too few pixels to drop");
  std::vector<Point> points;
  for (Point p : traced)
    if (on(p)) points.push_back(p);
  return points;
}

std::vector<Point> MakeOutline(const TableSpec& table, const Construction& how) {
  return ThinToCount(TraceOutline(TrimmedSet(table, how), table.axisRow, how), table);
}

LimitChoice ChooseLimit(const TableSpec& table, int32_t minLimit, int32_t maxLimit,
                        const Construction& how) {
  LimitChoice best;
  const Figures& f = table.figures;
  EscapeGrid steps(table, how, maxLimit);
  for (int32_t limit = minLimit; limit <= maxLimit; limit++) {
    InsideGrid inside(steps, limit);
    inside.KeepWithin(f.minX, f.maxX, f.minY, f.maxY);
    std::vector<Point> traced = TraceOutline(inside, table.axisRow, how);
    int excess = int(traced.size()) - f.count;
    if (excess < 0 || (best.excess >= 0 && excess >= best.excess)) continue;
    try {
      ThinToCount(traced, table);
    } catch (const std::runtime_error&) {
      continue;
    }
    best = {limit, excess};
  }
  return best;
}

}  // namespace outline
