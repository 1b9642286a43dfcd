// The construction behind the set-outline tables: the Mandelbrot set sampled once per pixel
// in the default plane view, and its outline traced pixel by pixel from the tip of the
// antenna on the real axis. The construction has a few choices (how the plane is sampled,
// the escape test, which pixels form the outline); the tables take the one that comes
// nearest the program's figures, which the search in outline_search.h finds, and
// outline_trim.h brings its trace to the figures exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace outline {

struct Point {
  int x;
  int y;
  friend bool operator==(const Point&, const Point&) = default;
};

// What the original program's table for a screen holds: its count, its x and y ranges and
// its first three points.
struct Figures {
  int count;
  int minX, maxX, minY, maxY;
  std::array<Point, 3> first;
};

// Width of the real range across the screen: the program's own 5.333333333, or exactly 16/3.
// With 16/3 the antenna tip falls on re = -2 exactly at some widths (800, 1024), whose orbit
// meets |z| = 2 at the first step.
enum class Span : uint8_t { Program, ExactThird };
// Where in its square a pixel is sampled: at its top-left corner, as the program maps a
// screen point, or at its centre.
enum class Sample : uint8_t { Corner, Centre };
// The escape test on the squared modulus: >= 4 as the program's orbit loop, or > 4.
enum class Escape : uint8_t { AtLeast, Beyond };
// Neighbours of a pixel: across a side only, or across a side or a corner. They decide both
// which inside pixels form one piece and which pixels touch the other side.
enum class Neighbours : uint8_t { Four, Eight };
// Which side of the boundary the outline pixels lie on.
enum class Side : uint8_t { InsideNextToOutside, OutsideNextToInside };
// Whether the boundaries of holes in the set (outside pixels it encloses) are outlined too.
enum class Holes : uint8_t { Skipped, Outlined };

struct Construction {
  Span span;
  Sample sample;
  Escape escape;
  Neighbours neighbours;
  Side side;
  Holes holes;
  friend bool operator==(const Construction&, const Construction&) = default;
};

// One table: the screen it is made for, the row that holds the real axis, the iteration limit
// its set is computed at, and the original's figures.
struct TableSpec {
  std::string_view name;  // the table's name in the program
  int width;
  int height;
  bool ega;       // the EGA 640x350 mode: imaginary units per pixel are 1.33 real ones
  int axisRow;    // screen row whose points have imaginary part exactly 0
  int32_t limit;  // iterations a point must survive to count as inside
  Figures figures;
};

// The construction of every table: the inside pixels of the piece of the set that holds the
// antenna tip that touch, across a side or a corner, any outside pixel (a hole's too), on the
// plane spanned by exactly 16/3 and sampled at pixel corners. No construction of those the
// search tries meets every figure; this one misses the fewest by the least (a pixel of range,
// a few points of count), which the trim and thinning of outline_trim.h then make good.
inline constexpr Construction kConstruction{Span::ExactThird, Sample::Corner, Escape::AtLeast,
                                            Neighbours::Eight, Side::InsideNextToOutside,
                                            Holes::Outlined};

// The real axis sits on row 239 and 299 for 480 and 600 rows (one above the view's originY)
// and on originY for the other two, as the original's ranges are centred. Each limit is the one
// at which the trimmed trace exceeds the count the least (ChooseLimit in outline_trim.h).
inline constexpr std::array<TableSpec, 4> kTables{{
    {"outline1024", 1024, 768, false, 384, 122,
     {3159, 129, 590, 213, 555, {{{129, 384}, {130, 384}, {131, 384}}}}},
    {"outline800", 800, 600, false, 299, 113,
     {2311, 101, 461, 166, 432, {{{101, 299}, {102, 299}, {103, 299}}}}},
    {"outline640x480", 640, 480, false, 239, 142,
     {1743, 80, 368, 133, 345, {{{80, 239}, {81, 239}, {82, 239}}}}},
    {"outline640x350", 640, 350, true, 175, 79,
     {1471, 80, 367, 95, 255, {{{80, 175}, {81, 175}, {82, 175}}}}},
}};

// The step at which the orbit of each pixel escapes, for every pixel row by row; kNever when
// it does not within maxLimit or when it settles (a fixed point, or a return to 0).
class EscapeGrid {
 public:
  static constexpr int32_t kNever = INT32_MAX;
  EscapeGrid(const TableSpec& table, const Construction& how, int32_t maxLimit);
  int32_t operator()(int x, int y) const { return steps_[size_t(y) * width_ + x]; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<int32_t> steps_;
};

// The inside test for every pixel at one limit: the orbit survives `limit` steps.
class InsideGrid {
 public:
  InsideGrid(const EscapeGrid& steps, int32_t limit);
  explicit InsideGrid(const TableSpec& table, const Construction& how = kConstruction);
  // Every pixel outside minX..maxX, minY..maxY counts as outside.
  void KeepWithin(int minX, int maxX, int minY, int maxY) {
    for (int y = 0; y < height_; y++)
      for (int x = 0; x < width_; x++)
        if (x < minX || x > maxX || y < minY || y > maxY) cells_[size_t(y) * width_ + x] = 0;
  }
  bool operator()(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cells_[size_t(y) * width_ + x];
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> cells_;
};

// Whether pixel (x, y) belongs to the set at the table's limit: its orbit from 0 does not
// escape within the limit; an orbit that settles on a fixed point or returns to 0 is inside.
// Pixels off the screen are outside.
bool IsInside(const TableSpec& table, int x, int y, const Construction& how = kConstruction);

// The outline of the piece of the set that holds the antenna tip (the leftmost inside pixel
// of the axis row), each pixel once: first the pixels a walk clockwise along the outer
// boundary meets, starting at the tip and running right along the antenna, then (with holes
// outlined) those of the holes, row by row.
std::vector<Point> TraceOutline(const InsideGrid& inside, int axisRow, const Construction& how);

}  // namespace outline
