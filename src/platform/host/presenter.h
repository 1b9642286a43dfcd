// What a monitor shows of the adapter: the picture the CRT controller scans out of video
// memory, through the attribute controller and the DAC (on the EGA the attribute values drive
// the monitor's rgbRGB lines directly).
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Vga;

struct Picture {
  int width = 0, height = 0;
  // The picture is meant to fill a 4:3 screen although its pixels are not square (350 and 400
  // scan-line modes, 320x200).
  bool showAt4x3 = false;
  // Per pixel: the value in video memory (text modes: the attribute's colour), row by row.
  std::vector<uint8_t> indices;
  // Per pixel: 0x00RRGGBB.
  std::vector<uint32_t> rgb;
};

void Present(const Vga& vga, Picture& picture);

}  // namespace pc
