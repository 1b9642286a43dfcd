// quorvane-julia: renders the Julia set of a header that Quorvane saved with F10 as a PNG.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <thread>

#include "julia_render/header_file.h"
#include "julia_render/options.h"
#include "julia_render/png_writer.h"
#include "julia_render/progress_line.h"
#include "julia_render/render.h"
#include "support/file_failures.h"
#include "support/printable.h"
#include "support/safe_file.h"

namespace {

// Running out of memory during the render also ends with 1; 2 covers a bad command line, an
// unreadable header, a limit below 1 and a terminal as output.
constexpr int EXIT_WRITE_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr int32_t DEFAULT_WIDTH = 1600;

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "quorvane-julia: %s\n", message.c_str());
  return code;
}

// 1600 wide and as tall as the window of starting values is at the header's pixel aspect.
void ChooseSize(const RenderOptions& options, const JuliaParameters& p, int32_t& width, int32_t& height) {
  // Only the width is tested, so the options must set both sides together; a width of 0 means no
  // size was given.
  if (options.width > 0) {
    width = options.width;
    height = options.height;
    return;
  }
  width = DEFAULT_WIDTH;
  // A window 4 wide and 3 high at aspect 1 gives 1600 * 0.75 = 1200 rows; at aspect 1.2 it gives
  // 1000.
  const double rows = DEFAULT_WIDTH * ((p.imMax - p.imMin) / (p.reMax - p.reMin)) / p.aspect;
  // A very flat window still gets one row, and a very tall one is cut at MAX_SIDE while the width
  // stays 1600.
  height = int32_t(std::clamp(std::lround(rows), 1L, long(MAX_SIDE)));
}

std::string Description(const JuliaParameters& p, int32_t limit) {
  char text[160];
  // 17 significant digits are enough to read the same double back, and the forced sign joins the
  // two parts, as in "0.25 +0.5i".
  std::snprintf(text, sizeof text, "Filled Julia set of C = %.17g %+.17gi, iteration limit %d", p.cRe,
                p.cIm, limit);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  std::string error;
  if (!ParseRenderOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "quorvane-julia: %s\n%s", Printable(error).c_str(), RenderUsage());
    return EXIT_BAD_INPUT;
  }
  if (options.help) {
    std::fputs(RenderUsage(), stdout);
    return 0;
  }
  const std::string shownInput = Printable(options.input);
  JuliaParameters parameters;
  if (!ReadJuliaHeaderFile(options.input, parameters, error)) return Fail(EXIT_BAD_INPUT, shownInput + ": " + error);
  // A positive --limit wins over the header's, so a header holding 0 can still be rendered; the
  // test below sees only the merged value.
  const int32_t limit = options.limit > 0 ? options.limit : parameters.limit;
  if (limit < 1)
    return Fail(EXIT_BAD_INPUT, shownInput + ": holds the limit " + std::to_string(limit) +
                                    " at offset 58; give one with --limit");

  const std::string output = options.output.empty() ? DefaultOutputName(options.input) : options.output;
  const bool toStandardOutput = output == "-";
  // Tested before the render, so no computing is spent on a picture that would be refused.
  if (toStandardOutput && isatty(STDOUT_FILENO))
    return Fail(EXIT_BAD_INPUT, "standard output is a terminal; name a file with -o or redirect it");

  // Both sides stay 0 until ChooseSize fills them in, which must happen before RenderJulia.
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
  RenderJob job{parameters, 0, 0, limit, options.colorCount, options.exact, BestEscapeKernel(),
                options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()))};
  ChooseSize(options, parameters, job.width, job.height);

  std::vector<uint8_t> pixels;
  ProgressLine progress(stderr, !options.quiet && isatty(STDERR_FILENO));
  try {
    pixels = RenderJulia(job, [&](int32_t done, int32_t total) { progress.Update(done, total); });
  } catch (const std::bad_alloc&) {
    // The progress line shares standard error with the message, so it is finished first.
    progress.Finish();
    return Fail(EXIT_WRITE_FAILED, "not enough memory for a picture of " + std::to_string(job.width) + "x" +
                                       std::to_string(job.height));
  }
  progress.Finish();

  // The picture only points to the pixels, so they must outlive the write.
  const IndexedPicture picture{job.width, job.height, &pixels, PictureColors(job.colorCount, parameters.aspect),
                               parameters.aspect, Description(parameters, limit)};
  CatchFileFailures failures;
  const bool written = toStandardOutput
                           ? WriteIndexedPng(stdout, picture)
                           : SaveFileSafely(output.c_str(), [&](std::FILE* file) { return WriteIndexedPng(file, picture); });
  if (!written) {
    // caught() is null when no file failure was recorded, and the message then carries no reason.
    const std::string reason = failures.caught() ? ": " + failures.caught()->reason : "";
    return Fail(EXIT_WRITE_FAILED, Printable(output) + ": the picture could not be written" + reason);
  }
  return 0;
}
