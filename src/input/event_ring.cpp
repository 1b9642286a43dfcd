#include "input/event_ring.h"

#include <cstdint>

#include "platform/machine.h"

namespace {

// Ten slots, empty when head equals tail, so at most nine events are pending. The handler
// only appends; the main line appends (keys, put-back events) and alone moves the head.
constexpr int16_t RING_SLOTS = 10;
InputEvent eventRing[RING_SLOTS];
int16_t ringHead;  // oldest pending event
int16_t ringTail;  // next free slot

int16_t NextSlot(int16_t slot) { return slot == RING_SLOTS - 1 ? 0 : int16_t(slot + 1); }

}  // namespace

bool RingFull() { return NextSlot(ringTail) == ringHead; }

void PushEvent(const InputEvent& ev) {
  // Only the reservation is atomic: a handler call during the copy reserves another slot.
  disableInterrupts();
  int16_t slot = ringTail;
  int16_t next = NextSlot(slot);
  // A tenth event would make the ring look empty and lose all nine: refuse it instead, as
  // the BIOS key buffer refuses a key when it is full.
  bool full = next == ringHead;
  if (!full) ringTail = next;
  enableInterrupts();
  if (!full) eventRing[slot] = ev;
}

bool TakeEvent(InputEvent& ev) {
  if (ringHead == ringTail) return false;
  ev = eventRing[ringHead];
  ringHead = NextSlot(ringHead);
  return true;
}
