#include "platform/host/common/present_pacer.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using pc::PresentPacer;

// A program that changes the display at every millisecond for a second, the host looking at
// every millisecond: at most 60 pictures, each of a new change.
TEST(PresentPacer, AtMostSixtyPicturesASecondHoweverFastTheProgramDraws) {
  PresentPacer pacer;
  pacer.presented(1000);
  int pictures = 0;
  for (uint32_t now = 1000; now < 2000; ++now) {
    if (pacer.due(now, true)) {
      pacer.presented(now);
      ++pictures;
    }
  }
  EXPECT_LE(pictures, 60);
  EXPECT_GE(pictures, 58);
}

// A display refreshing 30 times a second gets a picture every 34 ms at most; one of unknown or
// higher rate stays at 60.
TEST(PresentPacer, ASlowerDisplayGetsNoMorePicturesThanItShows) {
  for (auto [hz, frameMs] : {std::pair{30, 34u}, {0, 17u}, {144, 17u}, {59, 17u}}) {
    PresentPacer pacer;
    pacer.setRefreshRate(hz);
    pacer.presented(100);
    EXPECT_FALSE(pacer.due(100 + frameMs - 1, true)) << hz;
    EXPECT_TRUE(pacer.due(100 + frameMs, true)) << hz;
    EXPECT_EQ(pacer.sleepMs(100, true, 10), int(frameMs)) << hz;
  }
}

TEST(PresentPacer, OnlyAChangeOrARepaintMakesAPicture) {
  PresentPacer pacer;
  pacer.presented(100);
  EXPECT_FALSE(pacer.due(1000, false)) << "nothing changed";
  EXPECT_FALSE(pacer.due(110, true)) << "a frame has not passed";
  EXPECT_TRUE(pacer.due(117, true));
  pacer.repaint();
  EXPECT_FALSE(pacer.due(110, false)) << "a repaint also waits for the frame";
  EXPECT_TRUE(pacer.due(117, false));
  pacer.presented(117);
  EXPECT_FALSE(pacer.due(5000, false));
  // The millisecond clock wraps after 49 days.
  pacer.presented(0xFFFFFFF8u);
  EXPECT_FALSE(pacer.due(0x00000004u, true));
  EXPECT_TRUE(pacer.due(0x00000009u, true));
}

TEST(PresentPacer, AnIdleHostSleepsUntilThePendingPictureIsDue) {
  PresentPacer pacer;
  pacer.presented(100);
  EXPECT_EQ(pacer.sleepMs(105, false, 10), 10) << "nothing to show: the idle sleep";
  EXPECT_EQ(pacer.sleepMs(105, true, 10), 12);
  EXPECT_EQ(pacer.sleepMs(130, true, 10), 0);
  pacer.repaint();
  EXPECT_EQ(pacer.sleepMs(110, false, 10), 7);
}

}  // namespace
