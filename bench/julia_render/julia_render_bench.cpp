// The renderer's fast path beside its yardstick in one run: the same escape loop in plain
// double on one core without vectors (the scalar kernel), the vector kernel on one core, and
// on every core. The rabbit's interior runs every start to the limit, so the work is pixels
// times limit; items a second (pixel steps at the limit) stay level as either grows.
#include <benchmark/benchmark.h>

#include <thread>

#include "julia_render/render.h"

namespace {

const JuliaParameters RABBIT{1.0, -0.1226, 0.7449, -2.0, 2.0, -1.5, 1.5, 1000};

int Cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

void Render(benchmark::State& state, EscapeKernel kernel, int threads, bool exact = false) {
  const int32_t width = int32_t(state.range(0)), height = width * 3 / 4, limit = int32_t(state.range(1));
  const RenderJob job{RABBIT, width, height, limit, 256, exact, kernel, threads};
  for (auto _ : state) benchmark::DoNotOptimize(RenderJulia(job, nullptr));
  state.SetItemsProcessed(state.iterations() * int64_t(width) * height * limit);
  state.counters["threads"] = threads;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({400, 1000})->Args({800, 1000})->Args({800, 2000})->Args({1600, 1000})->Unit(benchmark::kMillisecond);
  b->UseRealTime();
}

void BM_YardstickScalarOneCore(benchmark::State& state) { Render(state, ScalarEscapeKernel, 1); }
BENCHMARK(BM_YardstickScalarOneCore)->Apply(Sizes);

void BM_FastOneCore(benchmark::State& state) { Render(state, BestEscapeKernel(), 1); }
BENCHMARK(BM_FastOneCore)->Apply(Sizes);

void BM_FastAllCores(benchmark::State& state) { Render(state, BestEscapeKernel(), Cores()); }
BENCHMARK(BM_FastAllCores)->Apply(Sizes);

// For scale: the program's 80-bit arithmetic on every core.
void BM_ExactAllCores(benchmark::State& state) { Render(state, nullptr, Cores(), true); }
BENCHMARK(BM_ExactAllCores)->Args({400, 1000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
