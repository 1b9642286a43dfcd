// The Julia header file: a fixed 128-byte record that hands the Julia set of the current
// point to a renderer outside the program. The program writes it and never reads it back.
#pragma once

#include <cstdint>

// Little-endian, doubles in IEEE 754 binary64, no padding. Apart from the aspect and C every
// field is a constant whose meaning is the renderer's business.
#pragma pack(push, 1)
struct JuliaHeader {
  double aspect;         // 0: the view's pixel aspect when saved
  double re;             // 8: C for the current point
  double im;             // 16
  double window[4];      // 24: -2.0, 2.0, -1.5, 1.5
  int16_t settings[6];   // 56: 1001, 1000, 0, 2, 0, 1000
  uint8_t reserved[52];  // 68: zero
  char signature[8];     // 120: "QUORVKIT", no terminating zero
};
#pragma pack(pop)

static_assert(sizeof(JuliaHeader) == 128);

// The one record, its constants set at load; each save overwrites the first three fields.
extern JuliaHeader juliaHeader;

// F10: prompts for a name and saves the header for JuliaPoint() as the name with ".img"
// appended. An empty name, or a file that cannot be written, does nothing; a failed save keeps
// the file it would have replaced.
void SaveJuliaHeader();
