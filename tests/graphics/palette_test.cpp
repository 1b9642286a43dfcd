// The program's palette table, and loading it into the adapter's colour registers.
#include <gtest/gtest.h>

#include "graphics/mode_fixture.h"
#include "data/program_palette.h"
#include "driver/palette.h"

namespace modes_test {
namespace {

Rgb Entry(int i) {
  const PaletteColor& c = programPalette.colors[i];
  return Rgb{c.red, c.green, c.blue};
}

TEST(ProgramPalette, HeaderLoadsEveryRegisterFromItsOwnEntry) {
  EXPECT_EQ(programPalette.first, 0);
  EXPECT_EQ(programPalette.last, 255);
  EXPECT_EQ(programPalette.rotate, 0);
  EXPECT_EQ(programPalette.flags, 0);
  EXPECT_NE(programPalette.colors[0].flags, 0);
  EXPECT_NE(programPalette.colors[255].flags, 0);
  for (int i = 1; i < 255; ++i) EXPECT_EQ(programPalette.colors[i].flags, 0) << i;
}

TEST(ProgramPalette, NamedEntries) {
  struct Case {
    int index;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},      {1, {0, 0, 42}},     {6, {42, 20, 0}},     {7, {42, 42, 42}},
      {8, {20, 20, 20}},   {12, {63, 20, 20}},  {15, {63, 63, 63}},   {16, {0, 0, 0}},
      {23, {23, 23, 23}},  {31, {63, 63, 63}},  {32, {0, 0, 63}},     {36, {63, 0, 63}},
      {40, {63, 0, 0}},    {44, {63, 63, 0}},   {48, {0, 63, 0}},     {52, {0, 63, 63}},
      {55, {0, 15, 63}},   {56, {30, 30, 63}},  {247, {10, 11, 15}},  {248, {56, 32, 58}},
      {253, {25, 43, 54}}, {254, {63, 63, 63}}, {255, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(c.index), c.rgb) << "entry " << c.index;
}

// Each hue run steps one component at a time around the circle, and its last colour leads
// back to its first (green falls to L1, then blue-only at L0/L0/L4 starts the next lap).
TEST(ProgramPalette, HueRunsChangeOneComponentPerStep) {
  for (int run = 0; run < 9; ++run) {
    int first = 32 + 24 * run;
    for (int i = first; i < first + 24; ++i) {
      Rgb a = Entry(i), b = Entry(i + 1 < first + 24 ? i + 1 : first);
      int changed = (a.red != b.red) + (a.green != b.green) + (a.blue != b.blue);
      EXPECT_EQ(changed, 1) << "entries " << i << " and its successor";
    }
  }
  // Runs 3 and 6 are the darker copies of run 0 (levels up to 27 and 15).
  EXPECT_EQ(Entry(32 + 72 + 4), (Rgb{27, 0, 27}));
  EXPECT_EQ(Entry(32 + 144 + 8), (Rgb{15, 0, 0}));
}

// Every run's five levels, read off where they show plainly: red rising from L0 to L4 at the
// start of the run, then the corners of the hue circle and the last colour (green at L1).
TEST(ProgramPalette, HueRunLevels) {
  const uint8_t levels[9][5] = {
      {0, 15, 30, 47, 63}, {30, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 6, 13, 20, 27},  {13, 16, 20, 23, 27}, {19, 21, 23, 25, 27},
      {0, 3, 7, 11, 15},   {7, 9, 11, 13, 15},   {10, 11, 12, 14, 15},
  };
  for (int run = 0; run < 9; ++run) {
    const uint8_t* l = levels[run];
    int first = 32 + 24 * run;
    for (int i = 0; i <= 4; ++i)
      EXPECT_EQ(Entry(first + i), (Rgb{l[i], l[0], l[4]})) << "run " << run << ", colour " << i;
    struct Corner {
      int offset;
      Rgb rgb;
    };
    const Corner corners[] = {
        {8, {l[4], l[0], l[0]}},  {12, {l[4], l[4], l[0]}}, {16, {l[0], l[4], l[0]}},
        {20, {l[0], l[4], l[4]}}, {23, {l[0], l[1], l[4]}},
    };
    for (const Corner& c : corners)
      EXPECT_EQ(Entry(first + c.offset), c.rgb) << "run " << run << ", colour " << c.offset;
  }
}

TEST_F(AdapterTest, LoadPaletteFillsAllColourRegisters) {
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
  LoadPalette(&programPalette);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ReadDac(uint8_t(i)), Entry(i)) << "register " << i;
}

TEST(PaletteColor, SetRgbKeepsTheLowBytes) {
  PaletteColor c;
  c.flags = 7;
  c.SetRgb(0x1FF, 0x140, 0x03);
  EXPECT_EQ(c.red, 0xFF);
  EXPECT_EQ(c.green, 0x40);
  EXPECT_EQ(c.blue, 0x03);
  EXPECT_EQ(c.flags, 7);
  static_assert(sizeof(PaletteColor) == 4);
  static_assert(offsetof(PaletteBlock, colors) == 8);
}

}  // namespace
}  // namespace modes_test
