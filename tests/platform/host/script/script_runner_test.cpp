#include "platform/host/script/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host/script/test_programs.h"
#include "platform/monitor/png.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out, err;
};

Outcome Play(const std::string& text, pc::ProgramMain main = DrawProgram,
             long long giveUpChecks = pc::GIVE_UP_CHECKS) {
  pc::Script script;
  pc::ScriptError error;
  std::istringstream in(text);
  EXPECT_TRUE(pc::ParseScript(in, "t.play", script, error)) << error.message();
  pc::Pc machine(pc::PcSettings{pc::VGA_BOARD, {}, {}});
  pc::ScriptRunner runner(machine, script, giveUpChecks);
  char name[] = "test";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = runner.run(main, 1, argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScriptRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorvane-hosts-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(ScriptRunnerTest, ScreenshotAndDumpShowWhatTheProgramDrew) {
  Outcome run = Play("idle\n"
                 "expect-mode 12\n"
                 "expect-index 8 10 4\n"
                 "expect-index 23 19 4\n"
                 "expect-index 24 19 0\n"
                 "expect-index 8 9 0\n"
                 "expect-rgb 8 10 170 0 0\n"
                 "screenshot " + file("s.png") + "\n"
                 "dump " + file("d.pgm") + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 3) << "Alt-Q typed at the end of the script";
  EXPECT_NE(run.out.find("draw program\n"), std::string::npos);

  std::string pgm = Slurp(dir_ / "d.pgm");
  const std::string header = "P5\n640 480\n255\n";
  ASSERT_EQ(pgm.size(), header.size() + 640 * 480);
  EXPECT_EQ(pgm.substr(0, header.size()), header);
  auto index = [&](int x, int y) { return int(uint8_t(pgm[header.size() + y * 640 + x])); };
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; x += 5) {
      bool inBlock = x >= 8 && x < 24 && y >= 10 && y < 20;
      ASSERT_EQ(index(x, y), inBlock ? 4 : 0) << x << "," << y;
    }
  }

  pc::Picture png;
  ASSERT_TRUE(pc::ReadPng(file("s.png"), png));
  EXPECT_EQ(png.width, 640);  // one pixel per screen pixel, whatever the aspect
  EXPECT_EQ(png.height, 480);
  EXPECT_EQ(png.rgb[10 * 640 + 8], 0xAA0000u);
  EXPECT_EQ(png.rgb[0], 0x000000u);
}

TEST_F(ScriptRunnerTest, MouseAndKeysReachTheProgramInOrder) {
  Outcome run = Play("move 100 50\n"
                 "click\n"
                 "move 101 52\n"
                 "press left\n"
                 "release left\n"
                 "key F1 a\n"
                 "numlock on\n"
                 "key Home\n"
                 "numlock off\n"
                 "type Hi\n"
                 "key 0x1234\n"
                 "idle\n"
                 "expect-index 100 50 15\n"
                 "expect-index 101 52 14\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 3);
  // The second press comes after the first click's 8-tick gap; each key as typed, Home with
  // NumLock on as the keypad's 7.
  EXPECT_EQ(run.out,
            "draw program\n"
            "press 100 50 0\n"
            "press 101 52 8\n"
            "F1 101 52\n"
            "key 1E61\n"
            "key 4737\n"
            "key 2348\n"
            "key 1769\n"
            "key 1234\n");
}

TEST_F(ScriptRunnerTest, VirtualTimeIsFixedPerStatusCheck) {
  Outcome run = Play("key t\n"
                 "wait 10\n"
                 "key t\n"
                 "move 5 5\n"
                 "click\n"
                 "click\n"
                 "double-click\n"
                 "idle\n");
  EXPECT_EQ(run.code, 3);
  std::istringstream in(run.out);
  std::string word;
  std::vector<unsigned> ticks, presses;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    fields >> word;
    unsigned a = 0, b = 0, t = 0;
    if (word == "ticks") {
      fields >> t;
      ticks.push_back(t);
    } else if (word == "press") {
      fields >> a >> b >> t;
      presses.push_back(t);
    }
  }
  ASSERT_EQ(ticks.size(), 2u) << run.out;
  // 10 ticks and the status check of the second key: 2561 checks of 1/256 tick.
  EXPECT_GE(ticks[1] - ticks[0], 10u);
  EXPECT_LE(ticks[1] - ticks[0], 11u);
  ASSERT_EQ(presses.size(), 4u) << run.out;
  EXPECT_GT(presses[1] - presses[0], 7u) << "a click is followed by more than 7 ticks";
  EXPECT_GT(presses[2] - presses[1], 7u);
  EXPECT_EQ(presses[3], presses[2]) << "a double click's presses come on successive checks";
}

