#include "data/program_palette.h"

#include <array>
#include <cstdint>

namespace {

struct Rgb {
  uint8_t red, green, blue;
};

constexpr std::array<Rgb, 16> STANDARD_COLORS = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 20, 0},  {42, 42, 42},
    {20, 20, 20}, {20, 20, 63}, {20, 63, 20}, {20, 63, 63},
    {63, 20, 20}, {63, 20, 63}, {63, 63, 20}, {63, 63, 63},
}};

constexpr std::array<uint8_t, 16> GREY_LEVELS = {0,  4,  7,  10, 13, 16, 19, 23,
                                                 27, 32, 36, 40, 45, 50, 56, 63};

// Five rising levels per run: full, light and pale hues at high, middle and low brightness.
constexpr std::array<std::array<uint8_t, 5>, 9> HUE_LEVELS = {{
    {0, 15, 30, 47, 63},
    {30, 39, 47, 55, 63},
    {45, 49, 54, 58, 63},
    {0, 6, 13, 20, 27},
    {13, 16, 20, 23, 27},
    {19, 21, 23, 25, 27},
    {0, 3, 7, 11, 15},
    {7, 9, 11, 13, 15},
    {10, 11, 12, 14, 15},
}};

constexpr std::array<Rgb, 6> PASTEL_BLUES = {{
    {56, 32, 58}, {47, 28, 57}, {39, 27, 56}, {27, 26, 56}, {25, 36, 55}, {25, 43, 54},
}};

constexpr int HUES_PER_RUN = 24;
constexpr int FIRST_HUE = 32;

constexpr PaletteColor Entry(Rgb rgb) { return PaletteColor(rgb.blue, rgb.green, rgb.red, 0); }

// One run around the hue circle from blue: red rises, blue falls, green rises, red falls, blue
// rises, green falls; each leg moves one component while the other two hold.
constexpr void FillHueRun(PaletteColor* out, const std::array<uint8_t, 5>& level) {
  int n = 0;
  uint8_t r = level[0], g = level[0], b = level[4];
  for (int i = 0; i <= 4; ++i) out[n++] = Entry({r = level[i], g, b});
  for (int i = 3; i >= 0; --i) out[n++] = Entry({r, g, b = level[i]});
  for (int i = 1; i <= 4; ++i) out[n++] = Entry({r, g = level[i], b});
  for (int i = 3; i >= 0; --i) out[n++] = Entry({r = level[i], g, b});
  for (int i = 1; i <= 4; ++i) out[n++] = Entry({r, g, b = level[i]});
  for (int i = 3; i >= 1; --i) out[n++] = Entry({r, g = level[i], b});
}

constexpr PaletteBlock BuildProgramPalette() {
  PaletteBlock block{};
  block.first = 0;
  block.last = 255;
  block.rotate = 0;
  block.flags = 0;
  int n = 0;
  for (Rgb rgb : STANDARD_COLORS) block.colors[n++] = Entry(rgb);
  for (uint8_t grey : GREY_LEVELS) block.colors[n++] = Entry({grey, grey, grey});
  for (const auto& level : HUE_LEVELS) {
    FillHueRun(&block.colors[n], level);
    n += HUES_PER_RUN;
  }
  for (Rgb rgb : PASTEL_BLUES) block.colors[n++] = Entry(rgb);
  block.colors[n++] = Entry({63, 63, 63});
  block.colors[n++] = Entry({0, 0, 0});
  // Black and the last entry are marked fixed; a whole-palette load with flags 0 ignores it,
  // a colour-rotating load would keep them.
  block.colors[0].flags = 1;
  block.colors[255].flags = 1;
  return block;
}

constexpr PaletteBlock PROGRAM_PALETTE = BuildProgramPalette();
static_assert(FIRST_HUE + 9 * HUES_PER_RUN == 248);
static_assert(PROGRAM_PALETTE.colors[55].blue == 63 && PROGRAM_PALETTE.colors[55].green == 15);

}  // namespace

constinit PaletteBlock programPalette = PROGRAM_PALETTE;
