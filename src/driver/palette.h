// Palette records and the calls that load them through the driver table: the VGA colour
// registers (DAC) in most modes, the EGA attribute-controller palette with the EGA entry.
#pragma once

#include <cstdint>

// One colour register value, in this byte order. The DAC uses the low 6 bits of each colour;
// the EGA routine ORs the three and keeps 6 bits.
struct PaletteColor {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t flags;  // non-zero: left alone by a block load that honours fixed entries

  // Bytes are left as they are: callers set them.
  constexpr PaletteColor() {}
  constexpr PaletteColor(uint8_t b, uint8_t g, uint8_t r, uint8_t f)
      : blue(b), green(g), red(r), flags(f) {}

  // Stores the low byte of each argument.
  void SetRgb(int16_t r, int16_t g, int16_t b);
};

// Room for every register of a 256-colour palette.
constexpr int PALETTE_SIZE = 256;

// A run of registers to load: first..last, starting with entry `rotate` and going round
// cyclically within the run. Entry i belongs to register i, whatever `first` is.
struct PaletteBlock {
  int16_t first;
  int16_t last;
  int16_t rotate;
  int16_t flags;  // bit 0: entries with non-zero flags are neither loaded nor used
  PaletteColor colors[PALETTE_SIZE];
};

void LoadPalette(PaletteBlock* block);
void SetPaletteEntry(PaletteColor color, int16_t index);
