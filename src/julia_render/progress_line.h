// The progress line on standard error: rows done and the time left, shown once a render has
// run for a second, rewritten in place and removed at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

class ProgressLine {
 public:
  // Shows nothing unless `enabled` (standard error is a terminal and not --quiet).
  ProgressLine(std::FILE* terminal, bool enabled);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Update(int32_t rowsDone, int32_t rowsTotal);
  // Removes the line if one was shown.
  void Finish();

 private:
  std::FILE* terminal_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
};
