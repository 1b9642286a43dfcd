// The keys that work everywhere: Esc aborts only while allowed, Space pauses only during a
// walk and swallows everything but Space and Alt-Q, Alt-Q quits into text mode from anywhere.
#include <gtest/gtest.h>

#include "input/events.h"
#include "shell/get_event.h"
#include "shell/key_codes.h"
#include "shell_loop/shell_fixture.h"

namespace {

using shell_test::ShellTest;

constexpr uint16_t KEY_A = 0x1E61;
constexpr uint16_t KEY_B = 0x3062;

class GetEventTest : public ShellTest {};

TEST_F(GetEventTest, EscAbortsOnlyWhileAbortIsEnabled) {
  pauseEnabled = 1;
  Type({KEY_ESC});
  EXPECT_THROW(GetEvent(POLL_MASK), AbortRequest);
  EXPECT_EQ(pauseEnabled, 0) << "an abort ends the pause permission";

  abortEnabled = 0;
  Type({KEY_ESC});
  EXPECT_NO_THROW(GetEvent(POLL_MASK));
  EXPECT_EQ(CurrentEvent.KeyCode(), KEY_ESC) << "the help window and prompt see Esc as a key";
}

TEST_F(GetEventTest, SpaceOutsideAWalkIsAnOrdinaryKey) {
  Type({KEY_SPACE, KEY_A});
  GetEvent(POLL_MASK);
  EXPECT_EQ(CurrentEvent.KeyCode(), KEY_SPACE);
  GetEvent(POLL_MASK);
  EXPECT_EQ(CurrentEvent.KeyCode(), KEY_A);
}

TEST_F(GetEventTest, PauseSwallowsEverythingUntilSpace) {
  pauseEnabled = 1;
  // Esc inside the pause does not abort; the key after the second Space is still there.
  Type({KEY_SPACE, KEY_A, KEY_ESC, KEY_ENTER, KEY_SPACE, KEY_B});
  EXPECT_NO_THROW(GetEvent(POLL_MASK));
  EXPECT_EQ(CurrentEvent.KeyCode(), KEY_SPACE);
  EXPECT_EQ(pauseEnabled, 1);
  GetEvent(POLL_MASK);
  EXPECT_EQ(CurrentEvent.KeyCode(), KEY_B);
}

TEST_F(GetEventTest, NothingPendingReturnsAnEmptyPoll) {
  GetEvent(POLL_MASK);
  EXPECT_TRUE(CurrentEvent.IsNone());
  EXPECT_EQ(CurrentEvent.KeyCode(), 0);
}

class QuitTest : public ShellTest, public testing::WithParamInterface<int16_t> {};

// Alt-Q from the pick loop's poll and from inside a pause: exit code 0, text mode 3.
TEST_P(QuitTest, AltQLeavesInTextModeThree) {
  SetUpScreen();
  ASSERT_EQ(pc_.videoMode(), 0x12);
  pauseEnabled = GetParam();
  if (pauseEnabled) Type({KEY_SPACE, KEY_A});
  Type({KEY_ALT_Q});
  try {
    for (int i = 0; i < 10; i++) GetEvent(PICK_MASK);
    FAIL() << "Alt-Q did not quit";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(pc_.videoMode(), 0x03);
}

INSTANTIATE_TEST_SUITE_P(PollAndPause, QuitTest, testing::Values(int16_t{0}, int16_t{1}));

}  // namespace
