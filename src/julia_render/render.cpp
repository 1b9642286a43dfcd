/*
 * Computes escape counts row by row on several threads and stores them as palette indices. Workers
 * draw row numbers from a shared atomic counter and write straight into one pixel buffer; no two
 * rows handed out touch the same line, so the pixels need no lock. For a window centred on zero
 * each computed row also fills its point-mirrored one. Meanwhile the calling thread waits and
 * reports progress.
 */
#include "julia_render/render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "orbit/julia_escape.h"

namespace {

// One computed row's counts, turned into indices in place.
class RowWork {
 public:
  explicit RowWork(const RenderJob& job)
      : job_(job),
        grid_(job.parameters.reMax - job.parameters.reMin, job.width, job.height, job.parameters.aspect,
              Complex((job.parameters.reMin + job.parameters.reMax) / 2, (job.parameters.imMin + job.parameters.imMax) / 2)),
        c_(job.parameters.cRe, job.parameters.cIm),
        mask_(job.colorCount == 16 ? 0x0F : 0xFF) {
    re_.resize(size_t(job.width));
    // Column positions are the same for every row, so they are worked out once and then only read,
    // which lets all the workers share this object.
    for (int32_t col = 0; col < job.width; ++col) re_[size_t(col)] = grid_.Re(col);
  }

  const JuliaGrid& grid() const { return grid_; }

  // Counts of columns first .. first + count - 1 of `row` into out.
  void Counts(int32_t row, int32_t first, int32_t count, int32_t* out) const {
    if (job_.exact) {
      const double im = grid_.Im(row);
      for (int32_t i = 0; i < count; ++i) {
        JuliaOrbit orbit{Complex(re_[size_t(first + i)], im), {}, {}, 0};
        out[i] = JuliaEscapeSteps(orbit, c_, job_.limit);
      }
      return;
    }
    job_.kernel(EscapeRun{&re_[size_t(first)], grid_.Im(row), count, c_.re, c_.im, job_.limit}, out);
  }

  // Counts wrap round the palette: 300 becomes 44 with 256 colours and 12 with 16.
  uint8_t Index(int32_t count) const { return uint8_t(count & mask_); }

 private:
  // Held by reference, so the job must outlive this object.
  const RenderJob& job_;
  JuliaGrid grid_;
  Complex c_;
  int32_t mask_;
  std::vector<double> re_;
};

// Row `row` of the picture, and with symmetry the rows it mirrors into.
void RenderRow(const RowWork& work, const RenderJob& job, bool symmetric, int32_t row,
               std::vector<int32_t>& counts, uint8_t* pixels) {
  const int32_t w = job.width, h = job.height;
  counts.resize(size_t(w));
  work.Counts(row, 0, w, counts.data());
  uint8_t* line = pixels + size_t(row) * w;
  for (int32_t col = 0; col < w; ++col) line[col] = work.Index(counts[size_t(col)]);
  if (!symmetric || row == 0) return;
  // z and -z have the same square, so their orbits agree from the first step. With height 5, row 1
  // fills row 4 and row 2 fills row 3; row 0 would land on row 5, outside the picture.
  const int32_t target = h - row;
  uint8_t* mirror = pixels + size_t(target) * w;
  if (target == row) {
    // The middle row mirrors onto itself: drawn left to right, the right half wins.
    for (int32_t col = 1; col < w; ++col) mirror[col] = work.Index(counts[size_t(std::max(col, w - col))]);
    return;
  }
  for (int32_t col = 1; col < w; ++col) mirror[w - col] = line[col];
  // Column 0 has no partner inside the picture.
  int32_t first;
  work.Counts(target, 0, 1, &first);
  mirror[0] = work.Index(first);
}

}  // namespace

std::vector<uint8_t> RenderJulia(const RenderJob& job, const RenderProgress& progress) {
  std::vector<uint8_t> pixels(size_t(job.width) * size_t(job.height));
  const RowWork work(job);
  // Both sums must be exactly zero; a window only slightly off centre has every row computed.
  const bool symmetric = job.parameters.reMin + job.parameters.reMax == 0.0 &&
                         job.parameters.imMin + job.parameters.imMax == 0.0;
  // With symmetry rows 0 .. height / 2; a one-row picture has no row to mirror into.
  const int32_t rows = symmetric && job.height > 1 ? job.height / 2 + 1 : job.height;

  std::atomic<int32_t> nextRow{0}, rowsDone{0};
  std::mutex mutex;
  std::condition_variable finished;
  int running = std::max(1, std::min(job.threads, int(rows)));
  auto worker = [&] {
    std::vector<int32_t> counts;
    for (int32_t row; (row = nextRow.fetch_add(1)) < rows;) {
      RenderRow(work, job, symmetric && job.height > 1, row, counts, pixels.data());
      // Relaxed order is enough for a number that is only displayed; the joins below make the
      // pixels visible to the caller.
      rowsDone.fetch_add(1, std::memory_order_relaxed);
    }
    std::lock_guard lock(mutex);
    if (--running == 0) finished.notify_one();
  };
  std::vector<std::thread> threads;
  // Copied because workers already started may lower running, under the mutex, while this loop is
  // still starting others.
  const int count = running;
  for (int i = 0; i < count; ++i) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; }))
      if (progress) {
        // Released during the callback, so a slow one does not hold up workers that are signing
        // off.
        lock.unlock();
        progress(rowsDone.load(std::memory_order_relaxed), rows);
        lock.lock();
      }
  }
  // A worker counted as finished may still be leaving its lock, so the threads must end before the
  // mutex and the condition variable go.
  for (std::thread& thread : threads) thread.join();
  return pixels;
}
