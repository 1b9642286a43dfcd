// The pace of the simulated PC: how many machine operations it runs a second, so that an
// orbit can be watched as it is drawn. One operation is a byte or word of port or video-window
// access (a word output to an index/data pair is two, as the bus carries it) or a BIOS call;
// the mouse handler's work at interrupt level is not paced, so the arrow stays smooth.
//
// The named presets stand for PCs of the period: a preset runs the bus clock of its PC divided
// by an average number of bus cycles per operation, the figure at which the orbit of (200, 228)
// at limit 256 with trace lines (about 158,000 operations: 40,800 index/data word outputs,
// 37,200 video reads and as many writes, 1,500 BIOS calls) takes as long as on that PC. The
// average folds the processor's own work between two accesses (line stepping, and the x87
// arithmetic of each step spread over that step's accesses) into the bus cycles of the access.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// Operations a second; PACE_MAX runs as fast as the host allows.
using PaceRate = uint64_t;
constexpr PaceRate PACE_MAX = 0;
constexpr PaceRate PACE_SLOWEST_NUMBER = 1;
constexpr PaceRate PACE_FASTEST_NUMBER = 1'000'000'000;

struct PacePreset {
  std::string_view name;
  std::string_view machine;
  double busHz;
  double cyclesPerOperation;
  constexpr PaceRate rate() const { return PaceRate(busHz / cyclesPerOperation + 0.5); }
};

constexpr std::array<PacePreset, 4> PACE_PRESETS = {{
    // 8088 with an 8087 and an EGA on the 8-bit bus: about 0.9 s for the orbit.
    {"xt", "IBM PC/XT, 8088 at 4.77 MHz", 14'318'180.0 / 3, 28},
    // 80286 with an 80287, a VGA on the 16-bit ISA bus: about 0.28 s.
    {"at", "IBM PC/AT, 80286 at 8 MHz", 8'000'000.0, 14},
    // 386DX with a 387, the VGA still on the ISA bus at a quarter of 33 MHz: about 0.11 s.
    {"386", "386DX at 33 MHz, ISA bus", 33'333'333.0 / 4, 6},
    // 486DX2 with a super-VGA on the VESA local bus: about 20 ms.
    {"486", "486DX2 at 66 MHz, VESA local bus", 33'333'333.0, 4},
}};

// QUORVANE_PACE: "max", a preset name (either in any case) or a whole number of operations a
// second from PACE_SLOWEST_NUMBER to PACE_FASTEST_NUMBER; nullopt for anything else.
std::optional<PaceRate> ParsePace(std::string_view text);

// The pace steps of the window's keys, each about 1.5 times the one before (the E6 series:
// 1, 1.5, 2.2, 3.3, 4.7, 6.8), from 220 to 68 million operations a second, then max.
PaceRate SlowerPace(PaceRate rate);
PaceRate FasterPace(PaceRate rate);

// For the window's title: "max", "386 (1,388,889 ops/s)" or "4,700 ops/s".
std::string PaceLabel(PaceRate rate);

// Keeps a program to its pace. The host reports the operations run with spend(); when that
// returns true it asks wait() with its clock how long to sleep, sleeps, and asks again until
// wait() says 0. The clock is looked at about once a millisecond of paced work.
class PaceKeeper {
 public:
  void set(PaceRate rate);
  PaceRate rate() const { return rate_; }
  bool paced() const { return rate_ != PACE_MAX; }

  // n operations ran; true when the budget granted so far is used up.
  bool spend(uint64_t n) {
    spent_ += double(n);
    return spent_ > granted_;
  }
  // Operations that may still run before spend() returns true (at least one).
  uint64_t budget() const { return spent_ < granted_ ? uint64_t(granted_ - spent_) + 1 : 1; }
  // Microseconds to sleep before going on, given the host's clock in microseconds; 0 when the
  // pace allows going on now (and then grants the next millisecond's budget).
  uint64_t wait(uint64_t nowUs);

  // Time a program that falls behind (waiting for input, or a host slower than the pace) may
  // make up at full speed: a burst of at most this many microseconds of operations.
  static constexpr double MAX_CREDIT_US = 20'000;
  static constexpr double GRANT_US = 1'000;

 private:
  PaceRate rate_ = PACE_MAX;
  bool started_ = false;
  uint64_t originUs_ = 0;
  double spent_ = 0;    // operations since originUs_
  double granted_ = 0;  // operations that may run before the clock is looked at again
};

}  // namespace pc
