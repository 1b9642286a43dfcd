// The four set-outline tables: what they hold, that they are what the outline tool makes,
// and that every point lies on the boundary of the set by the tool's own inside test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "data/outline_tables.h"
#include "set_outline.h"

namespace {

struct Expected {
  const outline::TableSpec& table;
  const OutlinePoint* points;
  int16_t count;
  int16_t expectedCount;
  int minX, maxX, minY, maxY;
  int tipX;  // the antenna tip: the leftmost inside pixel of the axis row
};

// The 640-wide tables start at x 80 where re is a hair above -2; at 800 and 1024 pixels the
// same re falls on x 100 and 128. The original program's tables have 2311 points for 800 x
// 600; no iteration limit gives exactly that many here, and 67 gives the nearest.
const Expected kExpected[] = {
    {outline::kTables[0], outline1024, outline1024Count, 3159, 128, 591, 212, 556, 128},
    {outline::kTables[1], outline800, outline800Count, 2300, 100, 462, 165, 433, 100},
    {outline::kTables[2], outline640x480, outline640x480Count, 1743, 80, 370, 132, 346, 80},
    {outline::kTables[3], outline640x350, outline640x350Count, 1471, 80, 370, 94, 256, 80},
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.table.name; }

class OutlineTable : public testing::TestWithParam<Expected> {};

TEST_P(OutlineTable, HoldsTheCountRangesAndStartOfTheOutline) {
  const Expected& e = GetParam();
  ASSERT_EQ(e.count, e.expectedCount);
  auto [minX, maxX] = std::minmax_element(e.points, e.points + e.count,
                                          [](auto a, auto b) { return a.x < b.x; });
  auto [minY, maxY] = std::minmax_element(e.points, e.points + e.count,
                                          [](auto a, auto b) { return a.y < b.y; });
  EXPECT_EQ(minX->x, e.minX);
  EXPECT_EQ(maxX->x, e.maxX);
  EXPECT_EQ(minY->y, e.minY);
  EXPECT_EQ(maxY->y, e.maxY);
  // The antenna starts the table, running right along the real axis.
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(e.points[i].x, e.tipX + i) << "point " << i;
    EXPECT_EQ(e.points[i].y, e.table.axisRow) << "point " << i;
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
  outline::InsideGrid inside(e.table);
  for (int i = 0; i < e.count; i++) {
    int x = e.points[i].x, y = e.points[i].y;
    ASSERT_TRUE(inside(x, y)) << "(" << x << ", " << y << ")";
    bool touchesOutside = false;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) touchesOutside |= !inside(x + dx, y + dy);
    EXPECT_TRUE(touchesOutside) << "(" << x << ", " << y << ")";
  }
  // The pixel before the tip is outside, so the outline really starts at the antenna's end.
  EXPECT_FALSE(inside(e.tipX - 1, e.table.axisRow));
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

// The inside test follows the program's orbit rules at the table's limit.
TEST(OutlineInsideTest, FollowsTheOrbitStopRules) {
  const outline::TableSpec& table = outline::kTables[2];  // 640 x 480, axis row 239
  struct Case {
    int x, y;
    bool inside;
    const char* why;
  };
  const Case cases[] = {
      {320, 239, true, "c = 0 settles at once"},
      {200, 239, true, "c = -1 returns to 0"},
      {80, 239, true, "the antenna tip, re just above -2, stays real and bounded"},
      {79, 239, false, "re below -2 escapes at the first step"},
      {350, 239, true, "just left of the cusp at re = 0.25"},
      {380, 239, false, "re = 0.5 escapes"},
      {320, 119, false, "c near i lies on a filament the pixel grid misses"},
      {-1, 239, false, "off the screen"},
      {640, 239, false, "off the screen"},
  };
  for (const Case& c : cases) EXPECT_EQ(outline::IsInside(table, c.x, c.y), c.inside) << c.why;
}

}  // namespace
