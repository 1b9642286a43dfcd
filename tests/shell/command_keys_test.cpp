// The command keys of the pick loop, each followed by Enter so that PickPoint returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "driver/cursor.h"
#include "input/mouse.h"
#include "orbit/track_list.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "orbit/track_vector_print.h"
#include "shell/pick_point.h"
#include "shell/redraw.h"
#include "shell/shell_fixture.h"
#include "support/scratch_folder.h"

namespace {

using shell_test::ShellTest;

// Feeds key presses to PickPoint through the emulated keyboard and checks the settings, track list
// and cursor they leave behind. Keys are queued before the call, so PickPoint finds its whole
// input waiting. The settings are globals that keep their values from one call to the next, so a
// loop inside a test either resets them or compares with a value read beforehand. What is left in
// the queue afterwards tells which key made PickPoint return.
class CommandKeysTest : public ShellTest {
 protected:
  void SetUp() override { SetUpScreen(); }

  // Keys must be ones that keep the loop running: if one ends it early, Enter stays queued and the
  // pending check fails. A failed ASSERT here leaves only this helper, and the calling test goes
  // on.
  void Pick(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) ASSERT_TRUE(pc_.keyboard().push(key));
    ASSERT_TRUE(pc_.keyboard().push(KEY_ENTER));
    PickPoint();
    EXPECT_EQ(pc_.keyboard().pending(), 0) << "a key before Enter processed the point";
  }
};

TEST_F(CommandKeysTest, PendingLimitRunsThroughPowersOfTwoBetween256And65536) {
  struct Case {
    std::vector<uint16_t> keys;
    int32_t limit;
  };
  const uint16_t P = KEY_GRAY_PLUS, M = KEY_GRAY_MINUS, E = KEY_EQUALS;
  // Each plus doubles and each minus halves, so three pluses and a minus go 512, 1024, 2048, 1024.
  // Eight pluses reach 65536 exactly. Presses beyond the limit are not remembered: after ten, one
  // minus gives 32768 at once. Equals goes straight back to 256.
  const std::vector<Case> cases = {
      {{}, 256},
      {{M}, 256},
      {{P}, 512},
      {{P, P, P, M}, 1024},
      {{P, P, P, P, P, P, P, P}, 65536},
      {{P, P, P, P, P, P, P, P, P, P}, 65536},
      {{P, P, P, P, P, P, P, P, P, P, M}, 32768},
      {{P, P, E}, 256},
  };
  for (const Case& c : cases) {
    // The limit outlives a Pick, so each case has to start again from 256.
    pendingLimit = 256;
    Pick(c.keys);
    EXPECT_EQ(pendingLimit, c.limit) << "after " << c.keys.size() << " keys";
  }
}

TEST_F(CommandKeysTest, TogglesFlipTheirSettingEachTime) {
  struct Case {
    uint16_t key;
    int16_t* flag;
  };
  const Case cases[] = {
      {KEY_F2, &singlePointMode},
      {KEY_F6, &colorByIteration},
      {0x1414, &showInitial},  // Ctrl-T, known by its ASCII code
  };
  for (const Case& c : cases) {
    int16_t before = *c.flag;
    Pick({c.key});
    EXPECT_EQ(*c.flag, before ^ 1) << std::hex << c.key;
    // Two more presses flip the flag and flip it back, so it still differs from the value read
    // before the first press.
    Pick({c.key, c.key});
    EXPECT_EQ(*c.flag, before ^ 1) << std::hex << c.key;
  }
}

TEST_F(CommandKeysTest, UnknownKeysAndSpaceOutsideAWalkDoNothing) {
  // The checks below use fixed values, not a snapshot, so they also rely on the state the test
  // starts in.
  Pick({0x1E61, KEY_SPACE});
  EXPECT_EQ(pendingLimit, 256);
  EXPECT_EQ(singlePointMode, 1);
  EXPECT_EQ(gridShown, 1);
  EXPECT_EQ(traceLines, 1);
}

