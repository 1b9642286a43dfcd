/*
 * Feeds script text to the parser and compares what comes back: the commands in order, the
 * settings and arguments of the head, or the file, line and reason of an error. Short texts go
 * through Parse, names on disk through ReadScriptFile, and the size and memory tests through
 * GeneratedLines, which serves huge scripts without storing them. A command's numbers, keys, path
 * and text are fetched by handing the command back to its Script, so the two belong together. Many
 * expectations spell out message wording and limits, so changing either in the parser means
 * changing them here.
 */
#include "platform/host/script/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <sstream>
#include <streambuf>

namespace {

using pc::ParseScript;
using pc::Script;
using pc::ScriptError;
using pc::ScriptOp;
using testing::ElementsAre;

// The fixed name "t.play" comes back in ScriptError, where the error tests look for it as the file
// and as the start of the message.
bool Parse(const std::string& text, Script& script, ScriptError& error) {
  std::istringstream in(text);
  return ParseScript(in, "t.play", script, error);
}

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  Script s;
  ScriptError e;
  ASSERT_TRUE(Parse("# a comment\n"
                    "\n"
                    "move 10 20   # trailing comment\r\n"
                    "press left\n"
                    "release right\n"
                    "click\n"
                    "click right\n"
                    "double-click\n"
                    "key F1 Esc a 0x1000 Alt-Q Ctrl-T\n"
                    "type a#b c\n"
                    "numlock on\n"
                    "wait 18\n"
                    "idle\n"
                    "screenshot out.png\n"
                    "dump out.pgm\n"
                    "expect-index 1 2 15\n"
                    "expect-rgb 1 2 255 0 85\n"
                    "expect-mode 12\n"
                    "expect-exit 0\n",
                    s, e))
      << e.message();
  // Nineteen lines less the comment and the blank one give 17 commands; the indices below follow
  // the order of the text, so a line added in the middle shifts those after it.
  ASSERT_EQ(s.commands.size(), 17u);
  EXPECT_EQ(s.commands[0].op, ScriptOp::Move);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_THAT(s.numbers(s.commands[0]), ElementsAre(10, 20));
  EXPECT_EQ(s.commands[2].button, pc::MouseButton::Right);
  // A click that names no button is a left click.
  EXPECT_EQ(s.commands[3].button, pc::MouseButton::Left);
  EXPECT_EQ(s.commands[4].button, pc::MouseButton::Right);

  std::span<const pc::KeyWords> keys = s.keys(s.commands[6]);
  ASSERT_EQ(keys.size(), 6u);
  // A key word has the scan code in its high byte and the character in its low byte: 'a' is
  // 0x1E61, scan code 1E and ASCII 61. A key with no character has 0 there, so Alt-Q gives the
  // same word as the literal 0x1000.
  EXPECT_EQ(keys[0].numLockOff, 0x3B00);
  EXPECT_EQ(keys[1].numLockOff, 0x011B);
  EXPECT_EQ(keys[2].numLockOff, 0x1E61);
  EXPECT_EQ(keys[3].numLockOff, 0x1000);
  EXPECT_EQ(keys[4].numLockOff, 0x1000);
  EXPECT_EQ(keys[5].numLockOff, 0x1414);

  // type keeps the rest of the line, '#' and blanks included.
  std::span<const pc::KeyWords> typed = s.keys(s.commands[7]);
  // The five characters of "a#b c" give five keys; index 1 is the '#' (ASCII 23) and index 3 the
  // blank (ASCII 20).
  ASSERT_EQ(typed.size(), 5u);
  EXPECT_EQ(typed[1].numLockOff, 0x0423);
  EXPECT_EQ(typed[3].numLockOff, 0x3920);