TEST_F(ScriptRunnerTest, TheSameScriptGivesTheSameRun) {
  std::string script = "move 300 200\nclick\nkey t\nmove 310 201\ndouble-click\nkey t\n"
                       "idle\ndump " +
                       file("a.pgm") + "\n";
  Outcome first = Play(script);
  std::string firstDump = Slurp(dir_ / "a.pgm");
  Outcome second = Play(script);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.code, second.code);
  EXPECT_EQ(firstDump, Slurp(dir_ / "a.pgm"));
  EXPECT_FALSE(firstDump.empty());
}

TEST_F(ScriptRunnerTest, OutcomesAndTheirExitCodes) {
  struct Case {
    std::string script;
    int code;
    std::string err;  // a part of standard error; empty: nothing at all
  };
  const Case cases[] = {
      {"idle\nexpect-index 8 10 5\n", 1, "t.play:2: expect-index 8 10 5: wanted index 5, found index 4"},
      {"idle\nexpect-mode 13\n", 1, "t.play:2: expect-mode 13: wanted mode 13, found mode 12"},
      {"idle\nexpect-rgb 8 10 1 2 3\n", 1, "wanted rgb 1 2 3, found rgb 170 0 0"},
      // A point off the current mode's screen is a mistake in the script, not a clamp or a
      // failed expectation, whether the program still runs or has ended (text mode: 720x400).
      {"idle\nexpect-index 640 10 0\n", 2,
       "t.play:2: expect-index 640 10 0: x 640 is outside the 640x480 screen of mode 12h"},
      {"idle\nexpect-rgb 1 480 0 0 0\n", 2, "y 480 is outside the 640x480 screen"},
      {"move 10 480\nkey t\n", 2, "t.play:1: move 10 480: y 480 is outside the 640x480 screen"},
      {"key Alt-Q\nexpect-index 720 0 0\n", 2, "x 720 is outside the 720x400 screen of mode 03h"},
      {"key Alt-Q\nexpect-exit 4\n", 1, "t.play:2: expect-exit 4: wanted exit code 4, found exit code 3"},
      {"idle\nexpect-exit 3\n", 1, "wanted exit code 3, found the program is still running"},
      {"key Alt-Q\nexpect-exit 3\nexpect-mode 3\nexpect-index 0 0 0\n", 3, ""},
      {"key x\nexpect-exit 5\n", 5, ""},
      // The key is read in the status check that typed it, and the program ends there.
      {"key Alt-Q\nmove 1 1\n", 2, "t.play:2: move 1 1: the program has ended"},
      {"key Alt-Q\nwait 1\n", 2, "t.play:2: wait 1: the program has ended"},
      // A command under way when the program ends counts as done; what follows must only look.
      {"key Alt-Q a\nidle\n", 2, "t.play:2: idle: the program has ended"},
      {"key Alt-Q a\nexpect-exit 3\ndump /dev/null\n", 3, ""},
      {"", 3, ""},
      // A file that cannot be written has its own code, whatever the program exits with.
      {"idle\nscreenshot /nonexistent-dir/x.png\nkey x\n", 3,
       "t.play:2: screenshot /nonexistent-dir/x.png: could not save /nonexistent-dir/x.png: No "
       "such file or directory\n"},
      {"key x\ndump /nonexistent-dir/x.pgm\nexpect-mode 7\n", 3, "could not save"},
      // Control bytes in a message are shown escaped.
      {"idle\nscreenshot /nonexistent-dir/\x1b[2J.png\n", 3,
       "could not save /nonexistent-dir/\\x1B[2J.png: No such"},
  };
  for (const Case& c : cases) {
    Outcome run = Play(c.script);
    EXPECT_EQ(run.code, c.code) << c.script << run.err;
    if (c.err.empty())
      EXPECT_EQ(run.err, "") << c.script;
    else
      EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << " gave: " << run.err;
  }
}

