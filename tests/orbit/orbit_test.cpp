#include "orbit/orbit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "driver/graphics_state.h"
#include "input/input_event.h"
#include "orbit/plane_view.h"
#include "orbit/recording_set.h"
#include "orbit/display_switches.h"

namespace {

const PlaneView initialView = planeView;

// A view in which pixels hit exact values: a quarter unit per pixel, 0 + 0i at (16, 16).
void UseQuarterView() {
  planeView.dx = planeView.dy = 0.25;
  planeView.originX = 16;
  planeView.originY = 16;
  planeView.left = -4.0;
  planeView.top = 4.0;
  planeView.maxX = 63;
  planeView.maxY = 63;
}

// The pixel whose C is re + im i in the quarter view.
OrbitPoint PixelOf(double re, double im) {
  return OrbitPoint{int16_t((re + 4.0) * 4), int16_t((4.0 - im) * 4)};
}

constexpr uint16_t STEP_MASK = EVENT_KEY | EVENT_PRESS | EVENT_NONE;

class OrbitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planeView = initialView;
    UseQuarterView();
    ResetRecording();
    showInitial = 1;
    colorByIteration = 0;
    traceLines = 1;
    traceErasePending = 0;
    iteration = 0;
    iterationLimit = 256;
    orbitStatus = ORBIT_IN_SET;
    currentPoint = {-1, -1};
  }
  void TearDown() override {
    planeView = initialView;
    onGetEvent = nullptr;
  }

  void Track(double re, double im, int32_t limit) {
    currentPoint = PixelOf(re, im);
    iterationLimit = limit;
    TrackOrbit();
  }
};

TEST_F(OrbitTest, StopRulesInTheirOrder) {
  struct Case {
    const char* name;
    double re, im;
    int32_t limit;
    OrbitStatus status;
    int32_t iteration;
  };
  const Case cases[] = {
      // 0 equals previous and initial alike: previous is tested first.
      {"0", 0.0, 0.0, 256, ORBIT_EQUALS_PREVIOUS, 0},
      {"-1", -1.0, 0.0, 256, ORBIT_EQUALS_INITIAL, 1},
      // 0, i, -1 + i, -i, -1 + i, ...: a 2-cycle that meets neither equality.
      {"i", 0.0, 1.0, 256, ORBIT_IN_SET, 256},
      {"i, long", 0.0, 1.0, 65536, ORBIT_IN_SET, 65536},
      // Norm exactly 4 counts as escaped, for 2 and for -2 (a point of the set) alike.
      {"2", 2.0, 0.0, 256, ORBIT_ESCAPED, 0},
      {"-2", -2.0, 0.0, 256, ORBIT_ESCAPED, 0},
      // 0, 1, 2: the second value escapes.
      {"1", 1.0, 0.0, 256, ORBIT_ESCAPED, 1},
      // 0, -1 + i, -1 - i, -1 + 3i: escapes at the third value.
      {"-1 + i", -1.0, 1.0, 256, ORBIT_ESCAPED, 2},
      {"0.25, smallest limit", 0.25, 0.0, 256, ORBIT_IN_SET, 256},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRecording();
    Track(k.re, k.im, k.limit);
    EXPECT_EQ(c, Complex(k.re, k.im));
    EXPECT_EQ(orbitStatus, k.status);
    EXPECT_EQ(iteration, k.iteration);
    // One poll per step, the step that fired a rule included.
    int32_t steps = k.status == ORBIT_IN_SET ? k.limit : k.iteration + 1;
    EXPECT_EQ(int32_t(getEventMasks.size()), steps);
    EXPECT_TRUE(std::all_of(getEventMasks.begin(), getEventMasks.end(),
                            [](uint16_t m) { return m == STEP_MASK; }));
  }
}

TEST_F(OrbitTest, CuspNeverSettlesForAnyLimitTheKeysAllow) {
  for (int32_t limit = 256; limit <= 65536; limit *= 2) {
    Track(0.25, 0.0, limit);
    EXPECT_EQ(orbitStatus, ORBIT_IN_SET) << limit;
    EXPECT_EQ(iteration, limit);
  }
}

