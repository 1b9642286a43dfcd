// The software extended format beside the x87's own, in one run: the orbit of (200, 228) to
// 65536 steps with trace lines on the simulated VGA, and the bare iteration. Both number types
// run the same loop, the orbit loop of the program with its rounding points and its drawing
// and polling calls; only the arithmetic differs. The program's own TrackOrbit runs beside them
// to show that the loop here costs what it does there. The figures that count are the ratios.
#include <benchmark/benchmark.h>

#include "program_on_vga.h"

#include "driver/graphics_state.h"
#include "orbit/plane_view.h"
#include "input/get_event.h"
#include "support/extended.h"

namespace {

struct Parts {
  double re, im;
};

// The operations of Complex and the plane view, over either representation.
template <typename Number>
struct Arithmetic {
  using X = BasicExtended<Number>;
  static Parts Add(Parts a, Parts b) { return {double(X(a.re) + b.re), double(X(a.im) + b.im)}; }
  static Parts Square(Parts a) {
    return {double(X(a.re) * a.re - X(a.im) * a.im), double(X(a.im) * a.re + X(a.im) * a.re)};
  }
  static X Norm(Parts a) { return X(a.re) * a.re + X(a.im) * a.im; }
  static Parts ScreenToPlane(int16_t x, int16_t y) {
    return {double(X(x) * planeView.dx + planeView.left), double(X(planeView.top) - X(y) * planeView.dy)};
  }
  static int16_t Low16(X quotient) { return int16_t(uint16_t(uint32_t(quotient.TruncateToInt32()))); }
  static void PlaneToScreen(Parts z, int16_t& x, int16_t& y) {
    x = int16_t(uint16_t(planeView.originX) + uint16_t(Low16(X(z.re) / planeView.dx)));
    y = int16_t(uint16_t(planeView.originY) - uint16_t(Low16(X(z.im) / planeView.dy)));
  }
  static bool Same(Parts a, Parts b) { return a.re == b.re && a.im == b.im; }
};

// TrackOrbit's loop with the C pixel shown and trace lines: the same drawing calls, the same
// poll at every step. Returns the steps made.
template <typename Number>
int32_t TrackWith(int16_t x, int16_t y, int32_t limit, bool traces) {
  using A = Arithmetic<Number>;
  const Parts c = A::ScreenToPlane(x, y);
  int16_t lastX, lastY;
  A::PlaneToScreen(c, lastX, lastY);
  PlotClipped(lastX, lastY, 15, Replace);
  const Parts initial{0.0, 0.0};
  Parts previous = initial, z = initial;
  int32_t step = 0;
  for (; step < limit; ++step) {
    z = A::Add(A::Square(z), c);
    GetEvent(POLL_MASK);
    if (A::Norm(z) >= 4.0 || A::Same(z, previous) || A::Same(z, initial)) break;
    previous = z;
    if (step == 0) continue;
    int16_t nx, ny;
    A::PlaneToScreen(z, nx, ny);
    if (traces) {
      if (lastX != 0) {
        DrawLineClipped(lastX, lastY, nx, ny, 12, Xor);
        PlotClipped(lastX, lastY, 15, Replace);
      }
      lastX = nx;
      lastY = ny;
    }
    PlotClipped(nx, ny, 15, Replace);
  }
  return step;
}

template <typename Number>
int32_t BareSteps(Parts c, int32_t limit) {
  using A = Arithmetic<Number>;
  const Parts initial{0.0, 0.0};
  Parts previous = initial, z = initial;
  int32_t step = 0;
  for (; step < limit; ++step) {
    z = A::Add(A::Square(z), c);
    if (A::Norm(z) >= 4.0 || A::Same(z, previous) || A::Same(z, initial)) break;
    previous = z;
  }
  benchmark::DoNotOptimize(z);
  return step;
}

template <typename Number>
void TrackOnVga(benchmark::State& state) {
  ProgramOnVga program;
  int32_t steps = 0;
  for (auto _ : state) steps = TrackWith<Number>(TRACK_X, TRACK_Y, TRACK_LIMIT, true);
  if (steps != TRACK_LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * TRACK_LIMIT);
}

template <typename Number>
void Bare(benchmark::State& state) {
  SetUpPlaneView(640, 480, 0);
  const Parts c = Arithmetic<Number>::ScreenToPlane(TRACK_X, TRACK_Y);
  int32_t steps = 0;
  for (auto _ : state) steps = BareSteps<Number>(c, TRACK_LIMIT);
  if (steps != TRACK_LIMIT) state.SkipWithError("the orbit stopped before the limit");
  state.SetItemsProcessed(state.iterations() * TRACK_LIMIT);
}

void BM_TrackOrbitProgram(benchmark::State& state) { TrackToTheLimitOnVga(state, true); }
BENCHMARK(BM_TrackOrbitProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(TrackOnVga<long double>)->Name("BM_TrackOrbitX87")->Unit(benchmark::kMillisecond);
BENCHMARK(TrackOnVga<SoftExtended>)->Name("BM_TrackOrbitSoft")->Unit(benchmark::kMillisecond);
BENCHMARK(Bare<long double>)->Name("BM_BareIterationX87")->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare<SoftExtended>)->Name("BM_BareIterationSoft")->Unit(benchmark::kMicrosecond);

}  // namespace