// Work that draws nothing for a long time is not a wait: idle lasts until the program says it
// waits for input again.
TEST_F(ScriptRunnerTest, IdleWaitsOutWorkThatDrawsNothing) {
  Outcome run = Play("key a\nidle\nexpect-index 0 0 15\n"
                     "key b\nidle\nexpect-index 1 0 15\n",
                     SilentWorkProgram);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 3);
}

// A named pipe nobody reads fails the screenshot at once; the run goes on to its end.
TEST_F(ScriptRunnerTest, AScreenshotIntoAPipeNobodyReadsFailsAtOnce) {
  ASSERT_EQ(mkfifo(file("pipe.png").c_str(), 0600), 0);
  Outcome run = Play("idle\nscreenshot " + file("pipe.png") + "\nkey x\n");
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find("could not save " + file("pipe.png") + ": nothing reads from the pipe\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("draw program\n"), std::string::npos);
}

// A picture on standard output is the whole of standard output: the program's console text
// goes to standard error then. A picture that goes elsewhere leaves it on standard output.
TEST_F(ScriptRunnerTest, APictureOnStandardOutputSendsTheConsoleToStandardError) {
  for (const char* target : {"/dev/stdout", "-"}) {
    for (const char* command : {"screenshot", "dump"}) {
      Outcome run = Play(std::string("idle\n") + command + " " + target + "\n");
      EXPECT_EQ(run.code, 3) << command << " " << target << ": " << run.err;
      const std::string start = command[0] == 's' ? "\x89PNG\r\n" : "P5\n640 480\n255\n";
      EXPECT_EQ(run.out.substr(0, start.size()), start) << command << " " << target;
      EXPECT_EQ(run.err, "draw program\n") << command << " " << target;
    }
  }
  // Standard output sent into a file (as the test's capture does) is still a stream: two
  // pictures follow each other there, and no file is renamed over it.
  Outcome two = Play("idle\nscreenshot /dev/stdout\nscreenshot /dev/stdout\n");
  const std::string png = "\x89PNG\r\n";
  ASSERT_EQ(two.out.rfind(png, 0), 0u);
  EXPECT_NE(two.out.find(png, png.size()), std::string::npos) << "one picture only";

  Outcome run = Play("idle\nscreenshot " + file("s.png") + "\ndump /dev/null\n");
  EXPECT_EQ(run.out, "draw program\n");
  EXPECT_EQ(run.err, "");
}

// The program's last console line, left open as its error messages leave it, or ended.
int EndsOpen(int, char**) {
  consoleWrite("Press any key...", 16);
  return 0;
}
int EndsClosed(int, char**) {
  consoleWrite("done\n", 5);
  return 0;
}

// What the run writes to the console stream, given as a file on fd: the run, then a mark of
// our own, read back from readFd up to the mark (a terminal passes its bytes on in its own
// time).
std::string ConsoleOfRun(pc::ProgramMain main, int fd, int readFd) {
  std::FILE* stream = fdopen(dup(fd), "w");
  {
    pc::Script script;
    pc::Pc machine(pc::PcSettings{pc::VGA_BOARD, {}, {}});
    machine.machine().setConsoleStream(stream);
    pc::ScriptRunner runner(machine, script);
    char name[] = "test";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(runner.run(main, 1, argv), 0);
  }
  std::fputc('#', stream);
  std::fclose(stream);
  std::string text;
  for (char c = 0; c != '#';) {
    pollfd ready{readFd, POLLIN, 0};
    if (poll(&ready, 1, 30000) != 1 || read(readFd, &c, 1) != 1) return text + "(no mark)";
    if (c != '#') text += c;
  }
  return text;
}

// A shell's prompt after the program starts on a line of its own: an open line is ended on a
// terminal, and only there.
TEST(ConsoleLineAtTheEnd, AnOpenLineIsEndedOnATerminalOnly) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios raw;
  ASSERT_EQ(tcgetattr(terminal, &raw), 0);
  cfmakeraw(&raw);  // the bytes as written, without the terminal's CR before LF
  ASSERT_EQ(tcsetattr(terminal, TCSANOW, &raw), 0);
  EXPECT_EQ(ConsoleOfRun(EndsOpen, terminal, master), "Press any key...\n");
  EXPECT_EQ(ConsoleOfRun(EndsClosed, terminal, master), "done\n");
  close(terminal);
  close(master);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(ConsoleOfRun(EndsOpen, ends[1], ends[0]), "Press any key...");
  close(ends[0]);
  close(ends[1]);
}