TEST_F(OrbitTest, EscapeDrawsOnlyTheCPixel) {
  Track(2.0, 0.0, 256);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], PixelAt(PixelOf(2, 0).x, PixelOf(2, 0).y, ORBIT_COLOR, Replace));
}

TEST_F(OrbitTest, NoPointChangesNothing) {
  c = Complex(0.5, 0.5);
  iteration = 77;
  orbitStatus = ORBIT_ESCAPED;
  currentPoint = {-1, 10};
  TrackOrbit();
  EXPECT_TRUE(recorded.empty());
  EXPECT_TRUE(getEventMasks.empty());
  EXPECT_EQ(c, Complex(0.5, 0.5));
  EXPECT_EQ(iteration, 77);
  EXPECT_EQ(orbitStatus, ORBIT_ESCAPED);
}

// C = i: C at (16, 12); then -1 + i at (12, 12), -i at (16, 20), alternating.
TEST_F(OrbitTest, DrawsPixelsAndTraceLinesStepByStep) {
  Track(0.0, 1.0, 4);
  const std::vector<Recorded> expected = {
      PixelAt(16, 12, 15, Replace),               // C
      LineFrom(16, 12, 12, 12, 12, Xor),          // pixel 1: -1 + i
      PixelAt(16, 12, 15, Replace),               // the line's first pixel put back
      PixelAt(12, 12, 15, Replace),
      LineFrom(12, 12, 16, 20, 12, Xor),          // pixel 2: -i
      PixelAt(12, 12, 15, Replace),
      PixelAt(16, 20, 15, Replace),
      LineFrom(16, 20, 12, 12, 12, Xor),          // pixel 3: -1 + i
      PixelAt(16, 20, 15, Replace),
      PixelAt(12, 12, 15, Replace),
  };
  EXPECT_EQ(recorded, expected);
  EXPECT_EQ(iteration, 4);
}

TEST_F(OrbitTest, ColourByIterationRepaintsEachPixelInTheNextStepsColour) {
  colorByIteration = 1;
  Track(0.0, 1.0, 4);
  // The C pixel: iteration was 0 before, so 15.
  EXPECT_EQ(recorded[0], PixelAt(16, 12, 15, Replace));
  EXPECT_EQ(recorded[2], PixelAt(16, 12, 1, Replace));
  EXPECT_EQ(recorded[3], PixelAt(12, 12, 1, Replace));
  EXPECT_EQ(recorded[5], PixelAt(12, 12, 2, Replace));
  EXPECT_EQ(recorded[6], PixelAt(16, 20, 2, Replace));
  EXPECT_EQ(recorded[8], PixelAt(16, 20, 3, Replace));
  EXPECT_EQ(recorded[9], PixelAt(12, 12, 3, Replace));

  // The same point again: its C pixel now takes the previous run's count.
  ResetRecording();
  Track(0.0, 1.0, 4);
  EXPECT_EQ(recorded[0], PixelAt(16, 12, 4, Replace));
}

TEST_F(OrbitTest, ColourByIterationKeepsTheLowBitsToTheDriver) {
  colorByIteration = 1;
  iteration = 65536;  // a previous run to the largest limit: colour 0 in either family
  Track(0.0, 1.0, 1);
  EXPECT_EQ(recorded[0].color, 0);
  iteration = 300;
  ResetRecording();
  Track(0.0, 1.0, 1);
  EXPECT_EQ(recorded[0].color, 300);
}

TEST_F(OrbitTest, TraceLinesOffDrawsPixelsOnly) {
  traceLines = 0;
  Track(0.0, 1.0, 4);
  const std::vector<Recorded> expected = {
      PixelAt(16, 12, 15, Replace), PixelAt(12, 12, 15, Replace),
      PixelAt(16, 20, 15, Replace), PixelAt(12, 12, 15, Replace)};
  EXPECT_EQ(recorded, expected);
}

