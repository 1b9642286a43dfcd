// The processor's sharp-bilinear scaling: whole-number scales are blocks of the picture's
// pixels, other sizes blend as the exact two-step filter does (to the rounding of 8-bit
// filtering), and rescaling only the rows a change shows in gives the picture a whole rescale
// gives. The window tests hold it to a real renderer's pixels.
#include "platform/host/window/software_sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using pc::SoftwareSharpScaler;
using pc::ViewGeometry;

struct Shape {
  int width, height;
  bool at4x3;
  int windowWidth, windowHeight;
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + " in " + std::to_string(windowWidth) + "x" +
           std::to_string(windowHeight);
  }
  ViewGeometry view() const { return pc::Layout(width, height, at4x3, windowWidth, windowHeight); }
};

std::vector<uint32_t> Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> picture(size_t(width) * size_t(height));
  for (uint32_t& pixel : picture) pixel = random() & 0xFFFFFF;
  return picture;
}

std::vector<uint32_t> ScaleAll(const SoftwareSharpScaler& scaler, const std::vector<uint32_t>& picture) {
  const ViewGeometry& view = scaler.view();
  std::vector<uint32_t> drawn(size_t(view.width) * size_t(view.height));
  for (int y = 0; y < view.height; ++y) scaler.scaleRow(picture.data(), y, &drawn[size_t(y) * size_t(view.width)]);
  return drawn;
}

int Channel(uint32_t pixel, int channel) { return int(pixel >> (8 * channel) & 0xFF); }

// The two steps in exact arithmetic: each picture pixel p x q pixels, then the bilinear filter
// sampling at drawn pixel centres with the edges clamped.
double Filtered(const std::vector<uint32_t>& picture, const ViewGeometry& view, int x, int y, int channel) {
  const pc::Prescale p = pc::SharpPrescale(view);
  auto axis = [](int drawn, int size, int scale, int drawnSize, int& first, int& second) {
    const int source = size * scale;
    const double at = (drawn + 0.5) * source / drawnSize - 0.5;
    const double whole = std::floor(at);
    first = std::clamp(int(whole), 0, source - 1) / scale;
    second = std::clamp(int(whole) + 1, 0, source - 1) / scale;
    return at - whole;
  };
  int x0, x1, y0, y1;
  const double fx = axis(x, view.pictureWidth, p.x, view.width, x0, x1);
  const double fy = axis(y, view.pictureHeight, p.y, view.height, y0, y1);
  auto at = [&](int px, int py) { return double(Channel(picture[size_t(py) * size_t(view.pictureWidth) + size_t(px)], channel)); };
  return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

TEST(SoftwareSharpScaler, AtWholeNumberScalesEachPixelIsABlock) {
  const Shape shapes[] = {{640, 480, false, 640, 480}, {640, 480, false, 1280, 960}, {320, 200, false, 960, 600},
                          {800, 600, false, 1600, 1300}};
  for (const Shape& shape : shapes) {
    SoftwareSharpScaler scaler;
    scaler.layout(shape.view());
    const ViewGeometry& view = scaler.view();
    const pc::Prescale p = pc::SharpPrescale(view);
    ASSERT_TRUE(p.exact) << shape.name();
    const std::vector<uint32_t> picture = Noise(shape.width, shape.height, 1);
    const std::vector<uint32_t> drawn = ScaleAll(scaler, picture);
    int wrong = 0;
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        wrong += drawn[size_t(y) * size_t(view.width) + size_t(x)] !=
                 picture[size_t(y / p.y) * size_t(shape.width) + size_t(x / p.x)];
    EXPECT_EQ(wrong, 0) << shape.name();
  }
}

// Full screen at 2.25, a window less than twice the picture, one smaller than it, and 350 rows
// stretched to 4:3.
const Shape BLENDED[] = {{640, 480, false, 1920, 1080}, {640, 480, false, 1000, 700}, {640, 480, false, 320, 240},
                         {640, 350, true, 1280, 960}, {640, 480, false, 1500, 1000}};

// Weights in 256ths and a rounded blend each way may each be half a step off: under 2 in all.
// A wrong pixel or weight would be off by far more in noise.
TEST(SoftwareSharpScaler, OtherSizesBlendAsTheExactFilterDoes) {
  for (const Shape& shape : BLENDED) {
    SoftwareSharpScaler scaler;
    scaler.layout(shape.view());
    const ViewGeometry& view = scaler.view();
    const std::vector<uint32_t> picture = Noise(shape.width, shape.height, 2);
    const std::vector<uint32_t> drawn = ScaleAll(scaler, picture);
    double worst = 0;
    for (int y = 0; y < view.height; ++y)
      for (int x = 0; x < view.width; ++x)
        for (int channel = 0; channel < 3; ++channel) {
          const double exact = Filtered(picture, view, x, y, channel);
          const int got = Channel(drawn[size_t(y) * size_t(view.width) + size_t(x)], channel);
          worst = std::max(worst, std::abs(got - exact));
        }
    EXPECT_LT(worst, 2) << shape.name();
  }
}

TEST(SoftwareSharpScaler, RescalingTheRowsAChangeShowsInGivesTheWholeRescale) {
  std::vector<Shape> shapes(std::begin(BLENDED), std::end(BLENDED));
  shapes.push_back({640, 480, false, 1280, 960});
  for (const Shape& shape : shapes) {
    SoftwareSharpScaler scaler;
    scaler.layout(shape.view());
    const ViewGeometry& view = scaler.view();
    const double rowsPerRow = double(view.height) / shape.height;
    const std::vector<uint32_t> before = Noise(shape.width, shape.height, 3);
    for (pc::RowSpan span : {pc::RowSpan{0, 1}, {shape.height - 1, shape.height}, {100, 101}, {101, 117}}) {
      std::vector<uint32_t> after = before;
      const std::vector<uint32_t> noise = Noise(shape.width, span.end - span.first, 4);
      std::copy(noise.begin(), noise.end(), after.begin() + ptrdiff_t(span.first) * shape.width);
      std::vector<uint32_t> drawn = ScaleAll(scaler, before);
      const pc::RowSpan rows = scaler.drawnRows(span);
      for (int y = rows.first; y < rows.end; ++y)
        scaler.scaleRow(after.data(), y, &drawn[size_t(y) * size_t(view.width)]);
      const std::string what = shape.name() + ", rows " + std::to_string(span.first) + "-" + std::to_string(span.end);
      EXPECT_TRUE(drawn == ScaleAll(scaler, after)) << what;
      // Only the rows round the change: its own and one blended in on either side.
      EXPECT_LE(rows.end - rows.first, int(std::ceil((span.end - span.first) * rowsPerRow)) + 2) << what;
    }
    EXPECT_TRUE(scaler.drawnRows({}).empty());
  }
}

}  // namespace
