// The vector list reader on any bytes: it must never read or write outside its buffers, and
// what it gathers stays within the list and the two values of each setting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "orbit/track_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  static TrackFileContents contents;
  contents.gridShown = 1;
  contents.colorByIteration = 0;
  contents.showInitial = 1;
  contents.gridLineSeen = 0;
  ReadTrackLines(file, contents);
  std::fclose(file);
  auto flag = [](int16_t value) { return value == 0 || value == 1; };
  if (contents.count < 0 || contents.count > TRACK_CAPACITY || !flag(contents.gridShown) ||
      !flag(contents.colorByIteration) || !flag(contents.showInitial))
    std::abort();
  return 0;
}
