// Saving and restoring rectangles: block sizes, whole edge bytes, the moved put, the null and
// out-of-memory cases, and the row copy.
#include <cstring>
#include <vector>

#include "driver/image_header.h"
#include "driver/image_heap.h"
#include "driver/planar.h"
#include "driver_fixture.h"
#include "driver/screen_region.h"

namespace drivertest {
namespace {

class PlanarImage : public OnBothBoards {
 protected:
  void TearDown() override { imageHeapLimit = UINT32_MAX; }

  static void Scribble() {
    graphicsState.writeMode = Replace;
    graphicsState.color = 0;
    for (int16_t y = 0; y < 120; ++y) hLine16(0, y, 639);
  }
};

struct SizeCase {
  int16_t x1, y1, x2, y2;
  uint32_t size;
};

TEST_P(PlanarImage, BlockSizesCountWholeBytesPerRowAndPlane) {
  const SizeCase cases[] = {
      {0, 0, 0, 0, 14},                     // one pixel on a byte boundary
      {3, 9, 3, 9, 18},                     // one pixel inside a byte: two bytes reserved
      {8, 0, 8, 0, 14},                     // the first pixel of a byte
      {8, 0, 15, 0, 18},                    // a whole byte still reserves a spare one
      {3, 0, 12, 1, 2 * 3 * 4 + 10},        // x2 not at a byte end: one spare byte
      {0, 0, 639, 479, 480u * 81 * 4 + 10}, // the full 480-row screen
      {51, 100, 587, 262, 163u * 69 * 4 + 10},  // the help box
  };
  for (const SizeCase& c : cases) {
    SavedRegion region(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(imageSize16(&region), c.size) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    ASSERT_EQ(graphicsState.driver.allocImage(&region), 1);
    ASSERT_NE(region.image, nullptr);
    EXPECT_EQ(imageBlockSize(region.image), c.size);
    graphicsState.driver.freeImage(&region);
    EXPECT_EQ(region.image, nullptr);
  }
  EXPECT_EQ(imageHeapInUse(), 0u);
}

TEST_P(PlanarImage, SaveAndRestorePutsBackTheWholeEdgeBytesExactly) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  SavedRegion region(3, 10, 12, 20, 0);
  region.Save();
  ASSERT_NE(region.image, nullptr);
  ImageHeader16 header = readImageHeader16(region.image);
  EXPECT_EQ(header.data, IMAGE_HEADER16_SIZE);
  EXPECT_EQ(header.rows, 11);
  EXPECT_EQ(header.bytesPerRow, 2);  // pixels 0..15
  EXPECT_EQ(header.screenOffset, 10 * 80);
  // Plane 3 comes first: its first byte holds bit 3 of pixels 0..7 of row 10.
  uint8_t plane3 = 0;
  for (int i = 0; i < 8; ++i) {
    if (pc().PatternColor(i, 10) & 8) plane3 |= uint8_t(0x80 >> i);
  }
  EXPECT_EQ(region.image[IMAGE_HEADER16_SIZE], plane3);

  // Pixels 0..2 and 13..15 of the edge bytes change too; the restore puts them back.
  Scribble();
  region.Restore();
  EXPECT_EQ(region.image, nullptr);
  Picture after = pc().Screen();
  for (int y = 10; y <= 20; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << x << "," << y;
    EXPECT_EQ(after[y * 640 + 16], 0);
  }
  EXPECT_EQ(after[9 * 640 + 5], 0);
  EXPECT_EQ(after[21 * 640 + 5], 0);
  pc().ExpectConventionalState();
  region.Restore();  // a second restore finds nothing and does nothing
  EXPECT_EQ(pc().Screen(), after);
}

TEST_P(PlanarImage, AFullScreenSaveRestoresEveryPixel) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  SavedRegion region(0, 0, 639, int16_t(pc().rows() - 1), 0);
  region.Save();
  clearScreen16(0);
  region.Restore();
  EXPECT_EQ(pc().Screen(), before);
}

TEST_P(PlanarImage, PutImageAtMovesTheBlockToTheByteHoldingX) {
  pc().PaintPattern();
  SavedRegion region(16, 4, 31, 7, 0);
  region.Save();
  putImageAt16(&region, 13, 50);
  EXPECT_EQ(readImageHeader16(region.image).screenOffset, 50 * 80 + 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(pc().Pixel(8 + x, 50 + y), pc().PatternColor(16 + x, 4 + y)) << x << "," << y;
    }
  }
  EXPECT_EQ(pc().Pixel(7, 50), pc().PatternColor(7, 50));
  EXPECT_EQ(pc().Pixel(24, 50), pc().PatternColor(24, 50));
  graphicsState.driver.freeImage(&region);
}

