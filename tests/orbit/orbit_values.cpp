// Prints, for a grid of screen points in the 640x480 and 640x350 views, the status and status
// line TrackOrbit leaves and a checksum of every pixel and line it drew (coordinates, colour
// and write mode, in order). Built twice, with and without SSE3, the two outputs must be the
// same byte for byte: the 80-bit arithmetic and its truncations do not depend on the flag.
#include <cstdint>
#include <cstdio>

#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "orbit/recording_set.h"
#include "orbit/display_switches.h"

namespace {

uint64_t Checksum() {
  uint64_t sum = 1469598103934665603ull;  // FNV-1a over the recorded fields
  auto mix = [&](int16_t value) {
    for (int shift : {0, 8}) sum = (sum ^ uint8_t(uint16_t(value) >> shift)) * 1099511628211ull;
  };
  for (const Recorded& r : recorded) {
    mix(int16_t(r.op));
    mix(r.x1), mix(r.y1), mix(r.x2), mix(r.y2), mix(r.color), mix(r.mode);
  }
  return sum;
}

}  // namespace

int main() {
  traceLines = 1;
  colorByIteration = 1;
  for (int16_t height : {480, 350}) {
    SetUpPlaneView(640, uint16_t(height), height == 350);
    for (int16_t y = 3; y < height; y += 23) {
      for (int16_t x = 5; x < 640; x += 29) {
        ResetRecording();
        currentPoint = {x, y};
        iterationLimit = 4096;
        TrackOrbit();
        FormatStatusLine();
        std::printf("%d %d %d %s %016llx\n", x, y, int(orbitStatus), statusLine,
                    static_cast<unsigned long long>(Checksum()));
      }
    }
  }
  return 0;
}