  EXPECT_TRUE(s.commands[8].on);
  EXPECT_THAT(s.numbers(s.commands[9]), ElementsAre(18));
  EXPECT_EQ(s.path(s.commands[11]), "out.png");
  EXPECT_EQ(s.text(s.commands[11]), "screenshot out.png");
  // The text of a command keeps its trailing comment but not the carriage return of a CR LF line
  // end.
  EXPECT_EQ(s.text(s.commands[0]), "move 10 20   # trailing comment");
  EXPECT_THAT(s.numbers(s.commands[14]), ElementsAre(1, 2, 255, 0, 85));
  EXPECT_EQ(s.number(s.commands[15], 0), 0x12);  // modes are hexadecimal
  EXPECT_EQ(s.commands[16].op, ScriptOp::ExpectExit);
}

TEST(ScriptParser, ReportsTheLineAndReasonOfTheFirstMistake) {
  struct Case {
    const char* text;
    int line;
    const char* reason;  // a part of the reason
  };
  // Numbers too big for an int, such as 99999999999, must still be reported as too large or too
  // small and quoted as written, not wrapped into range or called no number. The limit for a mode
  // is shown in hexadecimal too, as FF. Cases of several lines check that the line named is the
  // one with the mistake, blank and comment lines counted.
  const Case cases[] = {
      {"jump 1 2\n", 1, "unknown command 'jump'"},
      {"idle\nmove 1\n", 2, "expected: move X Y"},
      {"move 1 2 3\n", 1, "expected: move X Y"},
      {"move -1 2\n", 1, "x -1 is too small (at least 0)"},
      {"move 1 4096\n", 1, "y 4096 is too large (at most 4095)"},
      {"move 99999999999 2\n", 1, "x 99999999999 is too large (at most 4095)"},
      {"move -99999999999 2\n", 1, "x -99999999999 is too small (at least 0)"},
      {"move 1 y\n", 1, "'y' is not a number"},
      {"press middle\n", 1, "unknown button 'middle'"},
      {"click left right\n", 1, "expected: click"},
      {"key\n", 1, "at least one key"},
      {"key F11\n", 1, "unknown key 'F11'"},
      {"key 0x10000\n", 1, "unknown key"},
      {"key Enter Nope\n", 1, "unknown key 'Nope'"},
      {"type\n", 1, "type needs text"},
      {"type caf\xc3\xa9\n", 1, "cannot type character"},
      {"numlock maybe\n", 1, "on or off"},
      {"wait\n", 1, "expected: wait"},
      {"wait 2000000\n", 1, "ticks 2000000 is too large (at most 1000000)"},
      {"screenshot\n", 1, "screenshot FILE"},
      {"expect-index 1 2 256\n", 1, "index 256 is too large (at most 255)"},
      {"expect-rgb 1 2 3 4\n", 1, "expect-rgb X Y R G B"},
      {"expect-mode 1G\n", 1, "not a hexadecimal number"},
      {"expect-mode 100\n", 1, "mode 100 is too large (at most FF)"},
      {"expect-mode 0x1FFFFFFFFF\n", 1, "mode 0x1FFFFFFFFF is too large (at most FF)"},
      {"expect-exit -1\n", 1, "exit code -1 is too small (at least 0)"},
      {"# fine\n\n  idle\nexpect-exit\n", 4, "expect-exit CODE"},
      {"checks -1\n", 1, "status checks -1 is too small (at least 0)"},
      {"checks 1000000000000\n", 1,
       "status checks 1000000000000 is too large (at most 2147483647)"},
      {"checks 12x\n", 1, "status checks '12x' is not a number"},
      {"checks\n", 1, "expected: checks N"},
      {"after 99999999999999999999\n", 1,
       "ticks 99999999999999999999 is too large (at most 1000000)"},
      {"idle\nsetting QUORVANE_BOARD=ega\n", 2, "only come before the first other command"},
      {"move 1 1\narguments /e\n", 2, "only come before the first other command"},
      {"setting QUORVANE_COLOUR=1\n", 1, "unknown machine setting 'QUORVANE_COLOUR'"},
      {"setting QUORVANE_BOARD\n", 1, "NAME=VALUE"},
      {"setting =ega\n", 1, "NAME=VALUE"},
      {"setting QUORVANE_BOARD=ega\nsetting QUORVANE_BOARD=vga\n", 2, "set twice"},
      {"arguments /e\narguments /x\n", 2, "given twice"},
  };
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(Parse(c.text, s, e)) << c.text;
    EXPECT_EQ(e.file, "t.play");
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << " gave: " << e.reason;
    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the message begins with file and line.
    EXPECT_EQ(e.message().rfind("t.play:" + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(ScriptParser, TheHeadSetsUpTheRunAndTheWaitsOfARecordedSession) {
  Script s;
  ScriptError e;
  ASSERT_TRUE(Parse("# recorded\n"
                    "setting QUORVANE_BOARD=ega\n"
                    "setting QUORVANE_VIDEO_KB=\n"
                    "arguments /e  my.vec\n"
                    "checks 512\n"
                    "after 7\n"
                    "idle\n",
                    s, e))
      << e.message();
  ASSERT_EQ(s.settings.size(), 2u);
  EXPECT_EQ(s.settings[0].name, "QUORVANE_BOARD");
  EXPECT_EQ(s.settings[0].value, "ega");
  EXPECT_EQ(s.settings[0].line, 2);
  EXPECT_EQ(s.settings[1].value, "") << "an empty value stands for the default";
  EXPECT_TRUE(s.hasArguments);
  EXPECT_EQ(s.arguments, (std::vector<std::string>{"/e", "my.vec"}));
  // The setting and arguments lines fill their own fields and add no command, while checks and
  // after do: with idle that makes three.
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].op, ScriptOp::Checks);
  EXPECT_EQ(s.number(s.commands[0], 0), 512);
  EXPECT_EQ(s.commands[1].op, ScriptOp::After);
  EXPECT_EQ(s.number(s.commands[1], 0), 7);

  // An empty arguments line gives the program no arguments, which differs from none at all.
  ASSERT_TRUE(Parse("arguments\n", s, e));
  EXPECT_TRUE(s.hasArguments);
  EXPECT_TRUE(s.arguments.empty());
  ASSERT_TRUE(Parse("idle\n", s, e));
  EXPECT_FALSE(s.hasArguments);
}

TEST(ScriptParser, FilesThatAreNoScripts) {
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"/nonexistent/dir/x.play", "/nonexistent/dir/x.play: cannot open the script"},
      {"/tmp", "/tmp: is a directory, not a script"},
      // Endless input with no line end stops at the longest line allowed, not at memory's end.
      {"/dev/zero", "/dev/zero:1: the line is longer than 65536 bytes"},
  };
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(pc::ReadScriptFile(c.path, s, e)) << c.path;
    EXPECT_EQ(e.message(), c.message);
  }
}

