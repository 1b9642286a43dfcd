// The colours a rendered picture's indices show: the program's palette as the screen showed it.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb8 {
  uint8_t red, green, blue;
};

// The pixel aspect only the EGA mode writes into a header.
constexpr double EGA_MODE_ASPECT = 1.33;

// 256: the program's palette. 16: the sixteen colours of a 16-colour mode: the EGA's standard
// colours for a header of the EGA mode (which keeps the adapter's own palette), otherwise the
// program palette's first sixteen, as the VGA's 16-colour modes show them.
std::vector<Rgb8> PictureColors(int colorCount, double aspect);