TEST_P(PlanarImage, EmptyAndFailedRegionsTouchNothing) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  SavedRegion empty(0, 0, 100, 100, 0);
  getImage16(&empty);
  putImage16(&empty);
  putImageAt16(&empty, 0, 0);
  freeImage(&empty);
  empty.Restore();
  EXPECT_EQ(pc().Screen(), before);

  // A heap too small for the block: allocImage answers 0, the window's drawing stays.
  imageHeapLimit = 1000;
  SavedRegion window(0, 0, 639, 99, 0);
  EXPECT_EQ(allocImage(&window), 0);
  EXPECT_EQ(window.image, nullptr);
  window.Save();
  EXPECT_EQ(window.image, nullptr);
  Scribble();
  Picture drawn = pc().Screen();
  window.Restore();
  EXPECT_EQ(pc().Screen(), drawn);
  SavedRegion small(0, 0, 7, 9, 0);
  EXPECT_EQ(allocImage(&small), 1);
  freeImage(&small);
}

TEST_P(PlanarImage, ABlockNeverReachesPastItsEnd) {
  pc().PaintPattern();
  Picture before = pc().Screen();
  // Allocated for one byte, then widened before the copy: the block would not hold it.
  SavedRegion grown(0, 0, 7, 0, 1);
  ASSERT_NE(grown.image, nullptr);
  putImage16(&grown);  // allocated but never filled: an empty image
  grown.rect.SetRight(639);
  grown.rect.SetBottom(200);
  getImage16(&grown);
  putImage16(&grown);
  EXPECT_EQ(pc().Screen(), before);
  freeImage(&grown);
  // Turned inside out: the size rule wraps, the copy does not run.
  SavedRegion inverted(100, 50, 20, 10, 0);
  inverted.Save();
  putImage16(&inverted);
  EXPECT_EQ(pc().Screen(), before);
  freeImage(&inverted);
  // A full-screen block, then a rectangle whose 18724 rows of 57346 bytes in four planes come
  // to more than 4 GiB: counted in 32 bits the sum would wrap to a few KiB and seem to fit.
  SavedRegion wrapping(0, 0, 639, int16_t(pc().rows() - 1), 1);
  ASSERT_NE(wrapping.image, nullptr);
  wrapping.rect.SetLeft(-8);
  wrapping.rect.SetRight(0);
  wrapping.rect.SetBottom(18723);
  getImage16(&wrapping);
  putImage16(&wrapping);
  EXPECT_EQ(pc().Screen(), before);
  freeImage(&wrapping);
}

TEST_P(PlanarImage, CopyRowCopiesAllFourPlanesOfAFullRow) {
  pc().PaintPattern();
  copyRow16(5, 9);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(pc().Pixel(x, 9), pc().PatternColor(x, 5)) << x;
  EXPECT_EQ(pc().Pixel(0, 8), pc().PatternColor(0, 8));
  EXPECT_EQ(pc().Pixel(0, 10), pc().PatternColor(0, 10));
  copyRow16(0, 1);  // the top rows copy too
  for (int x = 0; x < 640; ++x) ASSERT_EQ(pc().Pixel(x, 1), pc().PatternColor(x, 0)) << x;
  pc().ExpectConventionalState();

  // A source row more than two past the screen on a single-page mode, or a destination past
  // the 64 KiB window: nothing is written.
  Picture before = pc().Screen();
  driverState.singlePage = 1;
  copyRow16(int16_t(pc().rows() + 3), 0);
  copyRow16(0, 900);
  copyRow16(0, -1);
  EXPECT_EQ(pc().Screen(), before);
  // Into the second page of video memory, just below the screen.
  copyRow16(7, int16_t(pc().rows()));
  for (int plane = 0; plane < 4; ++plane) {
    uint8_t copied = pc().PlaneByte(plane, uint16_t(80 * pc().rows() + 4));
    EXPECT_EQ(copied, pc().PlaneByte(plane, uint16_t(7 * 80 + 4))) << "plane " << plane;
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, PlanarImage, testing::Values(EGA_350, VGA_480), BoardName);

}  // namespace
}  // namespace drivertest
