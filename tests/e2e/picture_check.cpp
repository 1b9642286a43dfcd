// Checks a palette-index dump (binary PGM) of a play script against the picture that the
// drawing rules give. The expected picture is built by replaying, in order, what the program
// is meant to draw: the frame, orbits with their trace lines, their erasure, the status lines,
// and texts with the BIOS font. The mouse cursor is left out through holes.
//
//   picture_check DUMP OPERATION...
//     clear                  every pixel black
//     frame                  border, axes, set outline and "F1 for HELP" for the dump's size
//     orbit X Y LIMIT        the orbit of pixel (X, Y): white pixels, XOR trace lines in 12
//     plain-orbit X Y LIMIT  the same without trace lines
//     erase X Y LIMIT        the same orbit and its trace lines replayed in black
//     status X Y LIMIT       the two status lines of that orbit, XOR in white
//     julia X Y LIMIT        the Julia preview window for the C of pixel (X, Y)
//     help TOP               the help window showing the page that starts at line TOP
//     depth BITS             later step-number colours keep their low BITS bits: 4 in the
//                            16-colour modes (at start), 8 in the 256-colour modes
//     colors on|off          later orbits coloured by step number (F6); off at start
//     initial on|off         later orbits draw and start from the pixel of C (Ctrl-T); on
//     track X1 Y1 X2 Y2      appends a vector to the track list
//     chain N X0 Y0 ... XN-1 YN-1  appends the N - 1 vectors of a chain of N vertices
//     mirror-x, mirror-y     appends the list mirrored on the axis row or column (1..49)
//     tracks-clear           empties the track list
//     walk LIMIT             every pixel of every vector, as the program walks them: the
//                            previous point's orbit again (removing its trace lines), then the
//                            new point's; the last point's orbit once more at the end
//     hole X0 Y0 X1 Y1       pixels not compared (inclusive)
//     pixel X Y I            this pixel has index I
//     shown PNG I R G B      in the screenshot PNG, every compared pixel whose expected index
//                            is I shows the colour (R, G, B)
//
// Exit code 0 when the picture matches, 1 naming the first differences, 2 for bad arguments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>

#include "data/outline_tables.h"
#include "shell/help_lines.h"
#include "support/extended.h"
#include "support/stepped_line.h"
#include "platform/vga/rom_fonts.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;

  uint8_t& at(int x, int y) { return index[size_t(y) * width + x]; }
  void Put(int x, int y, uint8_t value, bool exclusive) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    at(x, y) = exclusive ? uint8_t(at(x, y) ^ value) : value;
  }
};

bool ReadPgm(const char* path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> picture.width >> picture.height >> maxval;
  if (!in || magic != "P5" || maxval != 255) return false;
  in.get();
  picture.index.resize(size_t(picture.width) * picture.height);
  in.read(reinterpret_cast<char*>(picture.index.data()), std::streamsize(picture.index.size()));
  return bool(in);
}

// --- The plane view: 5.333333333 real units across; the EGA 640x350 mode has 1.33 times
// taller pixels and its top edge recomputed.
struct View {
  int16_t originX, originY, maxX, maxY;
  double dx, dy, left, top;
};

View ViewFor(int width, int height) {
  const double spanRe = 5.333333333;
  bool ega = height == 350;
  View view;
  view.dx = spanRe / width;
  view.dy = double(Extended(ega ? 1.33 : 1.0) * view.dx);
  view.originX = int16_t(width / 2);
  view.originY = int16_t(height / 2);
  view.maxX = int16_t(width - 1);
  view.maxY = int16_t(height - 1);
  view.left = -(spanRe / 2.0);
  view.top = ega ? double(Extended(view.originY) * view.dy) : 2.0;
  return view;
}

struct Value {
  double re, im;
};

// One step z * z + c in extended precision, the product and then the sum rounded to double.
Value Step(Value z, Value c) {
  Extended re = Extended(z.re) * z.re - Extended(z.im) * z.im;
  Extended im = Extended(z.im) * z.re + Extended(z.im) * z.re;
  Value square{double(re), double(im)};
  return Value{double(Extended(square.re) + c.re), double(Extended(square.im) + c.im)};
}

// The C of a pixel: the product and the edge added in extended precision, then rounded.
Value PlaneValue(const View& view, int px, int py) {
  return Value{double(Extended(px) * view.dx + view.left),
               double(Extended(view.top) - Extended(py) * view.dy)};
}

