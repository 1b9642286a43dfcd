// The construction behind the set-outline tables: the Mandelbrot set sampled once per pixel
// in the default plane view, and its outer outline traced pixel by pixel from the tip of the
// antenna on the real axis.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace outline {

// One table: the screen it is made for, the row that holds the real axis, and the iteration
// limit its set is computed at.
struct TableSpec {
  std::string_view name;  // the table's name in the program
  int width;
  int height;
  bool ega;        // the EGA 640x350 mode: imaginary units per pixel are 1.33 real ones
  int axisRow;     // screen row whose points have imaginary part exactly 0
  int32_t limit;   // iterations a point must survive to count as inside
};

// The real axis sits on row 239 and 299 for 480 and 600 rows (one above the view's originY)
// and on originY for the other two, which is where the tables of the original program put
// it. Each limit is the one at which the outline has the point count the program's tables
// have; 800 x 600 has no limit with exactly its count and takes the nearest.
inline constexpr std::array<TableSpec, 4> kTables{{
    {"outline1024", 1024, 768, false, 384, 72},
    {"outline800", 800, 600, false, 299, 67},
    {"outline640x480", 640, 480, false, 239, 84},
    {"outline640x350", 640, 350, true, 175, 65},
}};

struct Point {
  int x;
  int y;
  friend bool operator==(const Point&, const Point&) = default;
};

// Whether pixel (x, y) belongs to the set: its orbit from 0 neither escapes (|z| >= 2) within
// the limit nor is cut short otherwise; an orbit that settles on a fixed point or returns to
// 0 is inside. Pixels off the screen are outside.
bool IsInside(const TableSpec& table, int x, int y);

// The inside test for every pixel, row by row.
class InsideGrid {
 public:
  explicit InsideGrid(const TableSpec& table);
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

// The outline of the piece of the set that holds the antenna tip (the leftmost inside pixel
// of the axis row): every inside pixel of that piece that touches, across a side or a corner,
// the outside around it, each once, in the order a walk clockwise along the boundary meets
// them, starting at the tip and running right along the antenna. Holes are not outlined.
std::vector<Point> TraceOutline(const InsideGrid& inside, int axisRow);

std::vector<Point> MakeOutline(const TableSpec& table);

}  // namespace outline
