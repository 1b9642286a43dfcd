// The picture of a filled Julia set: every pixel a starting value on the preview's grid,
// coloured by its escape count, rows spread over threads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "julia_render/escape_kernels.h"
#include "julia_render/header_file.h"

struct RenderJob {
  JuliaParameters parameters;
  int32_t width, height;
  int32_t limit;
  int colorCount;        // 16 or 256: the count's low 4 or 8 bits are the pixel's index
  bool exact;            // the program's extended arithmetic instead of a double kernel
  EscapeKernel kernel;   // the double kernel when not exact
  int threads;
};

// Called on the calling thread about ten times a second while the rows are computed.
using RenderProgress = std::function<void(int32_t rowsDone, int32_t rowsTotal)>;

// The palette index of every pixel, row by row. The grid spans the window's width and is
// centred on its centre; a window centred on 0 + 0i computes the rows down to the middle only
// and fills the others with the point-symmetric values, as the preview does (for an odd
// height one row lower than their own values; row and column 0, the preview's frame, are
// computed on their own).
std::vector<uint8_t> RenderJulia(const RenderJob& job, const RenderProgress& progress);