// The closing Alt-Q is typed again while the program runs on, but a program that reads and
// ignores every key is still stopped after the hour.
// A host showing the run has a turn after every status check; a script kept open types no
// closing Alt-Q, so the program runs on until the host stops it.
TEST_F(ScriptRunnerTest, AKeptScriptTypesNoAltQAndTheHostHasATurnAtEveryCheck) {
  pc::Script script;
  pc::ScriptError error;
  std::istringstream in("checks 10\nkey t\nidle\n");
  ASSERT_TRUE(pc::ParseScript(in, "t.play", script, error)) << error.message();
  for (bool keep : {false, true}) {
    pc::Pc machine(pc::PcSettings{pc::VGA_BOARD, {}, {}});
    pc::ScriptRunner runner(machine, script);
    runner.closeAtEnd(!keep);
    long long turns = 0, turnsAfterEnd = 0;
    uint32_t startTicks = machine.clock().ticks();
    runner.afterStatusCheck([&] {
      ++turns;
      if (runner.scriptEnded() && ++turnsAfterEnd == 40 * pc::STATUS_CHECKS_PER_TICK)
        throw pc::HostStop{7};
    });
    char name[] = "test";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStdout();
    int code = runner.run(DrawProgram, 1, argv);
    std::string out = testing::internal::GetCapturedStdout();
    // DrawProgram returns 3 after Alt-Q; kept, it is stopped by the host 40 ticks on.
    EXPECT_EQ(code, keep ? 7 : 3) << keep;
    EXPECT_NE(out.find("ticks"), std::string::npos) << out;
    EXPECT_FALSE(runner.faulted());
    // One turn a check: the virtual clock moved by 1/256 tick each time.
    EXPECT_EQ(turns / pc::STATUS_CHECKS_PER_TICK,
              static_cast<long long>(machine.clock().ticks() - startTicks)) << keep;
  }
}

TEST_F(ScriptRunnerTest, AProgramThatIgnoresAltQIsStopped) {
  Outcome run = Play("idle\n", DeafProgram);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("t.play: the program did not end after Alt-Q at the end of the script "
                         "(still running after an hour of virtual time)"),
            std::string::npos)
      << run.err;
}

// Busy for ever, with Alt-Q never read (and the keys typed before it filling the buffer): the
// runner gives up instead of running on, here after 100 ticks.
TEST_F(ScriptRunnerTest, AProgramStillBusyLongAfterAltQIsStopped) {
  for (const char* script : {"", "type abcdefghijklmnopq\n"}) {
    Outcome run = Play(script, BusyProgram, 100 * pc::STATUS_CHECKS_PER_TICK);
    EXPECT_EQ(run.code, 1) << script;
    EXPECT_NE(run.err.find("t.play: the program did not end after Alt-Q at the end of the script "
                           "(still running after 100 ticks of virtual time)"),
              std::string::npos)
        << run.err;
  }
  Outcome run = Play("idle\n", BusyProgram, 100 * pc::STATUS_CHECKS_PER_TICK);
  EXPECT_NE(run.err.find("t.play:1: idle: wanted idle, found still busy after 100 ticks"),
            std::string::npos)
      << run.err;
}

TEST_F(ScriptRunnerTest, PlayScriptReportsScriptErrorsBeforeRunning) {
  std::ofstream(dir_ / "bad.play") << "idle\nfly 1 2\n";
  char name[] = "test";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = pc::PlayScript(file("bad.play"), DrawProgram, 1, argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out, "") << "the program must not have started";
  EXPECT_EQ(err, file("bad.play") + ":2: unknown command 'fly'\n");
}

std::vector<unsigned> TicksPrinted(const std::string& out) {
  std::vector<unsigned> ticks;
  std::istringstream in(out);
  std::string word;
  unsigned value = 0;
  while (in >> word)
    if (word == "ticks" && in >> value) ticks.push_back(value);
  return ticks;
}

