// The layout of the Julia header file: 128 bytes that hand the Julia set of a point to a
// renderer. The program writes it; the renderer reads it.
#pragma once

#include <cstdint>

// Little-endian, doubles in IEEE 754 binary64, no padding. Apart from the aspect and C every
// field the program writes is a constant.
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

// The signature's eight characters (the array's terminating zero is not written).
constexpr char JULIA_HEADER_SIGNATURE[] = "QUORVKIT";
