// The session recorder: the script head, where each input falls (the gap lines), pointer
// moves coalesced to one a check, keys by name, the closing Alt-Q once, pictures as
// screenshots, a file that is never replaced, and a script the parser reads back.
#include "platform/host/script/recorder.h"

#include <gtest/gtest.h>

#include "platform/host/common/key_words.h"
#include "support/scratch_folder.h"

namespace {

using pc::MouseButton;
using pc::SessionRecorder;

class RecorderTest : public test_files::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    path_ = (folder_ / "session.play").string();
  }

  std::unique_ptr<SessionRecorder> create(std::vector<std::string> arguments = {},
                                          pc::PcSettings settings = {}) {
    std::vector<char*> argv;
    static char name[] = "quorvane";
    argv.push_back(name);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    std::string error;
    auto recorder =
        SessionRecorder::Create(path_, settings, int(argv.size()), argv.data(), error);
    EXPECT_TRUE(recorder) << error;
    return recorder;
  }
  std::string text() const { return test_files::ReadAll(path_); }
  // The lines after the head (the comment and three settings and the arguments).
  std::string body() const {
    std::string all = text();
    size_t at = 0;
    for (int line = 0; line < 5; ++line) at = all.find('\n', at) + 1;
    return all.substr(at);
  }

  // Checks at which the program polls with nothing to do and says it waits.
  static void waitChecks(SessionRecorder& r, int checks) {
    for (int i = 0; i < checks; ++i) {
      r.checkDone();
      r.statusCheck(false, true);
    }
  }

  std::string path_;
};

TEST_F(RecorderTest, HeadGivesTheMachineAndTheArguments) {
  pc::PcSettings settings;
  settings.board = pc::EGA_BOARD;
  settings.board.videoKb = 64;
  settings.input.mousePresent = false;
  create({"/e", "orbits.vec"}, settings).reset();
  std::string all = text();
  EXPECT_NE(all.find("\nsetting QUORVANE_BOARD=ega\nsetting QUORVANE_VIDEO_KB=64\n"
                     "setting QUORVANE_MOUSE=none\narguments /e orbits.vec\n"),
            std::string::npos)
      << all;

  // The script reads the head back.
  pc::Script script;
  pc::ScriptError error;
  ASSERT_TRUE(pc::ReadScriptFile(path_, script, error)) << error.message();
  ASSERT_EQ(script.settings.size(), 3u);
  EXPECT_EQ(script.settings[0].name, "QUORVANE_BOARD");
  EXPECT_EQ(script.settings[0].value, "ega");
  EXPECT_TRUE(script.hasArguments);
  EXPECT_EQ(script.arguments, (std::vector<std::string>{"/e", "orbits.vec"}));
}

TEST_F(RecorderTest, ArgumentsNoLineCanHoldAreLeftToTheCommandLine) {
  create({"my orbits.vec"}).reset();
  EXPECT_EQ(text().find("\narguments"), std::string::npos);
  EXPECT_NE(text().find("give them after --"), std::string::npos);
}

TEST_F(RecorderTest, AnExistingFileIsNeverReplaced) {
  test_files::WriteAll(path_, "precious\n");
  std::string error;
  char name[] = "quorvane";
  char* argv[] = {name, nullptr};
  EXPECT_FALSE(SessionRecorder::Create(path_, {}, 1, argv, error));
  EXPECT_NE(error.find("QUORVANE_RECORD=" + path_), std::string::npos) << error;
  EXPECT_NE(error.find("exists"), std::string::npos) << error;
  EXPECT_EQ(text(), "precious\n");
  EXPECT_FALSE(SessionRecorder::Create((folder_ / "no-such-dir" / "s.play").string(), {}, 1, argv, error));
}

