#include "platform/host/present_pacer.h"

#include <gtest/gtest.h>

namespace {

using pc::PresentPacer;

// A program that changes the display at every millisecond for a second, the host looking at
// every millisecond: at most 60 pictures, each of a new change.
TEST(PresentPacer, AtMostSixtyPicturesASecondHoweverFastTheProgramDraws) {
  PresentPacer pacer;
  pacer.presented(1000, 0);
  int pictures = 0;
  for (uint32_t now = 1000; now < 2000; ++now) {
    uint64_t change = now;
    if (pacer.due(now, change)) {
      pacer.presented(now, change);
      ++pictures;
    }
  }
  EXPECT_LE(pictures, 60);
  EXPECT_GE(pictures, 58);
}

TEST(PresentPacer, OnlyAChangeOrARepaintMakesAPicture) {
  PresentPacer pacer;
  pacer.presented(100, 7);
  EXPECT_FALSE(pacer.due(1000, 7)) << "nothing changed";
  EXPECT_FALSE(pacer.due(110, 8)) << "a frame has not passed";
  EXPECT_TRUE(pacer.due(117, 8));
  pacer.repaint();
  EXPECT_FALSE(pacer.due(110, 7)) << "a repaint also waits for the frame";
  EXPECT_TRUE(pacer.due(117, 7));
  pacer.presented(117, 7);
  EXPECT_FALSE(pacer.due(5000, 7));
  // The millisecond clock wraps after 49 days.
  pacer.presented(0xFFFFFFF8u, 7);
  EXPECT_FALSE(pacer.due(0x00000004u, 8));
  EXPECT_TRUE(pacer.due(0x00000009u, 8));
}

TEST(PresentPacer, AnIdleHostSleepsUntilThePendingPictureIsDue) {
  PresentPacer pacer;
  pacer.presented(100, 7);
  EXPECT_EQ(pacer.sleepMs(105, 7, 10), 10) << "nothing to show: the idle sleep";
  EXPECT_EQ(pacer.sleepMs(105, 8, 10), 12);
  EXPECT_EQ(pacer.sleepMs(130, 8, 10), 0);
  pacer.repaint();
  EXPECT_EQ(pacer.sleepMs(110, 7, 10), 7);
}

}  // namespace