TEST_F(OrbitTest, WithoutTheInitialPixelTheFirstLineStartsAtPixelOne) {
  showInitial = 0;
  Track(0.0, 1.0, 3);
  const std::vector<Recorded> expected = {
      PixelAt(12, 12, 15, Replace),  // pixel 1 starts the chain, joined to nothing
      LineFrom(12, 12, 16, 20, 12, Xor), PixelAt(12, 12, 15, Replace),
      PixelAt(16, 20, 15, Replace)};
  EXPECT_EQ(recorded, expected);
}

TEST_F(OrbitTest, ChainPixelAtColumnZeroStartsNoLine) {
  // Move the view so that -1 + i lands at x = 0: C = i at (4, 12), -i at (4, 20).
  planeView.originX = 4;
  planeView.left = -1.0;
  currentPoint = {4, 12};
  iterationLimit = 6;
  TrackOrbit();
  ASSERT_EQ(c, Complex(0.0, 1.0));
  std::vector<Recorded> lines;
  for (const Recorded& r : recorded)
    if (r.op == Op::Line) lines.push_back(r);
  // Pixels 1..5 alternate (0, 12), (4, 20): only the steps onto x = 0 draw a line.
  const std::vector<Recorded> expected = {LineFrom(4, 12, 0, 12, 12, Xor),
                                          LineFrom(4, 20, 0, 12, 12, Xor),
                                          LineFrom(4, 20, 0, 12, 12, Xor)};
  EXPECT_EQ(lines, expected);
}

TEST_F(OrbitTest, OffScreenValuesAreClampedNotDropped) {
  // Shift the origin so that -1 + i falls two pixels left of the screen.
  planeView.originX = 2;
  planeView.left = -0.5;
  currentPoint = {2, 12};  // C = i
  iterationLimit = 2;
  TrackOrbit();
  // -1 + i maps to x = -2: drawn at 0, and its chain position stays -2 (not x = 0).
  const std::vector<Recorded> expected = {PixelAt(2, 12, 15, Replace),
                                          LineFrom(2, 12, 0, 12, 12, Xor),
                                          PixelAt(2, 12, 15, Replace), PixelAt(0, 12, 15, Replace)};
  EXPECT_EQ(recorded, expected);
}

using Drawn = std::set<std::tuple<Op, int16_t, int16_t, int16_t, int16_t>>;

Drawn Positions(const std::vector<Recorded>& calls) {
  Drawn drawn;
  for (const Recorded& r : calls) drawn.insert({r.op, r.x1, r.y1, r.x2, r.y2});
  return drawn;
}

TEST_F(OrbitTest, EraseVisitsExactlyWhatTrackDrew) {
  struct Case {
    const char* name;
    int16_t showInitial, colorByIteration, traceLines;
    OrbitPoint point;
  };
  // Real screen points of the 640x480 view: one bounded, one escaping, one on the axis.
  const Case cases[] = {{"bounded", 1, 0, 1, {200, 228}}, {"escaping", 1, 1, 1, {120, 100}},
                        {"no initial", 0, 0, 1, {300, 260}}, {"no traces", 1, 0, 0, {250, 240}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    planeView = initialView;
    SetUpPlaneView(640, 480, 0);
    ResetRecording();
    showInitial = k.showInitial;
    colorByIteration = k.colorByIteration;
    traceLines = k.traceLines;
    currentPoint = k.point;
    iterationLimit = 1000;
    TrackOrbit();
    std::vector<Recorded> tracked = recorded;
    OrbitStatus status = orbitStatus;
    int32_t steps = iteration;

    recorded.clear();
    orbitStatus = OrbitStatus(99);
    EraseOrbit();
    EXPECT_EQ(orbitStatus, 99) << "erase leaves the status alone";
    orbitStatus = status;
    EXPECT_EQ(iteration, steps);
    ASSERT_EQ(recorded.size(), tracked.size());
    EXPECT_EQ(Positions(recorded), Positions(tracked));
    for (const Recorded& r : recorded) {
      EXPECT_EQ(r.color, ERASE_COLOR);
      EXPECT_EQ(r.mode, Replace);
    }
  }
}

TEST_F(OrbitTest, EraseRemovesHiddenTraceLinesOnceAndClearsThePendingFlag) {
  Track(0.0, 1.0, 4);
  size_t linesDrawn = std::count_if(recorded.begin(), recorded.end(),
                                    [](const Recorded& r) { return r.op == Op::Line; });
  // Insert hid the lines: the next erase still draws them, in black.
  traceLines = 0;
  traceErasePending = 1;
  recorded.clear();
  EraseOrbit();
  EXPECT_EQ(traceErasePending, 0);
  EXPECT_EQ(size_t(std::count_if(recorded.begin(), recorded.end(),
                                 [](const Recorded& r) { return r.op == Op::Line; })),
            linesDrawn);
  recorded.clear();
  EraseOrbit();
  EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                          [](const Recorded& r) { return r.op == Op::Line; }),
            0);
}

