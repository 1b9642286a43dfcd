// What a monitor shows of the adapter: the picture the CRT controller scans out of video
// memory, through the attribute controller and the DAC (on the EGA the attribute values drive
// the monitor's rgbRGB lines directly).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/monitor/row_kernels.h"

namespace pc {

class Vga;

// Rows first up to end (exclusive) of a picture; empty when end <= first.
struct RowSpan {
  int first = 0, end = 0;
  bool empty() const { return end <= first; }
  void add(const RowSpan& other);
  bool operator==(const RowSpan&) const = default;
};

// What the CRT controller, the sequencer and a chip's geometry say about the frame.
struct ScanLayout {
  bool text, packed;
  int width, height;        // pixels
  unsigned scansPerRow;     // scan lines per pixel row (graphics) or character row (text)
  unsigned pitch;           // address-counter steps per row (graphics) or character row (text)
  unsigned start;           // address counter at the top left
  unsigned addressShift;    // counter to cell address: 1 in word mode
  unsigned splitRow;        // first row (text: scan line) shown from address 0
  unsigned characters;      // character clocks per scan line
  bool operator==(const ScanLayout&) const = default;
};

struct Picture {
  int width = 0, height = 0;
  // The picture is meant to fill a 4:3 screen although its pixels are not square (350 and 400
  // scan-line modes, 320x200).
  bool showAt4x3 = false;
  // Per pixel: the value in video memory (text modes: the attribute's colour), row by row.
  std::vector<uint8_t> indices;
  // Per pixel: 0x00RRGGBB.
  std::vector<uint32_t> rgb;

  // The rows converted anew since the span was last taken: what a window host uploads. Every
  // other row is as it was when the span was last taken.
  RowSpan takeChangedRows() {
    const RowSpan rows = changedRows;
    changedRows = {};
    return rows;
  }
  RowSpan changedRows;

  // What the picture was last made of: the adapter's change map, the stamp it had then (0:
  // nothing yet) and the layout. Present converts only the rows changed since.
  uint64_t sourceId = 0, seenStamp = 0;
  ScanLayout layout{};
};

// Brings the picture up to date with the adapter: the rows whose video memory changed, or every
// row when a register the picture depends on changed. A picture kept from one call to the next
// costs little when little changed; a new one is converted whole.
void Present(const Vga& vga, Picture& picture);
// The same with the row kernels of a given level, for tests and benchmarks.
void Present(const Vga& vga, Picture& picture, KernelLevel level);

}  // namespace pc
