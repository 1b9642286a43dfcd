// The picture of a header: the preview's order of drawing (the upper half computed, each count
// copied to the point-symmetric pixel, the middle row onto itself, one row low for an odd
// height), the same picture on any number of threads, and the double kernels against the
// program's arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "julia_render/render.h"
#include "orbit/julia_escape.h"

namespace {

JuliaParameters Header(double cRe, double cIm, double aspect = 1.0) {
  return JuliaParameters{aspect, cRe, cIm, -2.0, 2.0, -1.5, 1.5, 1000};
}

RenderJob Job(const JuliaParameters& p, int32_t width, int32_t height, bool exact, int threads = 4,
              EscapeKernel kernel = BestEscapeKernel()) {
  return RenderJob{p, width, height, p.limit, 256, exact, kernel, threads};
}

// The picture as the preview draws it, pixel by pixel in its order, with row and column 0
// (its frame) computed on their own.
std::vector<uint8_t> Replay(const RenderJob& job) {
  const JuliaParameters& p = job.parameters;
  const JuliaGrid grid(p.reMax - p.reMin, job.width, job.height, p.aspect);
  const int32_t w = job.width, h = job.height;
  std::vector<uint8_t> out(size_t(w) * h);
  auto count = [&](int32_t col, int32_t row) {
    JuliaOrbit orbit{grid.Start(col, row), {}, {}, 0};
    return uint8_t(JuliaEscapeSteps(orbit, Complex(p.cRe, p.cIm), job.limit));
  };
  for (int32_t row = 0; row < h; ++row) out[size_t(row) * w] = count(0, row);
  for (int32_t col = 0; col < w; ++col) out[size_t(col)] = count(col, 0);
  for (int32_t row = 1; row <= h / 2; ++row)
    for (int32_t col = 1; col < w; ++col) {
      const uint8_t n = count(col, row);
      out[size_t(row) * w + col] = n;
      out[size_t(h - row) * w + (w - col)] = n;
    }
  return out;
}

TEST(RenderTest, TheExactPictureIsThePreviewsDrawingAtEvenAndOddSizes) {
  const JuliaParameters rabbit = Header(-0.1225, 0.745), ega = Header(-0.75, 0.1, 1.33);
  const struct {
    JuliaParameters p;
    int32_t width, height;
  } cases[] = {{rabbit, 160, 120}, {rabbit, 161, 121}, {ega, 160, 87}, {ega, 3, 2}, {rabbit, 1, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " aspect " << k.p.aspect);
    const RenderJob job = Job(k.p, k.width, k.height, true);
    EXPECT_EQ(RenderJulia(job, nullptr), Replay(job));
  }
}

// A window that is not centred on 0 + 0i has no symmetry: every row is its own.
TEST(RenderTest, AWindowOffTheOriginComputesEveryRow) {
  JuliaParameters p = Header(-0.1225, 0.745);
  p.imMin = -1.0, p.imMax = 2.0;
  const RenderJob job = Job(p, 64, 48, true);
  const std::vector<uint8_t> picture = RenderJulia(job, nullptr);
  const JuliaGrid grid(4.0, 64, 48, 1.0, Complex(0.0, 0.5));
  for (int32_t row = 0; row < 48; ++row)
    for (int32_t col = 0; col < 64; ++col) {
      JuliaOrbit orbit{grid.Start(col, row), {}, {}, 0};
      ASSERT_EQ(picture[size_t(row) * 64 + col], uint8_t(JuliaEscapeSteps(orbit, Complex(p.cRe, p.cIm), 1000)))
          << col << "," << row;
    }
}

TEST(RenderTest, ThreadsShareTheRowsWithoutChangingThePicture) {
  const JuliaParameters p = Header(0.285, 0.01);
  for (bool exact : {true, false}) {
    const std::vector<uint8_t> one = RenderJulia(Job(p, 200, 151, exact, 1), nullptr);
    EXPECT_EQ(RenderJulia(Job(p, 200, 151, exact, 7), nullptr), one) << exact;
    EXPECT_EQ(RenderJulia(Job(p, 200, 151, exact, 500), nullptr), one) << exact;
  }
}

// Double and extended arithmetic round differently; a count differs only where that moves an
// escape by a step, which happens next to the set's boundary and nowhere else.
TEST(RenderTest, DoubleKernelsDifferFromTheExactPictureInFewPixels) {
  std::vector<std::pair<const char*, EscapeKernel>> kernels = {{"scalar", ScalarEscapeKernel}};
  if (EscapeKernel avx2 = Avx2EscapeKernel()) kernels.push_back({"avx2", avx2});
  const JuliaParameters headers[] = {Header(-0.1225, 0.745), Header(-0.75, 0.1, 1.33), Header(0.285, 0.01),
                                     Header(-0.8, 0.156)};
  for (const JuliaParameters& p : headers) {
    const std::vector<uint8_t> exact = RenderJulia(Job(p, 400, 300, true, 8), nullptr);
    for (const auto& [name, kernel] : kernels) {
      const std::vector<uint8_t> fast = RenderJulia(Job(p, 400, 300, false, 8, kernel), nullptr);
      size_t differing = 0;
      for (size_t i = 0; i < exact.size(); ++i) differing += exact[i] != fast[i];
      EXPECT_LT(double(differing) / double(exact.size()), 0.001) << name << " c " << p.cRe << "," << p.cIm;
    }
  }
}

}  // namespace
