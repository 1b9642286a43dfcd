#include "julia_render/progress_line.h"

namespace {

// A render that ends sooner shows no line at all.
constexpr std::chrono::seconds QUIET_START{1};

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, bool enabled)
    : terminal_(terminal), enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Update(int32_t rowsDone, int32_t rowsTotal) {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  if (!enabled_ || elapsed < QUIET_START) return;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  char left[32] = "";
  if (rowsDone > 0) {
    const long remaining = long(seconds * double(rowsTotal - rowsDone) / rowsDone + 0.5);
    std::snprintf(left, sizeof left, ", about %ld s left", remaining);
  }
  // Carriage return and erase to the end of the line: the line is rewritten in place.
  std::fprintf(terminal_, "\rquorvane-julia: %d of %d rows%s\033[K", rowsDone, rowsTotal, left);
  std::fflush(terminal_);
  shown_ = true;
}

void ProgressLine::Finish() {
  if (!shown_) return;
  std::fprintf(terminal_, "\r\033[K");
  std::fflush(terminal_);
  shown_ = false;
}
