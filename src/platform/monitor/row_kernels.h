// The presenter's inner loops, one row of pixels at a time: planar cells to 4-bit pixel
// values, and pixel values to RGB through a colour table. The scalar set is the reference;
// the SSSE3 and AVX2 sets give the same bytes faster and are chosen by what the CPU runs.
#pragma once

#include <cstdint>

namespace pc {

// cells: count cells of four plane bytes each (byte p = plane p). Writes 8 * count pixel
// values, the leftmost pixel (bit 7) of a cell first.
using DecodePlanarRow = void (*)(const uint8_t* cells, unsigned count, uint8_t* pixels);
// Writes rgb[i] = colors[pixels[i]] for count pixel values below 16.
using ColorRow = void (*)(const uint8_t* pixels, unsigned count, const uint32_t* colors, uint32_t* rgb);
// The packed 256-colour row in one pass: pixels[i] = source[i], rgb[i] = colors[source[i]].
using CopyColorRow = void (*)(const uint8_t* source, unsigned count, const uint32_t* colors, uint8_t* pixels,
                              uint32_t* rgb);

struct RowKernels {
  DecodePlanarRow decodePlanar;
  ColorRow color16;
  CopyColorRow copyColor256;
};

enum class KernelLevel { Scalar, Ssse3, Avx2 };

// The best level this CPU runs.
KernelLevel BestKernelLevel();
// The kernels of a level; a level the CPU cannot run gives the best one it can.
const RowKernels& KernelsFor(KernelLevel level);

// The reference loops, which the vector kernels also use for their tails.
void ScalarDecodePlanar(const uint8_t* cells, unsigned count, uint8_t* pixels);
void ScalarColor(const uint8_t* pixels, unsigned count, const uint32_t* colors, uint32_t* rgb);
void ScalarCopyColor(const uint8_t* source, unsigned count, const uint32_t* colors, uint8_t* pixels, uint32_t* rgb);

// The sets themselves, each in its own file and compiled for its instruction set.
extern const RowKernels SCALAR_KERNELS;
extern const RowKernels SSSE3_KERNELS;
extern const RowKernels AVX2_KERNELS;

}  // namespace pc
