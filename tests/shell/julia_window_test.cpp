/*
 * Checks the position, size and half size of the Julia window for four screen sizes. Each pass
 * writes a size into the shared graphicsState, calls SetUpJuliaWindow and reads the global
 * JuliaWindow back.
 */
#include <gtest/gtest.h>

#include "driver/graphics_state.h"
#include "orbit/julia_preview.h"
#include "shell/screen_setup.h"

namespace {

struct JuliaCase {
  uint16_t width, height;
  // Sizes are quarters of the screen with the fraction dropped, then halved the same way: 350 rows
  // give 87, then 43.
  int16_t left, top, windowWidth, windowHeight, halfWidth, halfHeight;
};

// The top row is the extended-precision product with the double 0.7, truncated: one less than
// the exact product for 350, 480 and 600 rows.
constexpr JuliaCase kCases[] = {
    {640, 350, 32, 244, 160, 87, 80, 43},
    {640, 480, 32, 335, 160, 120, 80, 60},
    {800, 600, 40, 419, 200, 150, 100, 75},
    {1024, 768, 51, 537, 256, 192, 128, 96},
};

TEST(JuliaWindow, FollowsTheScreenSize) {
  for (const JuliaCase& size : kCases) {
    graphicsState.screenWidth = size.width;
    graphicsState.screenHeight = size.height;
    SetUpJuliaWindow();
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    EXPECT_EQ(JuliaWindow.left, size.left);
    EXPECT_EQ(JuliaWindow.top, size.top);
    EXPECT_EQ(JuliaWindow.width, size.windowWidth);
    EXPECT_EQ(JuliaWindow.height, size.windowHeight);
    EXPECT_EQ(JuliaWindow.halfWidth, size.halfWidth);
    EXPECT_EQ(JuliaWindow.halfHeight, size.halfHeight);
  }
}

}  // namespace
