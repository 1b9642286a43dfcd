// Reading a Julia header file for rendering: exactly 128 bytes ending in the signature, with
// values a picture can be made of.
#pragma once

#include <cstdint>
#include <string>

#include "orbit/julia_header_record.h"

// What the renderer takes from the header.
struct JuliaParameters {
  double aspect;                      // imaginary units per pixel over real units
  double cRe, cIm;                    // C
  double reMin, reMax, imMin, imMax;  // the window of starting values
  int32_t limit;                      // the iteration limit at offset 58
};

// Reads and checks the header at `path`. On failure returns false with `error` saying what is
// wrong ("is 57 bytes long, ..."), to follow the file's name in a message.
bool ReadJuliaHeaderFile(const std::string& path, JuliaParameters& parameters, std::string& error);

// The parameters of a header as the program writes it; false with `error` for values no
// picture can be made of.
bool JuliaParametersOf(const JuliaHeader& header, JuliaParameters& parameters, std::string& error);
