// Saved regions on the real adapter in a 16-colour mode: a pop-up window's pixels come back,
// a second Restore and a Restore without Save do nothing, and a full heap leaves the window's
// drawing on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/mode_fixture.h"
#include "driver/image_heap.h"
#include "graphics/drawing.h"
#include "driver/screen_region.h"

namespace modes_test {
namespace {

class SavedRegionTest : public AdapterTest {
 protected:
  void SetUp() override {
    Plug(Vga(256));
    ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
    ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
    // A picture with something in every plane around the window's place.
    for (int16_t y = 0; y < 480; y += 3) DrawHLine(0, y, 639, int16_t(y % 16), Replace);
    for (int16_t x = 1; x < 640; x += 7) DrawVLine(x, 0, 479, int16_t(x % 15 + 1), Xor);
  }
  void TearDown() override { imageHeapLimit = UINT32_MAX; }

  std::vector<int16_t> Pixels(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    std::vector<int16_t> pixels;
    for (int16_t y = top; y <= bottom; ++y)
      for (int16_t x = left; x <= right; ++x)
        pixels.push_back(graphicsState.driver.readPixel(x, y));
    return pixels;
  }
  // The window's drawing: a filled box over the region.
  void DrawWindow(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    for (int16_t y = top; y <= bottom; ++y) DrawHLine(left, y, right, 7, Replace);
  }
};

TEST_F(SavedRegionTest, RestorePutsThePictureBackAndFreesTheBlock) {
  // Edges off byte boundaries on both sides; one pixel of margin is checked around it.
  std::vector<int16_t> before = Pixels(98, 49, 302, 151);
  SavedRegion region(99, 50, 301, 150, 0);
  EXPECT_EQ(region.image, nullptr);
  region.Save();
  ASSERT_NE(region.image, nullptr);
  EXPECT_GT(imageHeapInUse(), 0u);
  DrawWindow(99, 50, 301, 150);
  ASSERT_NE(Pixels(98, 49, 302, 151), before);
  region.Restore();
  EXPECT_EQ(region.image, nullptr);
  EXPECT_EQ(imageHeapInUse(), 0u);
  EXPECT_EQ(Pixels(98, 49, 302, 151), before);

  // A second Restore finds the region empty.
  DrawWindow(99, 50, 301, 150);
  std::vector<int16_t> window = Pixels(98, 49, 302, 151);
  region.Restore();
  EXPECT_EQ(Pixels(98, 49, 302, 151), window);
}

TEST_F(SavedRegionTest, RestoreWithoutSaveDoesNothing) {
  SavedRegion region(0, 0, 639, 479, 0);
  std::vector<int16_t> before = Pixels(0, 0, 63, 47);
  vga().clearChanged();
  region.Restore();
  EXPECT_FALSE(vga().changed());
  EXPECT_EQ(Pixels(0, 0, 63, 47), before);
}

TEST_F(SavedRegionTest, FullHeapLeavesTheWindowDrawn) {
  imageHeapLimit = 0;
  SavedRegion region(10, 10, 200, 100, 0);
  region.Save();
  EXPECT_EQ(region.image, nullptr);
  DrawWindow(10, 10, 200, 100);
  std::vector<int16_t> window = Pixels(10, 10, 200, 100);
  region.Restore();
  EXPECT_EQ(Pixels(10, 10, 200, 100), window);

  SavedRegion allocatedAtOnce(10, 10, 200, 100, 1);
  EXPECT_EQ(allocatedAtOnce.image, nullptr) << "a failed allocation leaves the region empty";
}

TEST_F(SavedRegionTest, ConstructorCanAllocateAtOnce) {
  SavedRegion region(8, 0, 8, 0, 1);
  ASSERT_NE(region.image, nullptr);
  EXPECT_EQ(region.rect.topLeft.x, 8);
  EXPECT_EQ(region.rect.bottomRight.y, 0);
  graphicsState.driver.freeImage(&region);
  EXPECT_EQ(region.image, nullptr);
}

// A one-pixel rectangle: 14 bytes on a byte boundary, 18 when the right edge is not on one.
TEST_F(SavedRegionTest, BlockSizeOfOnePixel) {
  SavedRegion onBoundary(16, 5, 16, 5, 0);
  SavedRegion offBoundary(17, 5, 17, 5, 0);
  EXPECT_EQ(graphicsState.driver.imageSize(&onBoundary), 14u);
  EXPECT_EQ(graphicsState.driver.imageSize(&offBoundary), 18u);
  SavedRegion wholeScreen(0, 0, 639, 479, 0);
  EXPECT_EQ(graphicsState.driver.imageSize(&wholeScreen), 480u * 81 * 4 + 10);
}

}  // namespace
}  // namespace modes_test
