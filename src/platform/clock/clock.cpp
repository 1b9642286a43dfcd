#include "platform/clock/clock.h"

#include <cmath>
#include <ctime>

namespace pc {

namespace {

// Seconds on the kernel's coarse monotonic clock: read without a system call or a time-stamp
// counter conversion, to a few milliseconds, far finer than a 55 ms tick. The clock is read at
// every tick query, which a polling program makes at every step. Where the system has no
// coarse clock (WebAssembly), the plain monotonic one.
double CoarseSeconds() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

Clock::Clock(Machine& machine) : memory_(machine.memory()), polled_(machine.polledServices()) {
  memory_.storeDword(BDA_TICK_COUNT, 0);
  memory_.storeByte(BDA_MIDNIGHT_FLAG, 0);
  machine.attachInterrupt(0x1A, *this);
  polled_.offerTickRead(this);
}

uint32_t Clock::ticks() const { return memory_.readDword(BDA_TICK_COUNT); }
bool Clock::midnightFlag() const { return memory_.readByte(BDA_MIDNIGHT_FLAG) != 0; }

void Clock::setTicks(uint32_t ticks) {
  memory_.storeDword(BDA_TICK_COUNT, ticks % TICKS_PER_DAY);
  memory_.storeByte(BDA_MIDNIGHT_FLAG, 0);
  fraction_ = 0;
}

void Clock::advance(double ticks) {
  if (!(ticks > 0)) return;
  fraction_ += ticks;
  double whole = std::floor(fraction_);
  fraction_ -= whole;
  uint64_t count = uint64_t{this->ticks()} + uint64_t(whole);
  if (count >= TICKS_PER_DAY) {
    // The timer interrupt sets the flag to 1, however many midnights went by unread.
    count %= TICKS_PER_DAY;
    memory_.storeByte(BDA_MIDNIGHT_FLAG, 1);
  }
  memory_.storeDword(BDA_TICK_COUNT, uint32_t(count));
}

void Clock::useRealTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  setTicks(uint32_t(seconds * TICKS_PER_SECOND));
  realTime_ = true;
  // A read must bring the count up to the host's clock first, which the short way does not.
  polled_.offerTickRead(nullptr);
  realStart_ = CoarseSeconds();
  realApplied_ = 0;
}

void Clock::update() {
  if (!realTime_) return;
  double total = (CoarseSeconds() - realStart_) * TICKS_PER_SECOND;
  advance(total - realApplied_);
  realApplied_ = total;
}

uint32_t Clock::read(bool& midnightPassed) {
  update();
  return TakeTickCount(memory_, midnightPassed);
}

void Clock::serviceInterrupt(uint8_t, Registers& r) {
  switch (r.ah) {
    case 0x00:  // read: cx:dx = count, al = non-zero when midnight passed since the last read
      update();
      AnswerTickRead(memory_, r);
      break;
    case 0x01:  // set the count from cx:dx
      update();
      setTicks(uint32_t{r.cx} << 16 | r.dx);
      break;
    default:
      break;
  }
}

}  // namespace pc