TEST_F(CommandKeysTest, AMirrorOfAnEmptyListProcessesThePointAtOnce) {
  trackCount = 0;
  for (uint16_t key : {KEY_F3, KEY_F4}) {
    // Pick would not do here, since it expects an empty queue. The Space is there to be left over:
    // a key that waited for another would consume it.
    Type({key, KEY_SPACE});
    PickPoint();
    EXPECT_EQ(pc_.keyboard().pending(), 1) << std::hex << key << " waited for another key";
    EXPECT_EQ(cursorState.hideCount, 1);
    EXPECT_EQ(trackCount, 0);
    // Takes the leftover Space out, or the second key would find two keys pending.
    GetEvent(PICK_MASK);
  }
}

TEST_F(CommandKeysTest, FileKeysCancelledInThePromptDoNothing) {
  trackVectors[0] = {1, 2, 3, 4};
  trackCount = 1;
  const auto before = std::filesystem::directory_iterator(".");
  size_t files = std::distance(before, std::filesystem::directory_iterator());
  // Each file key is tried twice, its prompt left once with Esc and once with Enter and nothing
  // typed. The Enter that Pick adds then ends the loop.
  Pick({KEY_F7, KEY_ESC, KEY_F8, KEY_ESC, KEY_F7, KEY_ENTER, KEY_F8, KEY_ENTER, KEY_F10, KEY_ESC,
        KEY_F10, KEY_ENTER});
  // Only the number of directory entries is compared, so a file rewritten under its old name would
  // go unnoticed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            std::ptrdiff_t(files));
  EXPECT_EQ(trackCount, 1);
  EXPECT_EQ(abortEnabled, 1);
  EXPECT_EQ(cursorState.hideCount, 1);
}