TEST_F(RecorderTest, InputWhileTheProgramDrawsCountsChecksAndWhileItWaitsCountsTicks) {
  auto r = create();
  r->start(1000);
  // Waiting in the pick loop: a key four ticks after the start.
  waitChecks(*r, pc::IDLE_STATUS_CHECKS);
  r->key(0x1E61, 1004);  // 'a', at check 100
  // It draws for five checks; a key at the fifth, then one between checks (seen at the next).
  for (int i = 0; i < 5; ++i) {
    r->checkDone();
    r->statusCheck(true, false);
  }
  r->key(0x3062, 1004);  // 'b', at check 105: four checks between
  r->checkDone();
  r->statusCheck(true, false);
  r->checkDone();
  r->key(0x2E63, 1005);  // 'c', seen at check 107: one check between
  // Two keys at one check: the second follows at the next, with nothing between.
  r->statusCheck(true, false);
  r->key(0x2064, 1005);  // 'd', at check 107 as 'c' was
  // Back to waiting ('d' went to check 108): idle once quiet long enough after it, in the same
  // tick; then ten ticks later.
  waitChecks(*r, pc::IDLE_STATUS_CHECKS + 1);
  r->key(0x1265, 1005);
  waitChecks(*r, pc::IDLE_STATUS_CHECKS);
  r->key(0x2166, 1015);
  // Saying it waits, but too soon after an input to be idle (it has not taken the input yet):
  // the ticks alone, as for the wait for a second click, which says nothing and runs out by
  // itself; `idle` there would let that wait run out first in the replay.
  waitChecks(*r, 3);
  r->key(0x2267, 1016);
  r->checkDone();
  r->statusCheck(false, false);
  r->button(MouseButton::Left, true, 1017);
  r->checkDone();
  r->statusCheck(false, false);
  r->button(MouseButton::Left, false, 1019);
  EXPECT_EQ(body(),
            "after 4\nidle\nkey a\n"
            "checks 4\nkey b\n"
            "checks 1\nkey c\n"
            "key d\n"
            "idle\nkey e\n"
            "after 10\nidle\nkey f\n"
            "after 1\nkey g\n"
            "after 1\npress left\n"
            "after 2\nrelease left\n");
}

// The second press of a double click comes while the program waits; the release after it
// between checks, on the program's way to drawing the orbit. It is seen at the next check,
// after drawing: the replay must not wait for the program to be idle (the orbit drawn) first.
TEST_F(RecorderTest, InputBetweenChecksTakesTheWorkOnTheWayToTheNextCheck) {
  auto r = create();
  r->start(0);
  waitChecks(*r, pc::IDLE_STATUS_CHECKS);
  r->button(MouseButton::Left, true, 0);
  r->checkDone();
  r->pointer(30, 40, 0);
  r->button(MouseButton::Left, false, 0);
  r->key(0x1E61, 0);
  EXPECT_EQ(body(), "idle\npress left\n") << "whether the program drew is not known yet";
  r->statusCheck(true, false);
  r->checkDone();
  EXPECT_EQ(body(), "idle\npress left\nmove 30 40\nrelease left\nkey a\n");
}

// A key while the program polls after drawing: the drawing is counted in checks first, so the
// replay does not apply the key in the middle of it when its own clock runs slower than the
// live one did (a fast pace draws many checks a tick).
TEST_F(RecorderTest, DrawingBeforeAPollIsCountedInChecks) {
  auto r = create();
  r->start(0);
  waitChecks(*r, pc::IDLE_STATUS_CHECKS);
  r->key(0x1E61, 0);  // 'a', at check 100
  for (int i = 0; i < 600; ++i) {
    r->checkDone();
    r->statusCheck(true, false);  // drew before checks 101 to 700
  }
  waitChecks(*r, 3);
  r->key(0x3062, 2);  // 'b', at check 703, two ticks after 'a'
  EXPECT_EQ(body(), "idle\nkey a\nchecks 600\nafter 2\nkey b\n");
}

TEST_F(RecorderTest, PointerMovesAreTheOnePositionTheProgramSawAtEachCheck) {
  auto r = create();
  r->start(0);
  r->statusCheck(true, false);
  r->pointer(10, 10, 0);
  r->pointer(11, 12, 0);
  r->pointer(12, 14, 0);
  r->checkDone();
  r->statusCheck(true, false);  // the program saw (12, 14) at check 1
  r->pointer(12, 14, 0);  // no move
  r->checkDone();
  r->statusCheck(true, false);
  r->pointer(20, 20, 0);
  r->pointer(12, 14, 0);  // and back, within one check: no move either
  r->checkDone();
  r->statusCheck(true, false);
  r->pointer(30, 40, 0);
  r->button(MouseButton::Left, true, 0);  // the move goes first, the press at the next check
  r->button(MouseButton::Left, false, 0);
  r->checkDone();
  r->statusCheck(true, false);
  r->button(MouseButton::Right, true, 0);
  EXPECT_EQ(body(),
            "move 12 14\n"
            "checks 2\nmove 30 40\npress left\nrelease left\n"
            "press right\n");
}