void ToScreen(const View& view, Value z, int16_t& x, int16_t& y) {
  x = int16_t(view.originX + int16_t((Extended(z.re) / view.dx).TruncateToInt64()));
  y = int16_t(view.originY - int16_t((Extended(z.im) / view.dy).TruncateToInt64()));
}

int16_t Clamp(int16_t v, int16_t max) { return v < 0 ? 0 : v > max ? max : v; }

// --- Drawing as the driver does it.
void Plot(Picture& p, const View& view, int16_t x, int16_t y, uint8_t color) {
  p.Put(Clamp(x, view.maxX), Clamp(y, view.maxY), color, false);
}

// The stepped line, negative coordinates drawn at 0 as the driver draws them.
void Line(Picture& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t color, bool xr) {
  StepLine(x1, y1, x2, y2, [&](int x, int y) { p.Put(x < 0 ? 0 : x, y < 0 ? 0 : y, color, xr); });
}

void LineClipped(Picture& p, const View& view, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                 uint8_t color, bool xr) {
  Line(p, Clamp(x1, view.maxX), Clamp(y1, view.maxY), Clamp(x2, view.maxX), Clamp(y2, view.maxY),
       color, xr);
}

// Text cells: glyph pixels in the ink, the others in the paper; in exclusive-or only the
// glyph pixels change.
constexpr int XOR_TEXT = -1;
void Text(Picture& p, int x, int y, const std::string& text, uint8_t ink, int paper) {
  bool tall = p.height != 350;
  int rows = tall ? 16 : 14;
  const uint8_t* font = tall ? pc::FONT_8X16.data() : pc::FONT_8X14.data();
  for (unsigned char ch : text) {
    for (int row = 0; row < rows; row++) {
      uint8_t bits = font[ch * rows + row];
      for (int col = 0; col < 8; col++) {
        bool on = bits & (0x80 >> col);
        if (paper == XOR_TEXT) {
          if (on) p.Put(x + col, y + row, ink, true);
        } else {
          p.Put(x + col, y + row, on ? ink : uint8_t(paper), false);
        }
      }
    }
    x += 8;
  }
}

int CharHeight(const Picture& p) { return p.height == 350 ? 14 : 16; }

void Frame(Picture& p) {
  View view = ViewFor(p.width, p.height);
  for (int x = 0; x < p.width; x++) p.Put(x, 0, 15, false), p.Put(x, view.maxY, 15, false);
  for (int y = 0; y < p.height; y++) p.Put(0, y, 15, false), p.Put(view.maxX, y, 15, false);
  for (int x = 0; x < p.width; x++) p.Put(x, view.originY, 15, false);
  for (int y = 0; y < p.height; y++) p.Put(view.originX, y, 15, false);
  const OutlinePoint* outline = nullptr;
  int count = 0;
  if (p.width == 640 && p.height == 350) outline = outline640x350, count = outline640x350Count;
  else if (p.width == 640) outline = outline640x480, count = outline640x480Count;
  else if (p.width == 800) outline = outline800, count = outline800Count;
  else if (p.width == 1024) outline = outline1024, count = outline1024Count;
  for (int i = 0; i < count; i++) p.Put(outline[i].x, outline[i].y, 11, false);
  Text(p, 8, view.maxY - CharHeight(p) - 2, "F1 for HELP", 15, 0);
}

enum class Pass { Draw, DrawPlain, Erase };

// The two settings that change how an orbit is drawn (F6 and Ctrl-T), and the step count of
// the last computation, which colours the pixel of C when colouring by step number.
struct OrbitSettings {
  bool colorByIteration = false;
  bool showInitial = true;
  long lastIteration = 0;
};
OrbitSettings settings;

// The drawing layer keeps the low bits of a colour that the mode has.
uint8_t stepColorMask = 0x0F;

struct Outcome {
  int status;
  long iteration;
  Value c;
};

