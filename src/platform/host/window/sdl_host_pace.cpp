// The window host's pace: the program runs its operations at the set rate, and the host
// sleeps whenever it is ahead, in pieces no longer than a frame so that events are still
// pumped and pictures presented at the usual rate.
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/host/window/sdl_host.h"

namespace pc {

namespace {

uint64_t NowUs() {
  using namespace std::chrono;
  return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// About a quarter of a frame, in whole milliseconds as the event queue's timeout counts them:
// waking a thousand times a second cost more than the drawing.
constexpr uint64_t SHORTEST_SLEEP_US = 4000;

}  // namespace

void SdlHost::countOperations() {
  Machine& machine = pc_.machine();
  machine.countOperations(pace_.paced() || recorder_ != nullptr);
  operationsSeen_ = machine.operations();
  // A paced machine gives the host a turn at its first operation; an unpaced one never for
  // its operations.
  machine.hostAtOperations(pace_.paced() ? operationsSeen_ : UINT64_MAX);
}

void SdlHost::keepPace() {
  Machine& machine = pc_.machine();
  // The mouse handler's work is not paced: it moves the arrow.
  if (machine.cpu().servicing()) return;
  uint64_t operations = machine.operations();
  bool overBudget = pace_.spend(operations - operationsSeen_);
  operationsSeen_ = operations;
  while (overBudget) {
    uint64_t waitUs = pace_.wait(NowUs());
    if (waitUs == 0 || !pace_.paced()) break;
    uint64_t frameUs = uint64_t(PresentPacer::FRAME_MS) * 1000;
    if (waitUs > frameUs) waitUs = frameUs;
    // Every sleep is a context switch: a short lead is slept out to a worthwhile batch, which
    // the budget grants on waking (the pace's clock keeps the long-run rate).
    if (waitUs < SHORTEST_SLEEP_US) waitUs = SHORTEST_SLEEP_US;
    // The sleep is on the event queue, so that input ends it. While recording, input stays
    // queued for the program's next keyboard check, where the replay applies it: taken here,
    // between checks, the program's mouse handler would see it at a point of the work that
    // depends on how long the host slept.
    SDL_Event event;
    if (!recorder_) {
      if (wait_ && wait_->next(event, int(waitUs / 1000))) handle(event);
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
    }
    if (SDL_GetTicks() - lastPumpMs_ >= pumpGapMs()) pumpEvents();
    presentIfDue();
    // A move or a click that came in the meantime reaches the program's handler now, as it
    // would at this safe point; the handler runs at full speed.
    Cpu& cpu = machine.cpu();
    if (cpu.interruptFlag() && !cpu.servicing()) cpu.deliverPending();
  }
  // The next turn comes when the budget granted is spent.
  if (pace_.paced()) machine.hostAtOperations(operationsSeen_ + pace_.budget());
}

void SdlHost::stepPace(bool faster) {
  PaceRate rate = faster ? FasterPace(pace_.rate()) : SlowerPace(pace_.rate());
  if (rate == pace_.rate()) return;
  pace_.set(rate);
  countOperations();
  // Unpaced, the turns while the program works come from the timer again.
  if (!pace_.paced() && timer_) timer_->setRunning(true);
  // The title names the pace.
  titleMode_ = 0xFF;
  if (window_) updateTitle();
}

}  // namespace pc
