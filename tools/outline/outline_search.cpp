/*
 * Finds which way of constructing an outline, and which limit per table, comes nearest to the
 * known figures. Search hands out jobs to threads; each job builds one escape grid, traces
 * outlines from it at every limit, and scores them through Measure, FiguresMissed and Distance.
 * The best result per construction and table lands in a shared candidate list, which is totalled
 * and sorted once all threads have joined.
 */
#include "outline_search.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace outline {
namespace {

int Gap(int a, int b) { return std::abs(a - b); }

// Compares in order: distance 4 with 3 missed beats distance 5 with 1 missed. The limit comes
// last, so full ties go to the lower one.
bool Better(const TableResult& a, const TableResult& b) {
  return std::tie(a.distance, a.missed, a.limit) < std::tie(b.distance, b.missed, b.limit);
}

// The choices that change the sampled set; the others change only the tracing.
struct SetChoice {
  Span span;
  Sample sample;
  Escape escape;
};

}  // namespace

Outcome Measure(const std::vector<Point>& points) {
  Outcome o;
  o.count = int(points.size());
  if (points.empty()) return o;
  // Seeded from a real point; starting at zero would give x values 5 to 9 a minimum of 0.
  o.minX = o.maxX = points[0].x;
  o.minY = o.maxY = points[0].y;
  for (const Point& p : points) {
    o.minX = std::min(o.minX, p.x);
    o.maxX = std::max(o.maxX, p.x);
    o.minY = std::min(o.minY, p.y);
    o.maxY = std::max(o.maxY, p.y);
  }
  // With fewer than three points, the remaining entries keep their initial value.
  for (size_t i = 0; i < o.first.size() && i < points.size(); i++) o.first[i] = points[i];
  return o;
}

// Each comparison adds 0 or 1. The first points are compared as one array, so a single wrong
// coordinate there costs the same as three wrong points.
int FiguresMissed(const Outcome& o, const Figures& f) {
  return (o.count != f.count) + (o.minX != f.minX) + (o.maxX != f.maxX) + (o.minY != f.minY) +
         (o.maxY != f.maxY) + (o.first != f.first);
}

// A count of 120 against 118 and a maxX of 40 against 43, all else equal, give 2 + 3 = 5.
int Distance(const Outcome& o, const Figures& f) {
  int d = Gap(o.count, f.count) + Gap(o.minX, f.minX) + Gap(o.maxX, f.maxX) +
          Gap(o.minY, f.minY) + Gap(o.maxY, f.maxY);
  for (size_t i = 0; i < f.first.size(); i++)
    d += Gap(o.first[i].x, f.first[i].x) + Gap(o.first[i].y, f.first[i].y);
  return d;
}

// Six choices of two values each give 64 constructions, in a fixed order.
std::vector<Construction> AllConstructions() {
  std::vector<Construction> all;
  for (Span span : {Span::Program, Span::ExactThird})
    for (Sample sample : {Sample::Corner, Sample::Centre})
      for (Escape escape : {Escape::AtLeast, Escape::Beyond})
        for (Neighbours neighbours : {Neighbours::Four, Neighbours::Eight})
          for (Side side : {Side::InsideNextToOutside, Side::OutsideNextToInside})
            for (Holes holes : {Holes::Skipped, Holes::Outlined})
              all.push_back({span, sample, escape, neighbours, side, holes});
  return all;
}

std::vector<Candidate> Search(int32_t minLimit, int32_t maxLimit, int threads) {
  std::vector<Construction> all = AllConstructions();
  std::vector<Candidate> candidates(all.size());
  // Slot i belongs to all[i] until the final sort; the workers rely on this.
  for (size_t i = 0; i < all.size(); i++) candidates[i].how = all[i];

  // One job per sampled set and table: its escape steps once, then every limit and every
  // way of tracing.
  std::vector<std::pair<SetChoice, size_t>> jobs;
  for (Span span : {Span::Program, Span::ExactThird})
    for (Sample sample : {Sample::Corner, Sample::Centre})
      for (Escape escape : {Escape::AtLeast, Escape::Beyond})
        for (size_t t = 0; t < kTables.size(); t++) jobs.push_back({{span, sample, escape}, t});

  std::mutex lock;
  size_t next = 0;
  auto worker = [&] {
    for (;;) {
      size_t job;
      {
        std::lock_guard<std::mutex> guard(lock);
        if (next == jobs.size()) return;
        job = next++;
      }
      auto [set, t] = jobs[job];
      const TableSpec& table = kTables[t];
      // The last three values are placeholders, as they affect only the tracing.
      Construction base{set.span, set.sample, set.escape, Neighbours::Four,
                        Side::InsideNextToOutside, Holes::Skipped};
      // Built up to maxLimit so that one grid serves every limit in the loop.
      EscapeGrid steps(table, base, maxLimit);
      for (int32_t limit = minLimit; limit <= maxLimit; limit++) {
        InsideGrid inside(steps, limit);
        for (size_t i = 0; i < all.size(); i++) {
          const Construction& how = all[i];
          if (how.span != set.span || how.sample != set.sample || how.escape != set.escape)
            continue;
          TableResult r;
          r.limit = limit;
          r.outcome = Measure(TraceOutline(inside, table.axisRow, how));
          r.missed = FiguresMissed(r.outcome, table.figures);
          r.distance = Distance(r.outcome, table.figures);
          // Each slot is written by this job alone.
          TableResult& best = candidates[i].tables[t];
          // The first limit is taken unconditionally: an untouched slot has distance 0 and could
          // never be beaten.
          if (limit == minLimit || Better(r, best)) best = r;
        }
      }
    }
  };
  std::vector<std::thread> pool;
  // Zero or negative thread counts still get one worker, so the jobs are always done.
  for (int i = 0; i < std::max(1, threads); i++) pool.emplace_back(worker);
  for (std::thread& th : pool) th.join();

  for (Candidate& c : candidates) {
    for (const TableResult& r : c.tables) {
      c.missed += r.missed;
      c.distance += r.distance;
    }
  }
  // Stable, so ties keep the order of AllConstructions and the result does not depend on thread
  // timing.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.distance, a.missed) < std::tie(b.distance, b.missed);
  });
  return candidates;
}

}  // namespace outline
