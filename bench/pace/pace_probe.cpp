// pace_probe OPERATIONS [bios]: sets mode 12h, prints "start", runs OPERATIONS machine
// operations the way a planar line draws its pixels (an index/data word output, a video read
// and a write: four operations), or with "bios" as clock reads that leave the picture as it
// is, prints "end" and returns to text mode.
#include <cstdio>
#include <cstdlib>

#include "platform/host/window/sdl_host.h"
#include "platform/machine.h"

namespace {

long long operations = 0;
bool biosOnly = false;

void Say(const char* text) { consoleWrite(text, __builtin_strlen(text)); }

int DrawLikeALine(int, char**) {
  Registers r{};
  r.ax = 0x0012;
  callInterrupt(0x10, r);
  Say("start\n");
  for (long long done = 0; biosOnly && done < operations; ++done) {
    Registers clock{};
    callInterrupt(0x1A, clock);
  }
  for (long long done = 0; !biosOnly && done < operations; done += 4) {
    uint16_t offset = uint16_t(done / 4 % 38400);
    outw(0x3CE, uint16_t(0x0008 | (0x80 >> (done / 4 % 8)) << 8));
    uint8_t latch = videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset);
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, uint8_t(latch ^ 0xFF));
  }
  Say("end\n");
  r = {};
  r.ax = 0x0003;
  callInterrupt(0x10, r);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: pace_probe OPERATIONS [bios]\n", stderr);
    return 2;
  }
  operations = std::atoll(argv[1]);
  biosOnly = argc == 3;
  char* programArgs[] = {argv[0], nullptr};
  return pc::RunInWindow(DrawLikeALine, 1, programArgs);
}