// The orbit loop with its stop rules, drawing as it goes (or in black for the erase).
Outcome Orbit(Picture& p, int px, int py, long limit, Pass pass) {
  View view = ViewFor(p.width, p.height);
  Value c = PlaneValue(view, px, py);
  bool traces = pass != Pass::DrawPlain;
  bool erase = pass == Pass::Erase;
  auto colorOf = [&](long k) { return erase ? uint8_t(0) : uint8_t(k & stepColorMask); };
  int16_t lastX = 0, lastY = 0;
  if (settings.showInitial) {
    long k = settings.colorByIteration && settings.lastIteration != 0 ? settings.lastIteration : 15;
    ToScreen(view, c, lastX, lastY);
    Plot(p, view, lastX, lastY, colorOf(k));
  }
  Value initial{0, 0}, previous{0, 0}, z{0, 0};
  Outcome out{0, 0, c};
  for (; out.iteration < limit; out.iteration++) {
    z = Step(z, c);
    Extended norm = Extended(z.re) * z.re + Extended(z.im) * z.im;
    if (norm >= 4.0) { out.status = 1; break; }
    if (z.re == previous.re && z.im == previous.im) { out.status = 2; break; }
    if (z.re == initial.re && z.im == initial.im) { out.status = 3; break; }
    previous = z;
    if (out.iteration == 0) continue;
    int16_t nx, ny;
    ToScreen(view, z, nx, ny);
    uint8_t k = colorOf(settings.colorByIteration ? out.iteration : 15);
    if (traces) {
      if (lastX != 0) {
        if (erase) LineClipped(p, view, lastX, lastY, nx, ny, 0, false);
        else LineClipped(p, view, lastX, lastY, nx, ny, 12, true);
        Plot(p, view, lastX, lastY, k);
      }
      lastX = nx, lastY = ny;
    }
    Plot(p, view, nx, ny, k);
  }
  settings.lastIteration = out.iteration;
  return out;
}

void Status(Picture& p, const Outcome& out, long limit) {
  static const char* const texts[] = {"Point is in set", "Point is outside of set.",
                                      "Current equals previous.", "Current equals initial."};
  char line[80];
  std::snprintf(line, sizeof line, "% 5ld % 5ld % 15.15f % 15.15f", limit, out.iteration,
                out.c.re, out.c.im);
  Text(p, 10, 10, texts[out.status], 15, XOR_TEXT);
  Text(p, 10, CharHeight(p) + 10, line, 15, XOR_TEXT);
}

// --- The Julia preview: a window a quarter of the screen each way, its corner at 5% of the
// width and 70% of the height (extended products with the double constants, truncated); its
// width stands for 4 real units. Pixels are replayed in the program's order, the upper half
// computed and each count copied to the point-symmetric pixel.
long JuliaCount(Value z, Value c, long limit) {
  Value previous{0, 0}, start = z;
  for (long n = 0; n < limit; n++) {
    z = Step(z, c);
    Extended norm = Extended(z.re) * z.re + Extended(z.im) * z.im;
    if (norm >= 4.0) return n;
    if ((z.re == previous.re && z.im == previous.im) || (z.re == start.re && z.im == start.im))
      return 0;
    previous = z;
  }
  return 0;
}

void Julia(Picture& p, int px, int py, long limit) {
  View view = ViewFor(p.width, p.height);
  int left = (Extended(p.width) * 0.05).TruncateToInt32();
  int top = (Extended(p.height) * 0.7).TruncateToInt32();
  int width = p.width / 4, height = p.height / 4;
  int halfWidth = width / 2, halfHeight = height / 2;
  for (int y = top; y <= top + height; y++)
    for (int x = left; x <= left + width; x++) {
      bool edge = y == top || y == top + height || x == left || x == left + width;
      p.Put(x, y, edge ? 15 : 0, false);
    }
  Value c = PlaneValue(view, px, py);
  double step = double(Extended(4.0) / Extended(width));
  double ystep = double(Extended(p.height == 350 ? 1.33 : 1.0) * step);
  for (int row = 1; row <= halfHeight; row++)
    for (int col = 1; col < width; col++) {
      Value z{double(Extended(col - halfWidth) * step),
              double(Extended(halfHeight - row) * ystep)};
      uint8_t n = uint8_t(JuliaCount(z, c, limit) & stepColorMask);
      p.Put(left + col, top + row, n, false);
      p.Put(left + width - col, top + height - row, n, false);
    }
}

// --- The help window: a white page box of ten lines from the middle row down, as wide as the
// longest line and two cells more, centred; below it the grey bar naming the scroll keys.
void Fill(Picture& p, int x1, int y1, int x2, int y2, uint8_t color) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) p.Put(x, y, color, false);
}

