// The keys that work everywhere: Esc aborts only while allowed, Space pauses only during a
// walk and swallows everything but Space and Alt-Q, Alt-Q quits into text mode from anywhere.
#include <gtest/gtest.h>

#include <vector>

#include "input/events.h"
#include "platform/machine.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellTest;

constexpr uint16_t KEY_A = 0x1E61;
constexpr uint16_t KEY_B = 0x3062;

class GetEventTest : public ShellTest {};

// Esc and the right button abort only while allowed; otherwise the help window and the prompt
// get them as ordinary events.
TEST_F(GetEventTest, EscAndTheRightButtonAbortOnlyWhileAbortIsEnabled) {
  for (bool rightButton : {false, true}) {
    for (int16_t enabled : {int16_t{1}, int16_t{0}}) {
      SCOPED_TRACE(testing::Message() << (rightButton ? "right button" : "Esc") << ", abortEnabled "
                                      << enabled);
      abortEnabled = enabled;
      pauseEnabled = 1;
      if (rightButton) {
        pc_.mouseDriver().setButton(pc::MouseDriver::RIGHT, true);
        pc_.mouseDriver().setButton(pc::MouseDriver::RIGHT, false);
      } else {
        Type({KEY_ESC});
      }
      bool aborted = false;
      try {
        // The press reaches the ring at the first safe point of the wait.
        for (int i = 0; i < 5; i++) {
          GetEvent(POLL_MASK);
          if (!CurrentEvent.IsNone()) break;
        }
      } catch (const AbortRequest&) {
        aborted = true;
      }
      EXPECT_EQ(aborted, enabled == 1);
      if (enabled) {
        EXPECT_EQ(pauseEnabled, 0) << "an abort ends the pause permission";
      } else if (rightButton) {
        EXPECT_TRUE(CurrentEvent.IsPress() && CurrentEvent.IsRightPress());
      } else {
        EXPECT_EQ(CurrentEvent.KeyCode(), KEY_ESC);
      }
    }
  }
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

// Alt-Q from the pick loop's poll and from inside a pause: the user's mode is put back, the
// mouse handler removed, and the program ends in text mode 3 with exit code 0.
TEST_P(QuitTest, AltQLeavesInTextModeThree) {
  // The user's mode before the program started: 320x200 in 256 colours.
  Registers setMode{};
  setMode.ax = 0x0013;
  callInterrupt(0x10, setMode);
  SetUpScreen();
  ASSERT_EQ(pc_.videoMode(), 0x12);
  std::vector<uint8_t> modes;
  pc_.setSafePointHook([&] {
    if (modes.empty() || modes.back() != pc_.videoMode()) modes.push_back(pc_.videoMode());
  });
  pauseEnabled = GetParam();
  if (pauseEnabled) Type({KEY_SPACE, KEY_A});
  // The Space after it ends the pause, should Alt-Q have been swallowed there.
  Type({KEY_ALT_Q, KEY_SPACE});
  try {
    for (int i = 0; i < 10; i++) GetEvent(PICK_MASK);
    FAIL() << "Alt-Q did not quit";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  pc_.setSafePointHook(nullptr);
  EXPECT_EQ(modes, (std::vector<uint8_t>{0x12, 0x13, 0x03})) << "the user's mode, then text mode";
  EXPECT_EQ(pc_.videoMode(), 0x03);

  // Without the handler a click queues nothing.
  pc_.mouseDriver().setButton(pc::MouseDriver::LEFT, true);
  InputEvent event;
  for (int i = 0; i < 5; i++) {
    WaitEvent(event, EVENT_PRESS | EVENT_NONE);
    EXPECT_TRUE(event.IsNone());
  }
}

INSTANTIATE_TEST_SUITE_P(PollAndPause, QuitTest, testing::Values(int16_t{0}, int16_t{1}));

}  // namespace