TEST_F(ScriptRunnerTest, ChecksCountTheProgramsProgressAndAfterCountsTicksSinceTheLastInput) {
  // 512 checks are two ticks, whatever the phase of the first key.
  std::vector<unsigned> ticks = TicksPrinted(Play("key t\nchecks 511\nkey t\n").out);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[1] - ticks[0], 2u);
  // The next input comes at the check where the clock has counted five ticks more.
  ticks = TicksPrinted(Play("key t\nafter 5\nkey t\nafter 0\nkey t\n").out);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[1] - ticks[0], 5u);
  EXPECT_EQ(ticks[2] - ticks[1], 0u) << "after 0 takes no check";
  // Ticks that have passed already take nothing.
  EXPECT_EQ(Play("key t\nwait 10\nafter 3\nkey t\n").out, Play("key t\nwait 10\nkey t\n").out);
}

// Prints its arguments and whether the mouse driver answers, and returns 4.
int ReportProgram(int argc, char** argv) {
  std::string line = "args";
  for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
  Registers r{};
  callInterrupt(0x33, r);
  line += r.ax ? " mouse\n" : " no-mouse\n";
  consoleWrite(line.data(), line.size());
  return 4;
}

class ScriptHeadTest : public ScriptRunnerTest {
 protected:
  void TearDown() override {
    ::unsetenv("QUORVANE_MOUSE");
    ::unsetenv("QUORVANE_PACE");
    ScriptRunnerTest::TearDown();
  }
  Outcome play(const std::string& text, std::vector<std::string> arguments = {}) {
    std::ofstream(dir_ / "s.play") << text;
    std::vector<char*> argv;
    static char name[] = "test";
    argv.push_back(name);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = pc::PlayScript(file("s.play"), ReportProgram, int(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {code, out, err};
  }
};

TEST_F(ScriptHeadTest, TheScriptsSettingsAndArgumentsSetUpTheRun) {
  Outcome run = play("setting QUORVANE_MOUSE=none\narguments /e orbits.vec\n");
  EXPECT_EQ(run.code, 4) << run.err;
  EXPECT_EQ(run.out, "args /e orbits.vec no-mouse\n");
  // The script's setting over the environment's; the command line's arguments over the
  // script's.
  ::setenv("QUORVANE_MOUSE", "none", 1);
  EXPECT_EQ(play("setting QUORVANE_MOUSE=present\narguments /e\n", {"/x"}).out, "args /x mouse\n");
  EXPECT_EQ(play("idle\n").out, "args no-mouse\n");
}

// The program's switches begin with '/': an absolute path to a file in the script's arguments
// reaches it as a path it cannot take for switches, as one on the command line does.
TEST_F(ScriptHeadTest, AnAbsolutePathToAFileIsAFileInTheScriptAsOnTheCommandLine) {
  const fs::path walk = fs::absolute(dir_ / "walk.vec");
  std::ofstream(walk) << "GRID = ON\n";
  for (bool inScript : {true, false}) {
    Outcome run = inScript ? play("arguments /e " + walk.string() + "\n")
                           : play("idle\n", {"/e", walk.string()});
    std::istringstream words(run.out);
    std::string args, sw, path;
    words >> args >> sw >> path;
    EXPECT_EQ(sw, "/e") << "a switch stays a switch";
    ASSERT_FALSE(path.empty()) << run.out;
    EXPECT_NE(path[0], '/') << path;
    EXPECT_TRUE(fs::equivalent(path, walk)) << path;
  }
  EXPECT_EQ(play("arguments /nowhere.vec\n").out, "args /nowhere.vec mouse\n")
      << "a path to no file is left to the program";
}

TEST_F(ScriptHeadTest, ASettingThatIsNotValidIsTheScriptsMistake) {
  Outcome run = play("# head\nsetting QUORVANE_BOARD=cga\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "") << "the program must not have started";
  EXPECT_EQ(run.err.rfind(file("s.play") + ":2: quorvane: QUORVANE_BOARD=cga is not a board; ", 0), 0u)
      << run.err;
}

TEST_F(ScriptHeadTest, ThePaceIsAcceptedAndLeavesVirtualTimeAsItIs) {
  const std::string script = "key t\nwait 3\nkey t\n";
  std::ofstream(dir_ / "t.play") << script;
  auto ticks = [&] {
    char name[] = "test";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStdout();
    int code = pc::PlayScript(file("t.play"), DrawProgram, 1, argv);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 3);
    return TicksPrinted(out);
  };
  std::vector<unsigned> unpaced = ticks();
  for (const char* pace : {"220", "xt", "max"}) {
    ::setenv("QUORVANE_PACE", pace, 1);
    EXPECT_EQ(ticks(), unpaced) << pace;
  }
}

}  // namespace