void Help(Picture& p, int topLine) {
  const int charWidth = 8, charHeight = CharHeight(p), perPage = 10;
  int count = 0;
  size_t longest = 0;
  for (; helpLines[count]; count++) longest = std::max(longest, std::string(helpLines[count]).size());
  int top = p.height / 2, bottom = top + charHeight * perPage + 2;
  int boxWidth = int(longest + 2) * charWidth;
  int left = (p.width - boxWidth) / 2, right = left + boxWidth;
  int textX = left + charWidth + 1;
  Fill(p, left, top, right, bottom, 15);
  for (int i = 0; i < perPage && topLine + i < count; i++)
    Text(p, textX, top + 1 + i * charHeight, helpLines[topLine + i], 0, 15);
  Fill(p, left, bottom + 1, right, bottom + charHeight + 1, 7);
  Text(p, textX, bottom + 1, "Use <Home>, <End>, <PgUp>, <PgDn> and Arrow Keys To Display Help", 0, 7);
}

// --- Track vectors.
struct Track {
  int16_t x1, y1, x2, y2;
};
std::vector<Track> tracks;

void Mirror(bool onRealAxis, int width, int height) {
  View view = ViewFor(width, height);
  size_t n = tracks.size();
  if (n == 0 || n >= 50) return;
  for (size_t i = 0; i < n; i++) {
    Track t = tracks[i];
    if (onRealAxis) {
      t.y1 = int16_t(2 * view.originY - t.y1), t.y2 = int16_t(2 * view.originY - t.y2);
    } else {
      t.x1 = int16_t(2 * view.originX - t.x1), t.x2 = int16_t(2 * view.originX - t.x2);
    }
    tracks.push_back(t);
  }
}

// The pixels of a vector: the start, not the end, max(|dx|, |dy|) of them, ties along x.
template <typename Visit>
void WalkPixels(const Track& t, Visit visit) {
  if (t.x1 == t.x2 && t.y1 == t.y2) return visit(t.x1, t.y1);
  long dx = t.x2 - t.x1, dy = t.y2 - t.y1;
  long sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  long ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  long x = t.x1, y = t.y1;
  bool steep = ay > ax;
  long major = steep ? ay : ax, minor = steep ? ax : ay;
  long e = 2 * minor - major;
  for (long i = 0; i < major; i++) {
    visit(int(x < 0 ? 0 : x), int(y < 0 ? 0 : y));
    if (steep) y += sy; else x += sx;
    if (e > 0) {
      if (steep) x += sx; else y += sy;
      e += 2 * minor - 2 * major;
    } else {
      e += 2 * minor;
    }
  }
}

void Walk(Picture& p, long limit) {
  bool walked = false;
  int lastX = 0, lastY = 0;
  for (const Track& t : tracks) {
    WalkPixels(t, [&](int x, int y) {
      if (walked) Orbit(p, lastX, lastY, limit, Pass::Draw);
      lastX = x, lastY = y, walked = true;
      Orbit(p, lastX, lastY, limit, Pass::Draw);
    });
  }
  if (walked) Orbit(p, lastX, lastY, limit, Pass::Draw);
}

