// Reads gzip-compressed PSF console fonts (version 1 or 2, 8 pixels wide, with a Unicode table)
// and writes a C++ source holding one 256-glyph table per font, ordered by code page 437, as the
// character generator of a PC video BIOS holds them. A code the font has no glyph for stays blank.
//
// Usage: quorvane_font_tool OUTPUT.cpp NAME=FONT.psf.gz [NAME=FONT.psf.gz ...]
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Code page 437 in Unicode, the glyph order of the PC ROM fonts.
constexpr std::array<char16_t, 256> CP437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020,
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041,
    0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C,
    0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D,
    0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078,
    0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1,
    0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F,
    0x00B2, 0x25A0, 0x00A0,
};

std::vector<uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 65536> chunk;
  int n;
  while ((n = gzread(file, chunk.data(), chunk.size())) > 0) bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  gzclose(file);
  if (n < 0) throw std::runtime_error("cannot decompress " + path);
  return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

struct Font {
  unsigned height = 0;
  std::vector<uint8_t> glyphs;          // height bytes per glyph
  std::map<char32_t, unsigned> glyphOf;  // first glyph for each code point
};

// Decodes one UTF-8 sequence of a PSF2 Unicode table entry.
char32_t NextUtf8(const std::vector<uint8_t>& b, size_t& at) {
  uint8_t lead = b[at++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra ? lead & (0x3F >> extra) : lead;
  while (extra-- > 0 && at < b.size()) cp = cp << 6 | (b[at++] & 0x3F);
  return cp;
}

Font ParsePsf(const std::vector<uint8_t>& b, const std::string& path) {
  Font font;
  size_t count = 0, glyphBytes = 0, offset = 0;
  bool unicode = false, psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 1) ? 512 : 256;
    unicode = b[2] & 2;
    font.height = glyphBytes = b[3];
    offset = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    psf2 = true;
    offset = Le32(b, 8);
    unicode = Le32(b, 12) & 1;
    count = Le32(b, 16);
    glyphBytes = Le32(b, 20);
    font.height = Le32(b, 24);
    if (Le32(b, 28) != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
  } else {
    throw std::runtime_error(path + ": not a PSF font");
  }
  if (font.height == 0 || font.height > 32 || glyphBytes != font.height || !unicode)
    throw std::runtime_error(path + ": needs 8-pixel glyphs of at most 32 rows and a Unicode table");
  size_t tableAt = offset + count * glyphBytes;
  if (tableAt > b.size()) throw std::runtime_error(path + ": truncated");
  font.glyphs.assign(b.begin() + offset, b.begin() + tableAt);
  size_t at = tableAt;
  for (unsigned glyph = 0; glyph < count && at < b.size(); ++glyph) {
    bool inSequence = false;  // a combining sequence: does not name the glyph on its own
    if (psf2) {
      while (at < b.size() && b[at] != 0xFF) {
        if (b[at] == 0xFE) { inSequence = true; ++at; continue; }
        char32_t cp = NextUtf8(b, at);
        if (!inSequence) font.glyphOf.emplace(cp, glyph);
      }
      ++at;
    } else {
      while (at + 1 < b.size()) {
        char32_t cp = b[at] | b[at + 1] << 8;
        at += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) { inSequence = true; continue; }
        if (!inSequence) font.glyphOf.emplace(cp, glyph);
      }
    }
  }
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: quorvane_font_tool OUTPUT.cpp NAME=FONT.psf.gz ...\n", stderr);
    return 2;
  }
  try {
    std::string out = "// Generated at build time from the system's console fonts; do not edit.\n"
                      "#include \"platform/vga/rom_fonts.h\"\n\nnamespace pc {\n";
    for (int i = 2; i < argc; ++i) {
      std::string arg = argv[i];
      size_t eq = arg.find('=');
      if (eq == std::string::npos) throw std::runtime_error("expected NAME=FONT: " + arg);
      std::string name = arg.substr(0, eq), path = arg.substr(eq + 1);
      Font font = ParsePsf(ReadGzip(path), path);
      out += "\nconst std::array<uint8_t, 256 * " + std::to_string(font.height) + "> " + name + " = {\n";
      for (unsigned code = 0; code < 256; ++code) {
        auto found = font.glyphOf.find(CP437[code]);
        out += "   ";
        for (unsigned row = 0; row < font.height; ++row) {
          unsigned value = found == font.glyphOf.end() || code == 0
                               ? 0
                               : font.glyphs[found->second * font.height + row];
          char hex[8];
          std::snprintf(hex, sizeof hex, " 0x%02X,", value);
          out += hex;
        }
        out += "\n";
      }
      out += "};\n";
    }
    out += "\n}  // namespace pc\n";
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane_font_tool: %s\n", e.what());
    return 1;
  }
  return 0;
}
