// The pace: its setting's values, the published presets, the keys' steps, and a keeper that
// holds a program to its rate with a clock it does not spin on.
#include "platform/host/common/pace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pc::PACE_MAX;
using pc::PaceRate;

TEST(Pace, SettingValues) {
  struct Case {
    const char* text;
    std::optional<PaceRate> rate;
  };
  const Case cases[] = {
      {"max", PACE_MAX},       {"MAX", PACE_MAX},   {"xt", 170'455},  {"AT", 571'429},
      {"386", 1'388'889},      {"486", 8'333'333},  {"1", 1},         {"220", 220},
      {"1000000000", 1'000'000'000},
      {"", std::nullopt},      {"0", std::nullopt}, {"-5", std::nullopt},
      {"1e3", std::nullopt},   {" 5", std::nullopt}, {"5 ", std::nullopt},
      {"1000000001", std::nullopt}, {"fast", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::ParsePace(c.text), c.rate) << "'" << c.text << "'";
}

TEST(Pace, PresetsRunTheirBusClockOverTheirCyclesAndGetFaster) {
  PaceRate previous = 0;
  for (const pc::PacePreset& preset : pc::PACE_PRESETS) {
    EXPECT_NEAR(double(preset.rate()), preset.busHz / preset.cyclesPerOperation, 0.5)
        << preset.name;
    EXPECT_GT(preset.rate(), previous) << preset.name;
    previous = preset.rate();
  }
}

TEST(Pace, KeysStepByAboutOneAndAHalfBetweenAFewHundredAndMax) {
  // Down from max to the slowest step, every step 1.3 to 1.6 times the next.
  PaceRate rate = PACE_MAX;
  int steps = 0;
  for (PaceRate slower = pc::SlowerPace(rate); slower != rate; slower = pc::SlowerPace(rate)) {
    if (rate != PACE_MAX) {
      double ratio = double(rate) / double(slower);
      EXPECT_GE(ratio, 1.3) << rate;
      EXPECT_LE(ratio, 1.6) << rate;
    }
    EXPECT_EQ(pc::FasterPace(slower), rate) << "up again from " << slower;
    rate = slower;
    ASSERT_LT(++steps, 100);
  }
  EXPECT_EQ(rate, 220u);
  EXPECT_EQ(pc::FasterPace(PACE_MAX), PACE_MAX);
  // Between steps (a preset, a set number) the keys go to the neighbouring steps.
  EXPECT_EQ(pc::FasterPace(1'388'889), 1'500'000u);
  EXPECT_EQ(pc::SlowerPace(1'388'889), 1'000'000u);
  EXPECT_EQ(pc::SlowerPace(1'000'000'000), 68'000'000u);
  EXPECT_EQ(pc::FasterPace(68'000'000), PACE_MAX);
  // Below the slowest step Ctrl-F11 changes nothing; Ctrl-F12 goes to it.
  EXPECT_EQ(pc::SlowerPace(100), 100u);
  EXPECT_EQ(pc::FasterPace(100), 220u);
}

TEST(Pace, Labels) {
  EXPECT_EQ(pc::PaceLabel(PACE_MAX), "max");
  EXPECT_EQ(pc::PaceLabel(1'388'889), "386 (1,388,889 ops/s)");
  EXPECT_EQ(pc::PaceLabel(4700), "4,700 ops/s");
  EXPECT_EQ(pc::PaceLabel(220), "220 ops/s");
  EXPECT_EQ(pc::PaceLabel(68'000'000), "68,000,000 ops/s");
}

// A program that runs `chunk` operations between safe points on a host that sleeps exactly as
// long as the keeper says, for `seconds` of simulated time.
struct PacedRun {
  double operations = 0;
  long long clockLooks = 0;
  long long sleeps = 0;
};

PacedRun Simulate(PaceRate rate, uint64_t chunk, double seconds) {
  pc::PaceKeeper keeper;
  keeper.set(rate);
  PacedRun run;
  uint64_t now = 1'000'000;  // microseconds
  const uint64_t end = now + uint64_t(seconds * 1e6);
  while (now < end) {
    run.operations += double(chunk);
    if (!keeper.spend(chunk)) continue;
    for (;;) {
      ++run.clockLooks;
      uint64_t wait = keeper.wait(now);
      if (wait == 0) break;
      ++run.sleeps;
      now += wait;
    }
  }
  return run;
}

TEST(Pace, KeeperHoldsTheRateAndLooksAtTheClockAboutOnceAMillisecond) {
  struct Case {
    PaceRate rate;
    uint64_t chunk;
  };
  for (const Case& c : {Case{220, 1}, Case{10'000, 4}, Case{1'388'889, 2}, Case{8'333'333, 1}}) {
    const double seconds = 2;
    PacedRun run = Simulate(c.rate, c.chunk, seconds);
    // Within a thousandth, and the operations of the budget granted last.
    double wanted = double(c.rate) * seconds;
    EXPECT_NEAR(run.operations, wanted, wanted / 1000 + 2.0 * double(c.chunk)) << c.rate;
    // Every look at the clock leads to a sleep or follows one: the host never spins. It sleeps
    // about once a millisecond (once an operation below a thousand a second).
    double grants = seconds * std::min(1000.0, double(c.rate) / double(c.chunk));
    EXPECT_LE(run.clockLooks, 2 * run.sleeps + 2) << c.rate;
    EXPECT_LE(double(run.sleeps), grants * 1.01 + 1) << c.rate;
    EXPECT_GE(double(run.sleeps), grants * 0.4) << c.rate;
  }
}

TEST(Pace, AProgramThatWaitedMakesUpAShortBurstOnly) {
  pc::PaceKeeper keeper;
  keeper.set(100'000);
  uint64_t now = 5'000'000;
  EXPECT_TRUE(keeper.spend(1));
  EXPECT_EQ(keeper.wait(now), 0u);
  // Five seconds without an operation (the program waited for a key) ...
  now += 5'000'000;
  // ... let it run at full speed for at most the credit (20 ms: 2,000 operations) and the
  // milliseconds granted at the two looks, then it waits again.
  uint64_t ran = 0;
  while (!keeper.spend(1) || keeper.wait(now) == 0) {
    if (++ran > 1'000'000) break;
  }
  EXPECT_GE(ran, 1'900u);
  EXPECT_LE(ran, 2'300u);
}

TEST(Pace, MaxNeverWaits) {
  pc::PaceKeeper keeper;
  EXPECT_FALSE(keeper.paced());
  keeper.spend(1'000'000'000);
  EXPECT_EQ(keeper.wait(0), 0u);
  EXPECT_FALSE(keeper.spend(1'000'000'000));
}

}  // namespace