TEST(ScriptParser, ALineUpToTheLimitIsFineOneByteMoreIsAnError) {
  std::string comment = "# " + std::string(pc::MAX_SCRIPT_LINE_BYTES - 2, 'x');
  Script s;
  ScriptError e;
  EXPECT_TRUE(Parse("idle\n" + comment + "\nidle\n", s, e)) << e.message();
  EXPECT_EQ(s.commands.size(), 2u);
  EXPECT_FALSE(Parse("idle\n" + comment + "x\nidle\n", s, e));
  EXPECT_EQ(e.line, 2);
}

TEST(ScriptParser, ControlBytesInAMessageAreShownEscaped) {
  Script s;
  ScriptError e;
  EXPECT_FALSE(Parse("jump\x1b[2J\x07 1\n", s, e));
  // The escape byte and the bell become a backslash, an x and two uppercase hexadecimal digits;
  // the printable "[2J" between them stays as it is.
  EXPECT_EQ(e.message(), "t.play:1: unknown command 'jump\\x1B[2J\\x07'");
}

// Lines made on the fly, so that the test measures the script and not its source; then the
// tail once.
class GeneratedLines : public std::streambuf {
 public:
  // With a count of 2 the stream gives line, line, tail, then the end. An empty tail ends the
  // stream right after the last repeat.
  GeneratedLines(const std::string& line, long count, const std::string& tail = "")
      : line_(line), tail_(tail), left_(count) {}

