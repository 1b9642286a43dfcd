// The four set-outline tables: the original's figures exactly, that they are what the outline
// tool makes, that every point lies on the boundary of the trimmed set by the tool's own inside
// test, and that the outline still encloses the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "data/outline_tables.h"
#include "outline_trim.h"
#include "set_outline.h"

namespace {

struct Expected {
  const outline::TableSpec& table;
  const OutlinePoint* points;
  int16_t count;
};

const Expected kExpected[] = {
    {outline::kTables[0], outline1024, outline1024Count},
    {outline::kTables[1], outline800, outline800Count},
    {outline::kTables[2], outline640x480, outline640x480Count},
    {outline::kTables[3], outline640x350, outline640x350Count},
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.table.name; }

class OutlineTable : public testing::TestWithParam<Expected> {};

TEST_P(OutlineTable, MeetsTheOriginalsFigures) {
  const Expected& e = GetParam();
  const outline::Figures& f = e.table.figures;
  auto [minX, maxX] = std::minmax_element(e.points, e.points + e.count,
                                          [](auto a, auto b) { return a.x < b.x; });
  auto [minY, maxY] = std::minmax_element(e.points, e.points + e.count,
                                          [](auto a, auto b) { return a.y < b.y; });
  EXPECT_EQ(e.count, f.count);
  EXPECT_EQ(minX->x, f.minX);
  EXPECT_EQ(maxX->x, f.maxX);
  EXPECT_EQ(minY->y, f.minY);
  EXPECT_EQ(maxY->y, f.maxY);
  // The antenna starts the table, running right along the real axis from its tip.
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(e.points[i].x, f.first[i].x) << "point " << i;
    EXPECT_EQ(e.points[i].y, f.first[i].y) << "point " << i;
  }
}

TEST_P(OutlineTable, IsMirrorSymmetricAboutItsAxisRowWithoutRepeats) {
  const Expected& e = GetParam();
  std::set<std::pair<int, int>> points;
  for (int i = 0; i < e.count; i++) points.insert({e.points[i].x, e.points[i].y});
  EXPECT_EQ(points.size(), size_t(e.count)) << "a pixel appears twice";
  for (auto [x, y] : points)
    EXPECT_TRUE(points.count({x, 2 * e.table.axisRow - y})) << "(" << x << ", " << y << ")";
}

TEST_P(OutlineTable, PointsAreInsidePixelsNextToOutsidePixels) {
  const Expected& e = GetParam();
  outline::InsideGrid inside = outline::TrimmedSet(e.table);
  for (int i = 0; i < e.count; i++) {
    int x = e.points[i].x, y = e.points[i].y;
    ASSERT_TRUE(inside(x, y)) << "(" << x << ", " << y << ")";
    bool touchesOutside = false;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) touchesOutside |= !inside(x + dx, y + dy);
    EXPECT_TRUE(touchesOutside) << "(" << x << ", " << y << ")";
  }
  // The pixel before the tip is outside, so the outline really starts at the antenna's end.
  EXPECT_FALSE(inside(e.table.figures.first[0].x - 1, e.table.axisRow));
}

// The trim and the thinning keep the outline closed: moving across pixel sides from the screen's
// border without crossing it never reaches the set's inside beyond its edge pixels.
TEST_P(OutlineTable, EnclosesTheSet) {
  const Expected& e = GetParam();
  const int width = e.table.width, height = e.table.height;
  outline::InsideGrid inside = outline::TrimmedSet(e.table);
  std::vector<uint8_t> onOutline(size_t(width) * height), reached(size_t(width) * height);
  for (int i = 0; i < e.count; i++) onOutline[size_t(e.points[i].y) * width + e.points[i].x] = 1;
  std::vector<std::pair<int, int>> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t at = size_t(y) * width + x;
    if (onOutline[at] || reached[at]) return;
    reached[at] = 1;
    todo.push_back({x, y});
  };
  for (int x = 0; x < width; x++) visit(x, 0), visit(x, height - 1);
  for (int y = 0; y < height; y++) visit(0, y), visit(width - 1, y);
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  int leaks = 0;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      bool deep = inside(x, y);
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) deep = deep && inside(x + dx, y + dy);
      leaks += deep && reached[size_t(y) * width + x];
    }
  EXPECT_EQ(leaks, 0) << "inside pixels reached from the border";
}

TEST_P(OutlineTable, IsWhatTheOutlineToolMakes) {
  const Expected& e = GetParam();
  std::vector<outline::Point> made = outline::MakeOutline(e.table);
  ASSERT_EQ(made.size(), size_t(e.count));
  for (int i = 0; i < e.count; i++)
    ASSERT_EQ((outline::Point{e.points[i].x, e.points[i].y}), made[i]) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(FourScreens, OutlineTable, testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.table.name); });

// The inside test follows the program's orbit rules at the table's limit, on the plane spanned
// by exactly 16/3.
TEST(OutlineInsideTest, FollowsTheOrbitStopRules) {
  struct Case {
    int table;  // index into kTables
    int x, y;
    bool inside;
    const char* why;
  };
  const Case cases[] = {
      {2, 320, 239, true, "c = 0 settles at once"},
      {2, 200, 239, true, "c = -1 returns to 0"},
      {2, 80, 239, true, "the antenna tip, re a rounding above -2, stays real and bounded"},
      {2, 79, 239, false, "re below -2 escapes at the first step"},
      {1, 100, 299, false, "re exactly -2 meets |z| = 2 at the first step"},
      {1, 101, 299, true, "the 800-wide antenna starts one pixel later"},
      {0, 128, 384, false, "re exactly -2 at 1024 pixels too"},
      {2, 350, 239, true, "the cusp at re = 0.25 creeps towards 0.5 and never escapes"},
      {2, 380, 239, false, "re = 0.5 escapes"},
      {2, 320, 119, false, "c near i lies on a filament the pixel grid misses"},
      {2, -1, 239, false, "off the screen"},
      {2, 640, 239, false, "off the screen"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outline::IsInside(outline::kTables[c.table], c.x, c.y), c.inside) << c.why;
}

}  // namespace
