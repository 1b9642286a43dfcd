#include "platform/monitor/presenter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "platform/vga/rom_fonts.h"
#include "platform/vga/vga.h"

namespace pc {

void RowSpan::add(const RowSpan& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  first = std::min(first, other.first);
  end = std::max(end, other.end);
}

namespace {

// A 6-bit DAC component on the 8-bit scale.
constexpr unsigned Scale6(unsigned v) { return (v << 2) | (v >> 4); }

constexpr uint32_t Rgb(const DacColor& c) { return Scale6(c.red) << 16 | Scale6(c.green) << 8 | Scale6(c.blue); }

// On the EGA the attribute value drives the monitor's rgbRGB lines; on the VGA it picks a
// colour register.
uint32_t ColorRgb(const Vga& vga, uint8_t color) {
  if (!vga.isVga()) return Rgb(EgaColor(color & 0x3F));
  return Rgb(vga.dac()[color & vga.dac().pixelMask()]);
}

ScanLayout ReadScan(const Vga& vga) {
  const Crtc& crtc = vga.crtc();
  const AttributeController& attribute = vga.attributeController();
  ScanLayout s{};
  s.text = !attribute.graphicsMode();
  s.packed = !s.text && attribute.eightBitColor();
  s.characters = crtc.charactersPerRow();
  s.scansPerRow = std::max(1u, crtc.scanLinesPerRow());
  const unsigned scans = crtc.displayedScanLines();
  const unsigned lineCompare = crtc.lineCompare();
  s.pitch = crtc.rowPitch();
  s.start = crtc.startAddress();
  s.addressShift = (!crtc.byteMode() && !crtc.doubleWordMode()) ? 1 : 0;
  if (s.text) {
    s.width = int(s.characters * (vga.sequencer().eightDotCharacters() ? 8 : 9));
    s.height = int(scans);
    s.splitRow = lineCompare + 1;
  } else {
    unsigned dots = s.characters * 8 / (vga.sequencer().halfDotClock() ? 2 : 1);
    s.width = int(s.packed ? dots / 2 : dots & ~7u);
    s.height = int(std::max(1u, scans / s.scansPerRow));
    s.splitRow = lineCompare / s.scansPerRow + 1;
  }
  // A chip mode may keep its width, pitch, start or height in extension registers.
  if (const Chip* chip = vga.chip())
    if (const std::optional<DisplayGeometry> geometry = chip->geometry(vga)) {
      s.width = geometry->width;
      if (geometry->height > 0) s.height = geometry->height;
      s.pitch = geometry->pitch;
      s.start = geometry->start;
    }
  s.width = std::max(s.width, 8);
  return s;
}

// The counter value at the start of a row, honouring the split screen.
unsigned RowCounter(const ScanLayout& s, unsigned row) {
  return row < s.splitRow ? s.start + row * s.pitch : (row - s.splitRow) * s.pitch;
}

// Which rows to convert: all of them, or those whose cells changed after the stamp seen.
struct RowFilter {
  const ChangeMap& changes;
  uint64_t seen;
  bool all;
};

// The cells a row shows: count cells from first, an address the map reduces to the memory's
// size.
struct RowCells {
  uint32_t first, count;
};

// Calls convert(y) for each row to convert and returns the rows converted: every row when the
// filter says so, with no check. Otherwise the rows are checked in runs of up to 16 on one
// side of the split, where each row's cells start no earlier than the row above's: the run's
// cells from its first row's to its last row's end cover them all, so an unchanged run costs
// one sweep over its chunks and no check per row.
template <class CellsOf, class Convert>
RowSpan ConvertRows(const ScanLayout& s, const RowFilter& filter, CellsOf cellsOf, Convert convert) {
  constexpr unsigned RUN = 16;
  const unsigned height = unsigned(s.height);
  if (filter.all) {
    for (unsigned row = 0; row < height; ++row) convert(row);
    return {0, int(height)};
  }
  auto changed = [&](uint32_t first, uint32_t count) {
    return filter.changes.cellsChangedAfter(filter.seen, first, count);
  };
  RowSpan converted;
  for (unsigned y = 0; y < height;) {
    unsigned end = std::min(height, y + RUN);
    if (y < s.splitRow) end = std::min(end, s.splitRow);
    const RowCells head = cellsOf(y), tail = cellsOf(end - 1);
    if (tail.first < head.first || changed(head.first, tail.first + tail.count - head.first)) {
      for (unsigned row = y; row < end; ++row) {
        const RowCells cells = cellsOf(row);
        if (!changed(cells.first, cells.count)) continue;
        convert(row);
        converted.add({int(row), int(row) + 1});
      }
    }
    y = end;
  }
  return converted;
}

// The 16 colours the attribute stage and the DAC give the 4-bit pixel values.
std::array<uint32_t, 16> SixteenColors(const Vga& vga) {
  std::array<uint32_t, 16> colors;
  for (unsigned i = 0; i < 16; ++i) colors[i] = ColorRgb(vga, vga.attributeController().colorFor(uint8_t(i)));
  return colors;
}

RowSpan PresentPlanar(const Vga& vga, const ScanLayout& s, const RowFilter& filter, const RowKernels& kernels,
                      Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  const AttributeController& attribute = vga.attributeController();
  const std::array<uint32_t, 16> colors = SixteenColors(vga);
  const unsigned pan = attribute[AttributeController::PIXEL_PANNING] & 7;
  const unsigned width = unsigned(s.width), bytes = width / 8;
  const uint32_t cellCount = memory.cellCount();
  const uint8_t* const cellBytes = memory.bytes().data();
  // A panned row starts inside its first cell and takes one cell more.
  auto shifted = [&](unsigned y) { return pan && (y < s.splitRow || attribute.panLowerPartToo()); };
  auto cellsOf = [&](unsigned y) {
    const unsigned cells = bytes + (shifted(y) ? 1 : 0);
    return RowCells{RowCounter(s, y) << s.addressShift, ((cells - 1) << s.addressShift) + 1};
  };
  // A row's cells in one run, for rows that wrap at the memory's end or skip cells (word
  // mode); and a panned row's pixels from the start of its first cell.
  std::vector<uint8_t> gathered, panned;
  auto convert = [&](unsigned y) {
    const unsigned counter = RowCounter(s, y), cells = bytes + (shifted(y) ? 1 : 0);
    const uint32_t first = (counter << s.addressShift) & (cellCount - 1);
    const uint8_t* source = cellBytes + 4 * first;
    if (s.addressShift != 0 || first + cells > cellCount) {
      gathered.resize(4 * size_t(cells));
      for (unsigned b = 0; b < cells; ++b) {
        const uint32_t cell = memory.cell((counter + b) << s.addressShift);
        std::memcpy(&gathered[4 * b], &cell, 4);
      }
      source = gathered.data();
    }
    uint8_t* indices = &picture.indices[size_t(y) * width];
    if (shifted(y)) {
      panned.resize(8 * size_t(cells));
      kernels.decodePlanar(source, cells, panned.data());
      std::memcpy(indices, panned.data() + pan, width);
    } else {
      kernels.decodePlanar(source, cells, indices);
    }
    kernels.color16(indices, width, colors.data(), &picture.rgb[size_t(y) * width]);
  };
  return ConvertRows(s, filter, cellsOf, convert);
}

RowSpan PresentPacked(const Vga& vga, const ScanLayout& s, const RowFilter& filter, const RowKernels& kernels,
                      Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  const AttributeController& attribute = vga.attributeController();
  // A pixel takes two panning steps here: the register's 0, 2, 4, 6 move the picture 0-3 pixels.
  const unsigned pan = (attribute[AttributeController::PIXEL_PANNING] & 7) >> 1;
  const std::span<const uint8_t> bytes = memory.bytes();
  const uint32_t byteMask = memory.sizeBytes() - 1;  // the size is a power of two
  const unsigned width = unsigned(s.width);
  // Not yet reduced to the memory's size, so that rows further down start further on.
  auto firstByte = [&](unsigned y) {
    const bool shifted = pan && (y < s.splitRow || attribute.panLowerPartToo());
    return (RowCounter(s, y) << s.addressShift) * 4 + (shifted ? pan : 0);
  };
  auto cellsOf = [&](unsigned y) {
    const uint32_t first = firstByte(y);
    return RowCells{first >> 2, ((first + width - 1) >> 2) - (first >> 2) + 1};
  };
  // The colour lookup, made when the first row is converted; a row that wraps at the memory's
  // end, in one run.
  Colors256 colors;
  bool colorsMade = false;
  std::vector<uint8_t> wrapped;
  auto convert = [&](unsigned y) {
    if (!colorsMade) {
      for (unsigned i = 0; i < 256; ++i) colors.set(i, ColorRgb(vga, uint8_t(i)));
      colorsMade = true;
    }
    const uint32_t first = firstByte(y) & byteMask;
    const uint8_t* source = &bytes[first];
    if (first + width > bytes.size()) {
      wrapped.resize(width);
      for (unsigned x = 0; x < width; ++x) wrapped[x] = memory.byte(first + x);
      source = wrapped.data();
    }
    kernels.copyColor256(source, width, colors, &picture.indices[size_t(y) * width],
                         &picture.rgb[size_t(y) * width]);
  };
  return ConvertRows(s, filter, cellsOf, convert);
}

RowSpan PresentText(const Vga& vga, const ScanLayout& s, const RowFilter& filter, const RowKernels& kernels,
                    Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  const AttributeController& attribute = vga.attributeController();
  const std::array<uint32_t, 16> colors = SixteenColors(vga);
  const unsigned cellHeight = s.scansPerRow;
  const uint8_t* font = cellHeight <= 8 ? FONT_8X8.data() : cellHeight <= 14 ? FONT_8X14.data() : FONT_8X16.data();
  const unsigned fontHeight = cellHeight <= 8 ? 8 : cellHeight <= 14 ? 14 : 16;
  const unsigned dots = vga.sequencer().eightDotCharacters() ? 8 : 9;
  const unsigned width = unsigned(s.width), columns = width / dots;
  // The split screen restarts the character rows at address 0.
  auto local = [&](unsigned y) { return y >= s.splitRow ? y - s.splitRow : y; };
  auto counterOf = [&](unsigned y) { return (y >= s.splitRow ? 0 : s.start) + local(y) / cellHeight * s.pitch; };
  auto cellsOf = [&](unsigned y) {
    return RowCells{counterOf(y) << s.addressShift, columns ? ((columns - 1) << s.addressShift) + 1 : 0};
  };
  auto convert = [&](unsigned y) {
    const unsigned counter = counterOf(y), line = local(y) % cellHeight;
    uint8_t* indices = &picture.indices[size_t(y) * width];
    for (unsigned column = 0; column < columns; ++column) {
      const uint32_t cell = memory.cell((counter + column) << s.addressShift);
      const uint8_t code = uint8_t(cell), attr = uint8_t(cell >> 8);
      const uint8_t fg = attr & 0x0F, bg = attribute.blink() ? (attr >> 4 & 7) : attr >> 4;
      unsigned glyph = line < fontHeight ? font[code * fontHeight + line] : 0;
      // In nine-dot cells the line-drawing characters extend into the ninth column.
      glyph <<= 1;
      if (dots == 9 && attribute.lineGraphics() && code >= 0xC0 && code <= 0xDF) glyph |= glyph >> 1 & 1;
      uint8_t* out = indices + column * dots;
      for (unsigned d = 0; d < dots; ++d) out[d] = (glyph >> (8 - d) & 1) ? fg : bg;
    }
    std::fill(indices + columns * dots, indices + width, uint8_t{0});
    kernels.color16(indices, width, colors.data(), &picture.rgb[size_t(y) * width]);
  };
  return ConvertRows(s, filter, cellsOf, convert);
}

}  // namespace

void Present(const Vga& vga, Picture& picture) { Present(vga, picture, BestKernelLevel()); }

void Present(const Vga& vga, Picture& picture, KernelLevel level) {
  const RowKernels& kernels = KernelsFor(level);
  const ScanLayout s = ReadScan(vga);
  const ChangeMap& changes = vga.videoMemory().changes();
  const size_t pixels = size_t(s.width) * size_t(s.height);
  // A new picture, one of another adapter, a new layout (a chip's geometry too) or a changed
  // register: every row.
  const bool all = picture.sourceId != changes.id() || !(picture.layout == s) || picture.indices.size() != pixels ||
                   picture.rgb.size() != pixels || changes.allChangedAfter(picture.seenStamp);
  const RowFilter filter{changes, picture.seenStamp, all};
  picture.sourceId = changes.id();
  picture.layout = s;
  picture.seenStamp = changes.observe();
  picture.width = s.width;
  picture.height = s.height;
  picture.showAt4x3 = s.width * 3 != s.height * 4;
  picture.indices.resize(pixels);
  picture.rgb.resize(pixels);
  const RowSpan converted = s.text     ? PresentText(vga, s, filter, kernels, picture)
                            : s.packed ? PresentPacked(vga, s, filter, kernels, picture)
                                       : PresentPlanar(vga, s, filter, kernels, picture);
  // A blanked screen: the sequencer's screen-off bit shows black, a cleared palette address
  // source the border colour. Rows left alone were blanked alike, as only a register write
  // changes the blanking, and that converts every row.
  const AttributeController& attribute = vga.attributeController();
  const bool off = vga.sequencer().screenOff();
  if (!converted.empty() && (off || !attribute.paletteVisible())) {
    const uint32_t fill = off ? 0u : ColorRgb(vga, attribute[AttributeController::OVERSCAN]);
    std::fill(picture.rgb.begin() + ptrdiff_t(converted.first) * s.width,
              picture.rgb.begin() + ptrdiff_t(converted.end) * s.width, fill);
  }
  picture.changedRows.add(converted);
}

}  // namespace pc