// The prompt takes a bare name, so the files of a test go to its own current folder.
class InScratchFolder {
 public:
  InScratchFolder() : kept_(std::filesystem::current_path()), folder_(test_files::NewScratchFolder()) {
    std::filesystem::current_path(folder_);
  }
  ~InScratchFolder() {
    std::filesystem::current_path(kept_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path kept_, folder_;
};

// What F7 saves, F8 loads back exactly: lists drawn on screens up to 1024 x 768 and mirrored
// here on either axis (coordinates below 0 and past the screen), and lists edited by hand
// across the 16-bit range, with random settings.
TEST_F(CommandKeysTest, F8LoadsBackEveryListF7Saved) {
  InScratchFolder scratch;
  std::mt19937 random(18);
  auto between = [&](int lo, int hi) {
    return int16_t(std::uniform_int_distribution<int>(lo, hi)(random));
  };
  const uint16_t R = 0x1372, T = 0x1474;  // the name "rt"
  for (int round = 0; round < 12; ++round) {
    const int kind = round % 3;  // 0 and 1: mirrored on the real or imaginary axis; 2: edited
    trackCount = kind == 2 ? between(1, TRACK_CAPACITY) : between(1, MIRROR_BELOW - 1);
    for (int16_t i = 0; i < trackCount; ++i) {
      if (kind == 2) {
        trackVectors[i] = {between(INT16_MIN, INT16_MAX), between(INT16_MIN, INT16_MAX),
                           between(INT16_MIN, INT16_MAX), between(INT16_MIN, INT16_MAX)};
      } else {
        trackVectors[i] = {between(0, 1023), between(0, 767), between(0, 1023), between(0, 767)};
      }
    }
    if (kind == 0) MirrorTrackListX();
    if (kind == 1) MirrorTrackListY();
    gridShown = between(0, 1);
    colorByIteration = between(0, 1);
    showInitial = between(0, 1);
    const std::vector<TrackVector> saved(trackVectors, trackVectors + trackCount);
    const int16_t settings[] = {gridShown, colorByIteration, showInitial};
    Pick({KEY_F7, R, T, KEY_ENTER});

    for (TrackVector& v : trackVectors) v = {7, 7, 7, 7};
    trackCount = 0;
    gridShown ^= 1;
    colorByIteration ^= 1;
    showInitial ^= 1;
    // Esc stops the walk of the loaded list. The walk drops keys that come between two orbits
    // (and takes them as fast as they come), so while it runs Esc is typed afresh now and then
    // until an orbit sees it.
    Type({KEY_F8, R, T, KEY_ENTER});
    int safePoints = 0;
    pc_.setSafePointHook([&] {
      if (pauseEnabled && ++safePoints % 64 == 0 && pc_.keyboard().pending() == 0)
        pc_.keyboard().push(KEY_ESC);
    });
    EXPECT_THROW(PickPoint(), AbortRequest);
    pc_.setSafePointHook(nullptr);
    ClearAndRedraw();
    SCOPED_TRACE(testing::Message() << "round " << round);
    EXPECT_EQ(std::vector<TrackVector>(trackVectors, trackVectors + trackCount), saved);
    EXPECT_EQ(gridShown, settings[0]);
    EXPECT_EQ(colorByIteration, settings[1]);
    EXPECT_EQ(showInitial, settings[2]);
  }
}

TEST_F(CommandKeysTest, PickPointReturnsWithTheCursorHiddenOnce) {
  ASSERT_EQ(cursorState.hideCount, 1);
  Pick({});
  EXPECT_EQ(cursorState.hideCount, 1);
  // Insert with the trace lines off also returns: it processes the point under the mouse. The
  // Enter behind it is still waiting (and ends the wait should Insert not).
  traceLines = 0;
  Type({KEY_INSERT, KEY_ENTER});
  PickPoint();
  // Insert has switched the trace lines back on by the time PickPoint returns.
  EXPECT_EQ(traceLines, 1);
  EXPECT_EQ(cursorState.hideCount, 1);
  EXPECT_EQ(pc_.keyboard().pending(), 1) << "PickPoint went on past Insert";
}

// Every pointer key in both NumLock states moves one pixel its way; at an edge the move stops
// there. The last cases start in the corners of the 640x480 screen.
TEST_F(CommandKeysTest, PointerKeysMoveOnePixelAndStopAtTheEdges) {
  struct Case {
    int16_t x, y;
    uint16_t off, on;  // NumLock off and on
    int16_t wantX, wantY;
  };
  // The axes stop independently: Page Up from 0,0 still moves right to 1 while y stays 0.
  const Case cases[] = {
      {100, 100, KEY_HOME, KEY_KEYPAD_7, 99, 99},
      {100, 100, KEY_UP, KEY_KEYPAD_8, 100, 99},
      {100, 100, KEY_PAGE_UP, KEY_KEYPAD_9, 101, 99},
      {100, 100, KEY_LEFT, KEY_KEYPAD_4, 99, 100},
      {100, 100, KEY_RIGHT, KEY_KEYPAD_6, 101, 100},
      {100, 100, KEY_END, KEY_KEYPAD_1, 99, 101},
      {100, 100, KEY_DOWN, KEY_KEYPAD_2, 100, 101},
      {100, 100, KEY_PAGE_DOWN, KEY_KEYPAD_3, 101, 101},
      {0, 0, KEY_HOME, KEY_KEYPAD_7, 0, 0},
      {0, 0, KEY_LEFT, KEY_KEYPAD_4, 0, 0},
      {0, 0, KEY_UP, KEY_KEYPAD_8, 0, 0},
      {0, 0, KEY_PAGE_UP, KEY_KEYPAD_9, 1, 0},
      {0, 0, KEY_END, KEY_KEYPAD_1, 0, 1},
      {639, 479, KEY_PAGE_DOWN, KEY_KEYPAD_3, 639, 479},
      {639, 479, KEY_RIGHT, KEY_KEYPAD_6, 639, 479},
      {639, 479, KEY_DOWN, KEY_KEYPAD_2, 639, 479},
      {639, 479, KEY_HOME, KEY_KEYPAD_7, 638, 478},
  };
  for (const Case& c : cases) {
    for (uint16_t key : {c.off, c.on}) {
      // Puts the pointer back before each key, so the NumLock-on code starts where the NumLock-off
      // code did.
      MoveMouseTo(c.x, c.y);
      Pick({key});
      EXPECT_EQ(CursorX(), c.wantX) << std::hex << key << std::dec << " from " << c.x << "," << c.y;
      EXPECT_EQ(CursorY(), c.wantY) << std::hex << key << std::dec << " from " << c.x << "," << c.y;
    }
  }
}

}  // namespace