 private:
  int_type underflow() override {
    std::string& text = left_ > 0 ? line_ : tail_;
    // left_ is above 0 while repeats remain, 0 when the tail is due and -1 once it is served. It
    // is not lowered further at the end, so asking again still gives the end of the stream.
    if (left_ < 0 || text.empty()) return traits_type::eof();
    --left_;
    // The get area points straight into the member string, so no copy is made and the object has
    // to outlive the stream reading from it.
    setg(text.data(), text.data(), text.data() + text.size());
    // to_int_type keeps a byte of 0xFF apart from the end-of-file value, which a plain conversion
    // of a signed char would not.
    return traits_type::to_int_type(text[0]);
  }
  std::string line_, tail_;
  long left_;
};

// An endless script (a pipe) is refused at the limit, read in no more memory than a line, and
// the limit itself holds a whole script.
TEST(ScriptParser, AScriptUpToTheLimitIsFineOneByteMoreIsAnError) {
  // With its line end the comment fills the line limit exactly, so at 65536 bytes a line and
  // 268435456 bytes a script, lines is 4096. The 4095 repeats leave a rest of 65536 bytes, and
  // last takes 65531 blanks plus "idle", one byte less than that.
  const std::string comment = "# " + std::string(pc::MAX_SCRIPT_LINE_BYTES - 3, 'x') + "\n";
  const long lines = long(pc::MAX_SCRIPT_BYTES / comment.size());
  const size_t rest = pc::MAX_SCRIPT_BYTES - size_t(lines - 1) * comment.size();
  const std::string last = std::string(rest - 5, ' ') + "idle";  // no line end
  // The three tails end one byte below the script limit, exactly on it, and five bytes above it.
  for (const std::string& tail : {last, last + "\n", last + "\nidle\n"}) {
    GeneratedLines source(comment, lines - 1, tail);
    std::istream in(&source);
    Script s;
    ScriptError e;
    bool fits = tail.size() <= rest;
    EXPECT_EQ(ParseScript(in, "t.play", s, e), fits) << tail.size() - rest;
    if (fits) {
      EXPECT_EQ(s.commands.size(), 1u);
    } else {
      EXPECT_EQ(e.message(), "t.play:" + std::to_string(lines + 1) +
                                 ": the script is longer than 268435456 bytes (256 MiB)");
    }
  }
}

// A long script is held compactly: a few tens of bytes a command beyond its text, where a
// string and two vectors per command took about 240.
TEST(ScriptParser, ALongScriptIsHeldCompactly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps no figures of memory in use";
#else
  constexpr long LINES = 1'000'000;
  // Large blocks are mapped on their own: in use is both kinds.
  auto inUse = [] {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
  };
  // Taken before the Script exists, so that everything it allocates falls into the difference.
  size_t before = inUse();
  Script s;
  ScriptError e;
  {
    // Each repeat holds two commands, so half a million repeats give the million expected. The
    // block ends before memory is measured again, so the source and its stream are gone by then.
    GeneratedLines lines("move 100 200\nkey a\n", LINES / 2);
    std::istream in(&lines);
    ASSERT_TRUE(ParseScript(in, "t.play", s, e)) << e.message();
  }
  ASSERT_EQ(s.commands.size(), size_t(LINES));
  // This counts the text held, 19 bytes for each pair of lines, and any spare capacity of the
  // containers as well.
  double perLine = double(inUse() - before) / LINES;
  EXPECT_LT(perLine, 64.0);
#endif
}

TEST(ScriptParser, HexadecimalModeForms) {
  // One digit, a leading zero, a 0x prefix and an h suffix must all read as the same mode 3.
  for (const char* form : {"expect-mode 3\n", "expect-mode 03\n", "expect-mode 0x3\n",
                           "expect-mode 03h\n"}) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(Parse(form, s, e)) << form << e.message();
    EXPECT_EQ(s.number(s.commands[0], 0), 3) << form;
  }
}

}  // namespace
