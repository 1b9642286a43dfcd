#include "platform/host/presenter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/vga/rom_fonts.h"
#include "platform/vga/vga.h"

namespace pc {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are decoded eight to a word");

// SPREAD[b] holds the eight bits of a plane byte as eight bytes, the leftmost pixel (bit 7)
// first in memory, so four lookups shifted by the plane number give eight 4-bit pixels at once.
constexpr std::array<uint64_t, 256> SPREAD = [] {
  std::array<uint64_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b)
    for (unsigned k = 0; k < 8; ++k)
      if (b & 0x80u >> k) table[b] |= uint64_t{1} << (8 * k);
  return table;
}();

// A 6-bit DAC component on the 8-bit scale.
constexpr unsigned Scale6(unsigned v) { return (v << 2) | (v >> 4); }

constexpr uint32_t Rgb(const DacColor& c) { return Scale6(c.red) << 16 | Scale6(c.green) << 8 | Scale6(c.blue); }

// On the EGA the attribute value drives the monitor's rgbRGB lines; on the VGA it picks a
// colour register.
uint32_t ColorRgb(const Vga& vga, uint8_t color) {
  if (!vga.isVga()) return Rgb(EgaColor(color & 0x3F));
  return Rgb(vga.dac()[color & vga.dac().pixelMask()]);
}

// What the CRT controller and sequencer say about the frame.
struct Scan {
  bool text, packed;
  int width, height;        // pixels
  unsigned scansPerRow;     // scan lines per pixel row (graphics) or character row (text)
  unsigned pitch;           // address-counter steps per row (graphics) or character row (text)
  unsigned start;           // address counter at the top left
  unsigned addressShift;    // counter to cell address: 1 in word mode
  unsigned splitRow;        // first row (text: scan line) shown from address 0
  unsigned characters;      // character clocks per scan line
};

