// The line walker: which pixels a vector visits, in which order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "orbit/track_walk.h"

namespace {

std::vector<std::pair<int, int>> visited;

void Record(int16_t x, int16_t y) { visited.emplace_back(x, y); }

std::vector<std::pair<int, int>> Walk(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  visited.clear();
  WalkLine(x1, y1, x2, y2, Record);
  return visited;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(WalkLineTest, VisitsTheStartAndNotTheEndTiesGoingAlongX) {
  struct Case {
    int16_t x1, y1, x2, y2;
    Pixels pixels;
  };
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
      // An error of exactly 0 does not move the minor coordinate.
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 2, 2, {{0, 0}, {1, 1}}},
      {5, 5, 5, 5, {{5, 5}}},
      // Steep lines step along y; the same error rule moves x.
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
      {10, 10, 10, 7, {{10, 10}, {10, 9}, {10, 8}}},
      {3, 3, 0, 2, {{3, 3}, {2, 3}, {1, 2}}},
      // Off the screen to the left or top: visited as 0, the walk goes on from -1, -2.
      {0, 0, -3, 0, {{0, 0}, {0, 0}, {0, 0}}},
      {-2, 5, 1, 2, {{0, 5}, {0, 4}, {0, 3}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walk(c.x1, c.y1, c.x2, c.y2), c.pixels)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(WalkLineTest, AChainVisitsEachSharedVertexOnceAndNeverItsLastEnd) {
  visited.clear();
  WalkLine(10, 10, 14, 12, Record);
  WalkLine(14, 12, 14, 15, Record);
  const Pixels chain = {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {14, 13}, {14, 14}};
  EXPECT_EQ(visited, chain);
}

TEST(WalkLineTest, TheWholeSixteenBitRangeWalksTheRightWay) {
  // A loaded list may hold any 16-bit numbers: the difference does not fit 16 bits.
  Pixels pixels = Walk(-32768, 0, 32767, 0);
  ASSERT_EQ(pixels.size(), 65535u);
  EXPECT_EQ(pixels[32767], std::make_pair(0, 0)) << "negative x is visited as 0";
  EXPECT_EQ(pixels[32769], std::make_pair(1, 0));
  EXPECT_EQ(pixels.back(), std::make_pair(32766, 0));
  pixels = Walk(100, 32767, 100, -32768);
  ASSERT_EQ(pixels.size(), 65535u);
  EXPECT_EQ(pixels[1], std::make_pair(100, 32766));
}

}  // namespace
