// The command line of quorvane-julia.
#pragma once

#include <cstdint>
#include <string>

struct RenderOptions {
  std::string input;
  std::string output;      // "" for the input's name with ".png"; "-" for standard output
  int32_t width = 0;       // 0: not given
  int32_t height = 0;
  int32_t limit = 0;       // 0: the header's
  int colorCount = 256;
  bool exact = false;
  int threads = 0;         // 0: every core
  bool quiet = false;
  bool help = false;
};

// The largest picture side, and the most threads, the command line accepts.
constexpr int32_t MAX_SIDE = 65535;
constexpr int MAX_THREADS = 1024;

// Reads argv into options; false with `error` naming the argument that is wrong.
bool ParseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error);

// The usage text, for --help and after a bad argument.
const char* RenderUsage();

// The output name for an input without -o: its name with the extension after the last dot of
// the file name replaced by ".png" (or ".png" appended).
std::string DefaultOutputName(const std::string& input);