TEST_F(RecorderTest, KeysByNameWithTheNumLockTheyNeedAndRawWordsOtherwise) {
  auto r = create();
  r->start(0);
  const uint16_t words[] = {
      0x011B,  // Esc
      0x4737,  // keypad 7 with NumLock on: Home in that state
      0x4838,  // Up, NumLock still on
      0x4700,  // Home with NumLock off
      pc::KEY_ALT_Q,
      0x1414,  // Ctrl-T
      0x3B00,  // F1
      0x0423,  // '#' starts a comment in a script: raw
      0x0000,  // no key gives it
      0x3920,  // Space
  };
  for (uint16_t word : words) {
    r->statusCheck(true, false);
    r->key(word, 0);
    r->checkDone();
  }
  EXPECT_EQ(body(),
            "key Esc\n"
            "numlock on\nkey Home\n"
            "key Up\n"
            "numlock off\nkey Home\n"
            "key Alt-Q\nkey Ctrl-T\nkey F1\nkey 0x0423\nkey 0x0000\nkey Space\n");
  // Read back, the keys type the same words.
  pc::Script script;
  pc::ScriptError error;
  ASSERT_TRUE(pc::ReadScriptFile(path_, script, error)) << error.message();
  bool numLock = false;
  size_t next = 0;
  for (const pc::ScriptCommand& command : script.commands) {
    if (command.op == pc::ScriptOp::NumLock) numLock = command.on;
    if (command.op != pc::ScriptOp::Keys) continue;
    ASSERT_LT(next, std::size(words));
    EXPECT_EQ(script.keys(command)[0].word(numLock), words[next]) << script.text(command);
    ++next;
  }
  EXPECT_EQ(next, std::size(words));
}

TEST_F(RecorderTest, TheClosingAltQIsWrittenOnceAndNothingAfterIt) {
  auto r = create();
  r->start(0);
  r->statusCheck(true, false);
  r->key(0x1E61, 0);
  r->checkDone();
  r->statusCheck(true, false);
  r->closing(0);
  r->checkDone();
  for (int i = 0; i < 3; ++i) {
    r->statusCheck(true, false);
    r->closing(0);
    r->key(0x1E61, 0);
    r->pointer(5, 5, 0);
    r->screenshot("late.png", 0);
    r->checkDone();
  }
  r.reset();
  EXPECT_EQ(body(), "key a\nkey Alt-Q\n");
}

TEST_F(RecorderTest, APictureTakesNoCheckOfItsOwn) {
  auto r = create();
  r->start(0);
  r->statusCheck(true, false);
  r->key(0x1E61, 0);  // check 1
  r->checkDone();
  for (int i = 0; i < 3; ++i) {
    r->statusCheck(true, false);
    r->checkDone();
  }
  r->statusCheck(true, false);
  r->screenshot("quorvane-0001.png", 0);  // check 5: three checks between
  r->key(0x3062, 0);                      // at the same check, right after the picture
  waitChecks(*r, pc::IDLE_STATUS_CHECKS + 1);
  r->screenshot("quorvane-0002.png", 7);
  EXPECT_EQ(body(),
            "key a\nchecks 3\nscreenshot quorvane-0001.png\nkey b\n"
            "after 7\nidle\nscreenshot quorvane-0002.png\n");
}

TEST_F(RecorderTest, EveryLineIsInTheFileAsSoonAsItIsComplete) {
  auto r = create();
  r->start(0);
  r->statusCheck(true, false);
  r->key(0x1E61, 0);
  // No flush, no close: the line is there already, as it would be after a kill.
  EXPECT_EQ(body(), "key a\n");
  r->pointer(7, 8, 0);
  EXPECT_EQ(body(), "key a\n") << "a move is written once the check it was seen at is over";
}

TEST_F(RecorderTest, AFullDiskStopsTheRecordingAndLeavesOnlyCompleteLines) {
  auto r = create();
  r->start(0);
  size_t head = text().size();
  {
    // Room for the head, one key line and a part of the next.
    test_files::FileSizeLimit limit(head + 10);
    r->statusCheck(true, false);
    r->key(0x1E61, 0);
    EXPECT_TRUE(r->writing());
    testing::internal::CaptureStderr();
    r->statusCheck(true, false);
    r->key(0x011B, 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r->writing());
    EXPECT_NE(err.find("the recording stops here"), std::string::npos) << err;
  }
  r->statusCheck(true, false);
  r->key(0x3062, 0);  // the session goes on; nothing more is written
  // The part of the Esc line that fitted is gone again.
  EXPECT_EQ(text().substr(head), "key a\n");
}

}  // namespace