Scan ReadScan(const Vga& vga) {
  const Crtc& crtc = vga.crtc();
  const AttributeController& attribute = vga.attributeController();
  Scan s{};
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
unsigned RowCounter(const Scan& s, unsigned row) {
  return row < s.splitRow ? s.start + row * s.pitch : (row - s.splitRow) * s.pitch;
}

void PresentPlanar(const Vga& vga, const Scan& s, Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  const AttributeController& attribute = vga.attributeController();
  std::array<uint32_t, 16> lut;
  for (unsigned i = 0; i < 16; ++i) lut[i] = ColorRgb(vga, attribute.colorFor(uint8_t(i)));
  // Two neighbouring pixels (the left one in the low nibble) to their two RGB values at once.
  std::array<uint64_t, 256> pairs;
  for (unsigned i = 0; i < 256; ++i) pairs[i] = lut[i & 0x0F] | uint64_t{lut[i >> 4]} << 32;
  const unsigned pan = attribute[AttributeController::PIXEL_PANNING] & 7;
  const unsigned bytes = unsigned(s.width) / 8;
  std::vector<uint8_t> panned(pan ? (bytes + 1) * 8 : 0);
  auto decode = [&](unsigned counter, unsigned b) {
    const uint32_t cell = memory.cell((counter + b) << s.addressShift);
    return SPREAD[cell & 0xFF] | SPREAD[cell >> 8 & 0xFF] << 1 | SPREAD[cell >> 16 & 0xFF] << 2 |
           SPREAD[cell >> 24] << 3;
  };
  for (int y = 0; y < s.height; ++y) {
    const unsigned counter = RowCounter(s, unsigned(y));
    uint8_t* indices = &picture.indices[size_t(y) * s.width];
    uint32_t* rgb = &picture.rgb[size_t(y) * s.width];
    if (pan && (unsigned(y) < s.splitRow || attribute.panLowerPartToo())) {
      for (unsigned b = 0; b <= bytes; ++b) {
        const uint64_t pixels = decode(counter, b);
        std::memcpy(&panned[8 * b], &pixels, 8);
      }
      std::memcpy(indices, panned.data() + pan, size_t(s.width));
      for (int x = 0; x < s.width; ++x) rgb[x] = lut[indices[x]];
      continue;
    }
    for (unsigned b = 0; b < bytes; ++b) {
      const uint64_t pixels = decode(counter, b);
      std::memcpy(indices + 8 * b, &pixels, 8);
      const uint64_t pairIndices = pixels | pixels >> 4;  // bytes 0, 2, 4, 6: pixel pairs
      for (unsigned k = 0; k < 4; ++k) std::memcpy(rgb + 8 * b + 2 * k, &pairs[pairIndices >> 16 * k & 0xFF], 8);
    }
  }
}

void PresentPacked(const Vga& vga, const Scan& s, Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  std::array<uint32_t, 256> lut;
  for (unsigned i = 0; i < 256; ++i) lut[i] = ColorRgb(vga, uint8_t(i));
  const std::span<const uint8_t> bytes = memory.bytes();
  for (int y = 0; y < s.height; ++y) {
    const uint32_t first = (RowCounter(s, unsigned(y)) << s.addressShift) * 4 % memory.sizeBytes();
    uint8_t* indices = &picture.indices[size_t(y) * s.width];
    if (first + unsigned(s.width) <= bytes.size()) {
      std::memcpy(indices, &bytes[first], size_t(s.width));
    } else {
      for (int x = 0; x < s.width; ++x) indices[x] = memory.byte(first + unsigned(x));
    }
    uint32_t* rgb = &picture.rgb[size_t(y) * s.width];
    for (int x = 0; x < s.width; ++x) rgb[x] = lut[indices[x]];
  }
}

void PresentText(const Vga& vga, const Scan& s, Picture& picture) {
  const VideoMemory& memory = vga.videoMemory();
  const AttributeController& attribute = vga.attributeController();
  std::array<uint32_t, 16> lut;
  for (unsigned i = 0; i < 16; ++i) lut[i] = ColorRgb(vga, attribute.colorFor(uint8_t(i)));
  const unsigned cellHeight = s.scansPerRow;
  const uint8_t* font = cellHeight <= 8 ? FONT_8X8.data() : cellHeight <= 14 ? FONT_8X14.data() : FONT_8X16.data();
  const unsigned fontHeight = cellHeight <= 8 ? 8 : cellHeight <= 14 ? 14 : 16;
  const unsigned dots = vga.sequencer().eightDotCharacters() ? 8 : 9;
  const unsigned columns = unsigned(s.width) / dots;
  for (int y = 0; y < s.height; ++y) {
    // The split screen restarts the character rows at address 0.
    const unsigned scan = unsigned(y);
    const bool lower = scan >= s.splitRow;
    const unsigned local = lower ? scan - s.splitRow : scan;
    const unsigned row = local / cellHeight, line = local % cellHeight;
    const unsigned counter = (lower ? 0 : s.start) + row * s.pitch;
    uint8_t* indices = &picture.indices[size_t(y) * s.width];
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
    std::fill(indices + columns * dots, indices + s.width, uint8_t{0});
    uint32_t* rgb = &picture.rgb[size_t(y) * s.width];
    for (int x = 0; x < s.width; ++x) rgb[x] = lut[indices[x]];
  }
}

}  // namespace

void Present(const Vga& vga, Picture& picture) {
  const Scan s = ReadScan(vga);
  picture.width = s.width;
  picture.height = s.height;
  picture.showAt4x3 = s.width * 3 != s.height * 4;
  const size_t pixels = size_t(s.width) * size_t(s.height);
  picture.indices.resize(pixels);
  picture.rgb.resize(pixels);
  if (s.text)
    PresentText(vga, s, picture);
  else if (s.packed)
    PresentPacked(vga, s, picture);
  else
    PresentPlanar(vga, s, picture);
  // A blanked screen: the sequencer's screen-off bit shows black, a cleared palette address
  // source the border colour.
  const AttributeController& attribute = vga.attributeController();
  if (vga.sequencer().screenOff()) {
    std::fill(picture.rgb.begin(), picture.rgb.end(), 0u);
  } else if (!attribute.paletteVisible()) {
    std::fill(picture.rgb.begin(), picture.rgb.end(), ColorRgb(vga, attribute[AttributeController::OVERSCAN]));
  }
}

}  // namespace pc