// The screenshot as 8-bit RGB triplets; false when it cannot be read.
bool ReadPng(const std::string& path, int width, int height, std::vector<uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  if (int(image.width) != width || int(image.height) != height) {
    png_image_free(&image);
    return false;
  }
  rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

struct ShownCheck {
  std::string path;
  uint8_t index, r, g, b;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "picture_check: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: picture_check DUMP OPERATION...");
  Picture found;
  if (!ReadPgm(argv[1], found)) return Fail(std::string("cannot read ") + argv[1]);
  Picture expected;
  expected.width = found.width;
  expected.height = found.height;
  expected.index.assign(found.index.size(), 0);
  std::vector<bool> skip(found.index.size(), false);
  std::vector<ShownCheck> shown;

  for (int i = 2; i < argc;) {
    std::string op = argv[i++];
    auto need = [&](int n) { return i + n <= argc; };
    auto number = [&](int k) { return std::atol(argv[i + k]); };
    if (op == "clear") {
      expected.index.assign(expected.index.size(), 0);
    } else if (op == "frame") {
      Frame(expected);
    } else if ((op == "orbit" || op == "plain-orbit" || op == "erase" || op == "status") && need(3)) {
      Pass pass = op == "erase" ? Pass::Erase : op == "plain-orbit" ? Pass::DrawPlain : Pass::Draw;
      if (op == "status") {
        Picture scratch = expected;
        OrbitSettings kept = settings;
        Status(expected, Orbit(scratch, int(number(0)), int(number(1)), number(2), Pass::Draw),
               number(2));
        settings = kept;
      } else {
        Orbit(expected, int(number(0)), int(number(1)), number(2), pass);
      }
      i += 3;
    } else if (op == "julia" && need(3)) {
      Julia(expected, int(number(0)), int(number(1)), number(2));
      i += 3;
    } else if (op == "help" && need(1)) {
      Help(expected, int(number(0)));
      i += 1;
    } else if (op == "depth" && need(1)) {
      stepColorMask = uint8_t((1u << number(0)) - 1);
      i += 1;
    } else if ((op == "colors" || op == "initial") && need(1)) {
      bool on = std::string(argv[i]) == "on";
      (op == "colors" ? settings.colorByIteration : settings.showInitial) = on;
      i += 1;
    } else if (op == "track" && need(4)) {
      tracks.push_back({int16_t(number(0)), int16_t(number(1)), int16_t(number(2)), int16_t(number(3))});
      i += 4;
    } else if (op == "chain" && need(1) && need(1 + 2 * int(number(0)))) {
      int n = int(number(0));
      for (int k = 0; k + 1 < n; k++)
        tracks.push_back({int16_t(number(1 + 2 * k)), int16_t(number(2 + 2 * k)),
                          int16_t(number(3 + 2 * k)), int16_t(number(4 + 2 * k))});
      i += 1 + 2 * n;
    } else if (op == "mirror-x" || op == "mirror-y") {
      Mirror(op == "mirror-x", expected.width, expected.height);
    } else if (op == "tracks-clear") {
      tracks.clear();
    } else if (op == "walk" && need(1)) {
      Walk(expected, number(0));
      i += 1;
    } else if (op == "hole" && need(4)) {
      for (long y = number(1); y <= number(3); y++)
        for (long x = number(0); x <= number(2); x++)
          if (x >= 0 && y >= 0 && x < found.width && y < found.height)
            skip[size_t(y) * found.width + x] = true;
      i += 4;
    } else if (op == "pixel" && need(3)) {
      expected.Put(int(number(0)), int(number(1)), uint8_t(number(2)), false);
      i += 3;
    } else if (op == "shown" && need(5)) {
      shown.push_back({argv[i], uint8_t(number(1)), uint8_t(number(2)), uint8_t(number(3)),
                       uint8_t(number(4))});
      i += 5;
    } else {
      return Fail("unknown or incomplete operation " + op);
    }
  }

  int differences = 0;
  for (int y = 0; y < found.height; y++)
    for (int x = 0; x < found.width; x++) {
      size_t k = size_t(y) * found.width + x;
      if (skip[k] || found.index[k] == expected.index[k]) continue;
      if (differences++ < 10)
        std::fprintf(stderr, "picture_check: %s: (%d, %d) has %d, wanted %d\n", argv[1], x, y,
                     found.index[k], expected.index[k]);
    }
  if (differences) {
    std::fprintf(stderr, "picture_check: %s: %d pixels differ\n", argv[1], differences);
    return 1;
  }

  for (const ShownCheck& check : shown) {
    std::vector<uint8_t> rgb;
    if (!ReadPng(check.path, found.width, found.height, rgb)) return Fail("cannot read " + check.path);
    int seen = 0, wrong = 0;
    for (size_t k = 0; k < found.index.size(); k++) {
      if (skip[k] || expected.index[k] != check.index) continue;
      seen++;
      const uint8_t* px = &rgb[3 * k];
      if (px[0] == check.r && px[1] == check.g && px[2] == check.b) continue;
      if (wrong++ < 5)
        std::fprintf(stderr, "picture_check: %s: (%zu, %zu) shows %d %d %d, wanted %d %d %d\n",
                     check.path.c_str(), k % found.width, k / found.width, px[0], px[1], px[2],
                     check.r, check.g, check.b);
    }
    if (seen == 0) return Fail("no pixel of index " + std::to_string(check.index) + " to look at");
    if (wrong) return 1;
  }
  return 0;
}
