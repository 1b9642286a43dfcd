#include "platform/input/keyboard.h"

namespace pc {

namespace {

// The buffer's head and tail are offsets from segment 0040h, as the BIOS keeps them; the
// buffer itself spans 0040:001E-0040:003D, recorded at 0040:0080 and 0040:0082.
constexpr uint32_t BDA = 0x400;
constexpr uint32_t HEAD = BDA_KEY_HEAD;
constexpr uint32_t TAIL = BDA_KEY_TAIL;
constexpr uint32_t BUFFER_START_POINTER = BDA + 0x80;
constexpr uint32_t BUFFER_END_POINTER = BDA + 0x82;
constexpr uint16_t BUFFER_START = 0x1E;
constexpr uint16_t BUFFER_END = 0x3E;

constexpr uint16_t Next(uint16_t offset) {
  offset = uint16_t(offset + 2);
  return offset == BUFFER_END ? BUFFER_START : offset;
}

}  // namespace

Keyboard::Keyboard(Machine& machine)
    : memory_(machine.memory()), polled_(machine.polledServices()) {
  memory_.storeWord(HEAD, BUFFER_START);
  memory_.storeWord(TAIL, BUFFER_START);
  memory_.storeWord(BUFFER_START_POINTER, BUFFER_START);
  memory_.storeWord(BUFFER_END_POINTER, BUFFER_END);
  memory_.storeWord(BDA_SHIFT_FLAGS, 0);
  machine.attachInterrupt(0x16, *this);
  polled_.offerKeyCheck(this);
}

bool Keyboard::empty() const { return KeyBufferEmpty(memory_); }

int Keyboard::pending() const {
  int words = (memory_.readWord(TAIL) - memory_.readWord(HEAD)) / 2;
  return words < 0 ? words + 16 : words;
}

bool Keyboard::push(uint16_t word) {
  uint16_t tail = memory_.readWord(TAIL);
  uint16_t next = Next(tail);
  if (next == memory_.readWord(HEAD)) return false;
  memory_.storeWord(BDA + tail, word);
  memory_.storeWord(TAIL, next);
  return true;
}

uint16_t Keyboard::take() {
  uint16_t head = memory_.readWord(HEAD);
  uint16_t word = memory_.readWord(BDA + head);
  memory_.storeWord(HEAD, Next(head));
  return word;
}

uint16_t Keyboard::shiftState() const { return memory_.readWord(BDA_SHIFT_FLAGS); }
void Keyboard::setShiftState(uint16_t word) { memory_.storeWord(BDA_SHIFT_FLAGS, word); }

void Keyboard::setNumLock(bool on) {
  uint16_t word = shiftState();
  setShiftState(on ? uint16_t(word | NUM_LOCK) : uint16_t(word & ~NUM_LOCK));
}

void Keyboard::serviceInterrupt(uint8_t, Registers& r) {
  switch (r.ah) {
    case 0x00:  // read key (waits)
    case 0x10:  // enhanced read: the words are stored as the standard functions give them
      while (empty() && statusHook_) statusCheck();
      r.ax = empty() ? 0 : take();
      break;
    case 0x01:  // key waiting? zero flag clear when one is; ax = its word, left in the buffer
    case 0x11:
      statusCheck();
      if (empty()) {
        AnswerNoKeyWaiting(r);
      } else {
        r.ax = memory_.readWord(BDA + memory_.readWord(HEAD));
        r.flags = uint16_t(r.flags & ~FLAG_ZERO);
      }
      break;
    case 0x02:  // shift flags
      r.al = uint8_t(shiftState());
      break;
    case 0x05:  // store a key word in the buffer: al = 0 stored, 1 buffer full
      r.al = push(r.cx) ? 0 : 1;
      break;
    case 0x12:  // extended shift flags
      r.ax = shiftState();
      break;
    default:
      break;
  }
}

}  // namespace pc
