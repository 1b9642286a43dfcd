// The plain calls a video run makes when the attention word is set, out of line so that the
// run's loops stay small.
#include "platform/machine.h"

namespace pc {

uint8_t VideoRun::PlainRead(uint16_t segment, uint16_t offset) { return videoReadByte(segment, offset); }

void VideoRun::PlainWrite(uint16_t segment, uint16_t offset, uint8_t value) {
  videoWriteByte(segment, offset, value);
}

void VideoRun::PlainWriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  videoWriteWord(segment, offset, value);
}

void VideoRun::PlainOutWord(uint16_t port, uint16_t value) { outw(port, value); }

}  // namespace pc