TEST_F(OrbitTest, AbortLeavesThePartialState) {
  struct Abort {};
  int polls = 0;
  onGetEvent = [&] {
    if (++polls == 5) throw Abort{};
  };
  currentPoint = PixelOf(0.0, 1.0);
  EXPECT_THROW(TrackOrbit(), Abort);
  EXPECT_EQ(iteration, 4);
  EXPECT_EQ(orbitStatus, ORBIT_IN_SET);

  polls = 0;
  traceErasePending = 1;
  EXPECT_THROW(EraseOrbit(), Abort);
  EXPECT_EQ(traceErasePending, 1);
}

TEST_F(OrbitTest, StatusTexts) {
  const std::pair<int16_t, std::string> cases[] = {
      {0, "Point is in set"},          {1, "Point is outside of set."},
      {2, "Current equals previous."}, {3, "Current equals initial."},
      {4, "Difference < epsilon."},    {5, ""},
      {-1, ""}};
  for (const auto& [status, text] : cases) EXPECT_EQ(OrbitStatusText(status), text) << status;
}

TEST_F(OrbitTest, StatusLineFormatsThe32BitCounts) {
  struct Case {
    int32_t limit, iteration;
    double re, im;
    const char* text;
  };
  // The space flag reserves a sign column: five digits make six characters.
  const Case cases[] = {
      {256, 1, -1.0, 0.0, "  256     1 -1.000000000000000  0.000000000000000"},
      {65536, 65536, -1.0000000002, 0.1, " 65536  65536 -1.000000000200000  0.100000000000000"},
      {512, 0, 2.0, -0.0083333333328125, "  512     0  2.000000000000000 -0.008333333332812"},
  };
  for (const Case& k : cases) {
    iterationLimit = k.limit;
    iteration = k.iteration;
    c = Complex(k.re, k.im);
    FormatStatusLine();
    EXPECT_STREQ(statusLine, k.text);
  }
}

TEST_F(OrbitTest, StatusIsDrawnTwiceInExclusiveOr) {
  graphicsState.charHeight = 14;
  orbitStatus = ORBIT_EQUALS_INITIAL;
  std::snprintf(statusLine, sizeof statusLine, "status");
  ShowOrbitStatus();
  const std::vector<Recorded> expected = {
      {Op::Text, 10, 10, 0, 0, 15, Xor, "Current equals initial."},
      {Op::Text, 10, 24, 0, 0, 15, Xor, "status"}};
  EXPECT_EQ(recorded, expected);
  graphicsState.charHeight = 16;
}

TEST_F(OrbitTest, DefaultViewPointNearMinusOneSettlesOnATwoCycle) {
  planeView = initialView;
  SetUpPlaneView(640, 480, 0);
  currentPoint = {200, 228};
  iterationLimit = 65536;
  TrackOrbit();
  EXPECT_NEAR(c.Real(), -1.0, 1e-9);
  EXPECT_NEAR(c.Imag(), 0.1, 1e-9);
  EXPECT_EQ(orbitStatus, ORBIT_IN_SET);
  EXPECT_EQ(iteration, 65536);
}

}  // namespace
