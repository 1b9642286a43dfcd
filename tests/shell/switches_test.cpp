/*
 * Checks how command-line switches are split into tokens, how those tokens pick the video mode or
 * end the program, and the texts printed on the way. CommandLine supplies a writable argv; Parse
 * runs the splitter alone on it, while ReadFrom runs the whole switch reader on a fresh machine
 * and gathers console text, exit code and the resulting choice. The last tests pin the help table,
 * which UsageText also reads, and the banner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "shell/entry.h"
#include "shell/help_lines.h"

namespace {

// A command line with writable arguments, as main receives them.
class CommandLine {
 public:
  explicit CommandLine(std::vector<std::string> args) : storage_(std::move(args)) {
    // The program name goes in before any pointer is taken: inserting at the front moves the
    // strings, which would leave earlier pointers stale.
    storage_.insert(storage_.begin(), "quorvane");
    for (std::string& arg : storage_) pointers_.push_back(arg.data());
    // The closing null is not counted in argc, as in a real argv.
    pointers_.push_back(nullptr);
    argc = int(storage_.size());
  }
  char** argv() { return pointers_.data(); }
  // Relies on the parser lowering argc and closing the gaps in argv: for "foo.vec /e bar.vec" argc
  // drops from 4 to 3 and slots 1 and 2 hold the two file names.
  std::vector<std::string> Remaining() const {
    return std::vector<std::string>(pointers_.begin() + 1, pointers_.begin() + argc);
  }
  int argc;

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

struct Parsed {
  std::vector<std::string> tokens;
  std::vector<std::string> remaining;
  int16_t result;
};

Parsed Parse(std::vector<std::string> args) {
  CommandLine line(std::move(args));
  char* options[OPTION_LIMIT];
  int16_t count = -1;
  Parsed parsed;
  parsed.result = ParseOptions(line.argc, line.argv(), count, options);
  // Copied into strings because the options may point into the arguments, which end with line. A
  // count still at -1 would yield no tokens.
  for (int16_t i = 0; i < count; ++i) parsed.tokens.push_back(options[i]);
  parsed.remaining = line.Remaining();
  return parsed;
}

using Strings = std::vector<std::string>;

TEST(ParseOptions, SplitsSwitchArgumentsAndRemovesThem) {
  struct Case {
    Strings args, tokens, remaining;
  };
  // An argument is a switch only if it starts with a separator, so "a-b" stays. Runs of separators
  // add no empty tokens: "--x//-e-" gives just x and e.
  const Case cases[] = {
      {{"/e-x"}, {"e", "x"}, {}},
      {{"-e", "/x", "foo.vec"}, {"e", "x"}, {"foo.vec"}},
      {{"foo.vec", "/e", "bar.vec"}, {"e"}, {"foo.vec", "bar.vec"}},
      {{"/e", "-x", "/h"}, {"e", "x", "h"}, {}},
      {{"--x//-e-"}, {"x", "e"}, {}},
      {{"/xe"}, {"xe"}, {}},
      // Separators only: the text after the first character.
      {{"/"}, {""}, {}},
      {{"-/-"}, {"/-"}, {}},
      {{"a-b", "/e"}, {"e"}, {"a-b"}},
      {{}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.args));
    Parsed parsed = Parse(k.args);
    EXPECT_EQ(parsed.tokens, k.tokens);
    EXPECT_EQ(parsed.remaining, k.remaining);
    EXPECT_EQ(parsed.result, 0);
  }
}

TEST(ParseOptions, KeepsTwentyTokensAndReportsTheRest) {
  // Ten arguments of two tokens each fill the limit exactly; "-h-q" below would bring the total to
  // 22.
  Strings twenty(10, "/e/x");
  Parsed full = Parse(twenty);
  EXPECT_EQ(full.result, 0);
  EXPECT_EQ(full.tokens.size(), 20u);

  Strings more = twenty;
  more.push_back("foo.vec");
  more.push_back("-h-q");
  Parsed over = Parse(more);
  EXPECT_EQ(over.result, -1);
  EXPECT_EQ(over.tokens.size(), 20u);
  // The extra switch argument is still removed; the file name stays.
  EXPECT_EQ(over.remaining, Strings{"foo.vec"});
}

// Runs ReadSwitches on a bare machine, collecting the console output and the exit code.
struct SwitchRun {
  std::string output;
  int exitCode = -1;  // -1: ReadSwitches returned
  int16_t videoChoice = 0;
  Strings remaining;
};

class Console : public pc::ConsoleScreen {
 public:
  // Appends, so a text written in several calls is compared as one.
  void consoleText(const char* text, std::size_t length) override { text_.append(text, length); }
  std::string text_;
};

SwitchRun ReadFrom(Strings args) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  Console console;
  machine.attachConsole(&console);
  // The choice is a global that outlives each run, so it is put back to 1, the value expected when
  // no switch is given.
  videoChoice = 1;
  CommandLine line(std::move(args));
  SwitchRun run;
  try {
    ReadSwitches(line.argc, line.argv());
  } catch (const pc::ProgramExit& exit) {
    run.exitCode = exit.code;
  }
  run.output = console.text_;
  run.videoChoice = videoChoice;
  run.remaining = line.Remaining();
  return run;
}

std::string UsageText() {
  std::string text =
      "\nUsage: >Quorvane {[/|-]{exh?}}<CR>\n"
      "Where [/|-] means either a '/' or a '-' as a prefix\n"
      "for a character in the set '{e,x,h,?}. And where an:\n\n"
      "'e'\t\tWill force video to EGA 640x350 by 16.\n"
      "'x'\t\tWill force video to Highest Resolution.\n"
      "'h' or '?'\tDisplays this help message...\n\n";
  // Taken from the help table up to its null, so the expected text follows changes to the lines.
  for (int i = 0; helpLines[i]; ++i) text += std::string(helpLines[i]) + "\n";
  return text;
}

TEST(Switches, ChooseTheVideoModeWithLaterTokensWinning) {
  struct Case {
    Strings args;
    int16_t videoChoice;
  };
  const Case cases[] = {
      {{}, 1},
      {{"-e"}, 0},
      {{"/e"}, 0},
      {{"/E"}, 0},
      {{"/x"}, -1},
      {{"-X"}, -1},
      {{"/e/x"}, -1},
      {{"/e", "-x"}, -1},
      {{"/x", "-e"}, 0},
      {{"/xe"}, -1},  // only the first character counts
      {{"/ex"}, 0},
      {{"foo.vec", "/e"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.args));
    SwitchRun run = ReadFrom(k.args);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.videoChoice, k.videoChoice);
  }
}

TEST(Switches, HelpAndUnknownTokensPrintTheUsageAndExitWithOne) {
  const std::string usage = UsageText();
  struct Case {
    Strings args;
    std::string before;  // what precedes the usage text
  };
  // The first help or unknown token ends the run: "/q /h" prints one error and one usage text, and
  // "/x/h/q/e" never reaches q.
  const Case cases[] = {
      {{"/h"}, ""},
      {{"-H"}, ""},
      {{"/?"}, ""},
      {{"/help"}, ""},
      {{"/q"}, "ERROR: Unknown command line parameter \"q\".\n"},
      {{"/"}, "ERROR: Unknown command line parameter \"\".\n"},
      {{"/e", "-quiet"}, "ERROR: Unknown command line parameter \"quiet\".\n"},
      {{"/q", "/h"}, "ERROR: Unknown command line parameter \"q\".\n"},
      // Nothing after the help token is interpreted.
      {{"/h", "/q"}, ""},
      {{"/x/h/q/e"}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.args));
    SwitchRun run = ReadFrom(k.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, k.before + usage);
  }
}

TEST(Switches, LongUnknownTokenIsQuotedWhole) {
  std::string token(3000, 'q');
  SwitchRun run = ReadFrom({"/" + token});
  EXPECT_EQ(run.exitCode, 1);
  // Cuts the output just after its first newline. With no newline, npos + 1 wraps to 0 and the
  // comparison fails on an empty string.
  EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1),
            "ERROR: Unknown command line parameter \"" + token + "\".\n");
}

TEST(Switches, HelpStopsBeforeLaterTokensChangeTheChoice) {
  SwitchRun run = ReadFrom({"/x", "/h", "/e"});
  EXPECT_EQ(run.exitCode, 1);
  // The /x before the help token has already taken effect; had /e been read as well, the choice
  // would be 0.
  EXPECT_EQ(run.videoChoice, -1);
}

TEST(Switches, MoreThanTwentyTokensAreRefused) {
  Strings tokens(21, "/e");
  SwitchRun over = ReadFrom(tokens);
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_EQ(over.output, "ERROR: More than 20 command line parameters.\n" + UsageText());

  tokens.pop_back();
  SwitchRun twenty = ReadFrom(tokens);
  EXPECT_EQ(twenty.exitCode, -1);
  EXPECT_EQ(twenty.videoChoice, 0);

  // A help or unknown token among the first twenty acts as usual.
  Strings withHelp(25, "/x");
  // Token 4 of 25 asks for help, so the usage appears without the "More than 20" error: the kept
  // tokens are acted on before the excess is reported.
  withHelp[3] = "/h";
  EXPECT_EQ(ReadFrom(withHelp).output, UsageText());
}

TEST(HelpLines, FortySevenLinesEndedByNull) {
  int count = 0;
  size_t longest = 0;
  while (helpLines[count]) longest = std::max(longest, std::string(helpLines[count++]).size());
  EXPECT_EQ(count, 47);
  // At 8 pixels a character, 65 characters drawn from x 61, as in the help page test, end at 580,
  // inside the box edge at 588.
  EXPECT_EQ(longest, 65u);
  EXPECT_STREQ(helpLines[0], "Quorvane is designed to allow you to watch the orbits of");
  EXPECT_STREQ(helpLines[15], "RIGHT_BUTTON   As ESCAPE.                              ");
  EXPECT_STREQ(helpLines[46], "<CTRL T>       Toggle TRACK line display on and off.");
  // Blank lines hold one space; only a null pointer ends the table.
  for (int blank : {10, 12, 17, 28, 37, 40, 44}) EXPECT_STREQ(helpLines[blank], " ");
}

TEST(Banner, NamesTheProgramAndVersion) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  Console console;
  machine.attachConsole(&console);
  PrintBanner();
  // Searching backwards from position 0 can match only there, which makes this a prefix test.
  EXPECT_EQ(console.text_.rfind("Quorvane vrs 1.00 ", 0), 0u);
  // Demands at least one character between the prefix and the newline.
  EXPECT_GT(console.text_.size(), std::string("Quorvane vrs 1.00 ").size() + 1);
  EXPECT_EQ(console.text_.back(), '\n');
  // The first newline is also the last character, so the banner is a single line.
  EXPECT_EQ(console.text_.find('\n'), console.text_.size() - 1);
}

}  // namespace
