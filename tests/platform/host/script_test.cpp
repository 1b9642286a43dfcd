/*
 * Checks the script parser on short texts held in memory, plus one missing file. Parse wraps a
 * text in a stream and passes on the parser's verdict; a test then reads either the Script's
 * commands or the ScriptError. Each command carries its own numbers, keys and path here, so they
 * are read straight from it. The error cases match a part of the reason but the exact line.
 */
#include "platform/host/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using pc::ParseScript;
using pc::Script;
using pc::ScriptError;
using pc::ScriptOp;

// Errors carry the name given here, so the expectations on file and message depend on "t.play".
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
  ASSERT_EQ(s.commands.size(), 17u);
  EXPECT_EQ(s.commands[0].op, ScriptOp::Move);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[0].numbers, (std::vector<int>{10, 20}));
  EXPECT_EQ(s.commands[2].button, pc::MouseButton::Right);
  // Without a button name, click means the left one.
  EXPECT_EQ(s.commands[3].button, pc::MouseButton::Left);
  EXPECT_EQ(s.commands[4].button, pc::MouseButton::Right);

  const auto& keys = s.commands[6].keys;
  // Named keys, a character, a raw word and Alt and Ctrl combinations can share one key line.
  // Ctrl-T gives 0x1414: scan code 14 and control character 14.
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].numLockOff, 0x3B00);
  EXPECT_EQ(keys[1].numLockOff, 0x011B);
  EXPECT_EQ(keys[2].numLockOff, 0x1E61);
  EXPECT_EQ(keys[3].numLockOff, 0x1000);
  EXPECT_EQ(keys[4].numLockOff, 0x1000);
  EXPECT_EQ(keys[5].numLockOff, 0x1414);

  // type keeps the rest of the line, '#' and blanks included.
  const auto& typed = s.commands[7].keys;
  // One key for each character of "a#b c", so '#' does not start a comment here and the blank is
  // typed.
  ASSERT_EQ(typed.size(), 5u);
  EXPECT_EQ(typed[1].numLockOff, 0x0423);
  EXPECT_EQ(typed[3].numLockOff, 0x3920);

  EXPECT_TRUE(s.commands[8].on);
  EXPECT_EQ(s.commands[9].numbers[0], 18);
  EXPECT_EQ(s.commands[11].path, "out.png");
  EXPECT_EQ(s.commands[14].numbers, (std::vector<int>{1, 2, 255, 0, 85}));
  EXPECT_EQ(s.commands[15].numbers[0], 0x12);  // modes are hexadecimal
  EXPECT_EQ(s.commands[16].op, ScriptOp::ExpectExit);
}

TEST(ScriptParser, ReportsTheLineAndReasonOfTheFirstMistake) {
  struct Case {
    const char* text;
    int line;
    const char* reason;  // a part of the reason
  };
  // Range errors are tried on both sides, such as -1 and 4 digits or more above the limit. The
  // mode 100 is refused because it is read as hexadecimal, which makes it 256. The last case puts
  // the mistake behind a comment, a blank line and a valid command to check the line count.
  const Case cases[] = {
      {"jump 1 2\n", 1, "unknown command 'jump'"},
      {"idle\nmove 1\n", 2, "expected: move X Y"},
      {"move 1 2 3\n", 1, "expected: move X Y"},
      {"move -1 2\n", 1, "out of range"},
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
      {"wait 2000000\n", 1, "out of range"},
      {"screenshot\n", 1, "screenshot FILE"},
      {"expect-index 1 2 256\n", 1, "out of range"},
      {"expect-rgb 1 2 3 4\n", 1, "expect-rgb X Y R G B"},
      {"expect-mode 1G\n", 1, "not a hexadecimal number"},
      {"expect-mode 100\n", 1, "out of range"},
      {"expect-exit -1\n", 1, "out of range"},
      {"# fine\n\n  idle\nexpect-exit\n", 4, "expect-exit CODE"},
  };
  // A fresh Script and ScriptError for each case keep the result of one from hiding a failure of
  // the next.
  for (const Case& c : cases) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(Parse(c.text, s, e)) << c.text;
    EXPECT_EQ(e.file, "t.play");
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << " gave: " << e.reason;
    // rfind with position 0 can match at the start alone, so the message has to begin with file,
    // line and a colon.
    EXPECT_EQ(e.message().rfind("t.play:" + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(ScriptParser, MissingFileIsAnError) {
  Script s;
  ScriptError e;
  EXPECT_FALSE(pc::ReadScriptFile("/nonexistent/dir/x.play", s, e));
  // The file could not be opened, so the message names it without a line number.
  EXPECT_EQ(e.message(), "/nonexistent/dir/x.play: cannot open the script");
}

TEST(ScriptParser, HexadecimalModeForms) {
  // A mode is hexadecimal with or without the 0x prefix, the h suffix or a leading zero.
  for (const char* form : {"expect-mode 3\n", "expect-mode 03\n", "expect-mode 0x3\n",
                           "expect-mode 03h\n"}) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(Parse(form, s, e)) << form << e.message();
    EXPECT_EQ(s.commands[0].numbers[0], 3) << form;
  }
}

}  // namespace
