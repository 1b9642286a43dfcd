// Mirroring and walking the track list on the simulated VGA: the copies, the limit of the
// list, a screen left as it was (the list is shown only while it is mirrored), and where a walk
// leaves the orbit state and the pause permission.
#include <gtest/gtest.h>

#include <vector>

#include "orbit/orbit.h"
#include "orbit/plane_view.h"
#include "orbit/track_list.h"
#include "orbit/track_walk.h"
#include "orbit/track_vector_print.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellTest;

class TrackListTest : public ShellTest {
 protected:
  void SetUp() override { SetUpScreen(); }

  std::vector<TrackVector> List() { return {trackVectors, trackVectors + trackCount}; }
};

TEST_F(TrackListTest, AMirrorAppendsTheCopiesAndLeavesTheScreenAsItWas) {
  ASSERT_EQ(planeView.originX, 320);
  ASSERT_EQ(planeView.originY, 240);
  const std::vector<uint8_t> before = Pixels();
  trackVectors[0] = {10, 20, 30, 40};
  trackCount = 1;
  MirrorTrackListX();
  EXPECT_EQ(List(), (std::vector<TrackVector>{{10, 20, 30, 40}, {10, 460, 30, 440}}));
  MirrorTrackListY();
  EXPECT_EQ(List(), (std::vector<TrackVector>{{10, 20, 30, 40},
                                              {10, 460, 30, 440},
                                              {630, 20, 610, 40},
                                              {630, 460, 610, 440}}));
  EXPECT_TRUE(Pixels() == before);
  // y = 0 mirrors to 480, one row below the screen: drawn on the edge, and still removed.
  trackVectors[0] = {100, 0, 200, 0};
  trackCount = 1;
  MirrorTrackListX();
  EXPECT_EQ(trackVectors[1], (TrackVector{100, 480, 200, 480}));
  EXPECT_TRUE(Pixels() == before);
}

TEST_F(TrackListTest, OnlyListsOfOneTo49VectorsAreMirrored) {
  for (int16_t n : {int16_t(0), int16_t(49), int16_t(50), int16_t(99)}) {
    for (int16_t i = 0; i < n; ++i) trackVectors[i] = {int16_t(i), 1, int16_t(i + 1), 2};
    trackCount = n;
    MirrorTrackListX();
    EXPECT_EQ(trackCount, n == 49 ? 98 : n);
    if (n == 49) {
      EXPECT_EQ(trackVectors[97], (TrackVector{48, 479, 49, 478}));
    }
  }
}

TEST_F(TrackListTest, EscDuringAMirrorAbortsAndKeepsTheListAsItWas) {
  trackVectors[0] = {10, 20, 30, 40};
  trackVectors[1] = {30, 40, 50, 20};
  trackCount = 2;
  Type({KEY_ESC});
  EXPECT_THROW(MirrorTrackListY(), AbortRequest);
  EXPECT_EQ(trackCount, 2) << "the copies were counted before the poll";
}

TEST_F(TrackListTest, MirroringWrapsInSixteenBits) {
  // Coordinates from a hand-edited file: 2 * 240 + 32768 does not fit and wraps.
  trackVectors[0] = {0, -32768, 0, 32767};
  trackCount = 1;
  MirrorTrackListX();
  EXPECT_EQ(trackVectors[1], (TrackVector{0, int16_t(-32288), 0, int16_t(-32287)}));
}

TEST_F(TrackListTest, AWalkEndsOnTheLastPixelBeforeTheEndWithThePausePermissionGone) {
  trackVectors[0] = {10, 10, 13, 10};
  trackVectors[1] = {13, 10, 13, 12};
  trackCount = 2;
  int16_t pauseSeen = 0;
  pc_.setSafePointHook([&] { pauseSeen |= pauseEnabled; });
  WalkTrackList();
  pc_.setSafePointHook(nullptr);
  EXPECT_EQ(pauseSeen, 1) << "Space could not pause the walk";
  EXPECT_EQ(pauseEnabled, 0);
  EXPECT_EQ(currentPoint.x, 13);
  EXPECT_EQ(currentPoint.y, 11);
  EXPECT_EQ(trackCount, 2);
}

}  // namespace
