// The presenter's inner loops, one row of pixels at a time: planar cells to 4-bit pixel
// values, and pixel values to RGB through a colour table. The scalar set is the reference;
// the SSSE3, AVX2 and AVX-512 sets give the same bytes faster and are chosen by what the CPU
// runs.
#pragma once

#include <cstdint>

namespace pc {

// cells: count cells of four plane bytes each (byte p = plane p). Writes 8 * count pixel
// values, the leftmost pixel (bit 7) of a cell first.
using DecodePlanarRow = void (*)(const uint8_t* cells, unsigned count, uint8_t* pixels);
// Writes rgb[i] = colors[pixels[i]] for count pixel values below 16.
using ColorRow = void (*)(const uint8_t* pixels, unsigned count, const uint32_t* colors, uint32_t* rgb);

// The 256 colours of a packed frame in the forms the kernels look them up in, made once a
// frame: the RGB words, and byte k of every word as plane k, for byte permutes.
struct Colors256 {
  void set(unsigned index, uint32_t color) {
    rgb[index] = color;
    for (unsigned k = 0; k < 4; ++k) planes[k][index] = uint8_t(color >> (8 * k));
  }
  alignas(64) uint8_t planes[4][256];
  uint32_t rgb[256];
};

// The packed 256-colour row in one pass: pixels[i] = source[i], rgb[i] = colors.rgb[source[i]].
using CopyColorRow = void (*)(const uint8_t* source, unsigned count, const Colors256& colors, uint8_t* pixels,
                              uint32_t* rgb);

struct RowKernels {
  DecodePlanarRow decodePlanar;
  ColorRow color16;
  CopyColorRow copyColor256;
};

// Avx512: AVX-512 with byte permutes (VBMI).
enum class KernelLevel { Scalar, Ssse3, Avx2, Avx512 };

// The best level this CPU runs.
KernelLevel BestKernelLevel();
// "scalar", "ssse3", "avx2", "avx512".
const char* KernelLevelName(KernelLevel level);
// The kernels of a level; a level the CPU cannot run gives the best one it can.
const RowKernels& KernelsFor(KernelLevel level);

// The reference loops, which the vector kernels also use for their tails.
void ScalarDecodePlanar(const uint8_t* cells, unsigned count, uint8_t* pixels);
void ScalarColor(const uint8_t* pixels, unsigned count, const uint32_t* colors, uint32_t* rgb);
void ScalarCopyColor(const uint8_t* source, unsigned count, const Colors256& colors, uint8_t* pixels, uint32_t* rgb);

// The AVX2 planar loops, which the AVX-512 set shares: wider registers gain them nothing.
void Avx2DecodePlanar(const uint8_t* cells, unsigned count, uint8_t* pixels);
void Avx2Color16(const uint8_t* pixels, unsigned count, const uint32_t* colors, uint32_t* rgb);

// The sets themselves, each in its own file and compiled for its instruction set.
extern const RowKernels SCALAR_KERNELS;
extern const RowKernels SSSE3_KERNELS;
extern const RowKernels AVX2_KERNELS;
extern const RowKernels AVX512_KERNELS;

}  // namespace pc
