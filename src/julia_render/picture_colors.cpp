#include "julia_render/picture_colors.h"

#include <cstddef>

#include "data/program_palette.h"

namespace {

// A 6-bit colour register value on the 8-bit scale, as a monitor shows it.
constexpr uint8_t Scale6(uint8_t v) { return uint8_t((v & 63) << 2 | (v & 63) >> 4); }

// The EGA's sixteen colours in 6-bit steps: two thirds for a primary, a third for the
// secondary (intensity) lines; colour 6 is brown, its green at the secondary level.
constexpr uint8_t EGA_COLORS[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

}  // namespace

std::vector<Rgb8> PictureColors(int colorCount, double aspect) {
  std::vector<Rgb8> colors(static_cast<size_t>(colorCount));
  for (int i = 0; i < colorCount; ++i) {
    if (colorCount == 16 && aspect == EGA_MODE_ASPECT) {
      colors[i] = {Scale6(EGA_COLORS[i][0]), Scale6(EGA_COLORS[i][1]), Scale6(EGA_COLORS[i][2])};
    } else {
      const PaletteColor& entry = programPalette.colors[i];
      colors[i] = {Scale6(entry.red), Scale6(entry.green), Scale6(entry.blue)};
    }
  }
  return colors;
}
