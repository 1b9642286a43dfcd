/*
 * Turns the text of a play script into a Script. ReadScriptFile opens the file and hands the
 * stream to ParseScript, which pulls in one bounded line at a time and offers it to ParseHead
 * while no command is stored yet, then to a LineParser. Numbers and keys go straight into the
 * script's pools, and the command keeps slices of them. The helpers report a bad line by throwing
 * LineError with the bare reason; ParseScript catches it, adds file and line number and gives up
 * there.
 */
#include "platform/host/script/script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "support/printable.h"
#include "platform/settings.h"

namespace pc {

namespace {

// Screen coordinates beyond any mode's size are still a mistake worth reporting.
constexpr int kMaxCoordinate = 4095;
// About fifteen hours of ticks: enough for any wait a script means.
constexpr int kMaxWaitTicks = 1'000'000;

struct LineError {
  std::string reason;
};

// The tokens are views into the caller's line, so its buffer must outlive them; parse() also
// relies on this to work out where a path lies. A # inside a token stays part of it: "dump a#b"
// has two tokens, "dump a #b" also two, the second being just "a". A blank or comment line gives
// an empty vector.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;  // a token starting with # opens a comment
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// Reads the whole token as one number and holds it to low..high, both included. In base 16 the
// forms 13, 0x13 and 13h all give 19.
int Number(std::string_view token, int low, int high, std::string_view what, int base = 10) {
  std::string_view digits = token;
  // from_chars knows no 0x or h, so they come off first. The size tests leave a bare "0x" or "h"
  // as it is, and the check below then refuses it.
  if (base == 16) {
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
      digits.remove_prefix(2);
    else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
      digits.remove_suffix(1);
  }
  int value = 0;
  // Parsing stops at the first character that doesn't fit, so "12a" is caught by end falling short
  // of the token's end.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || end != digits.data() + digits.size() ||
      (error != std::errc() && error != std::errc::result_out_of_range))
    throw LineError{std::string(what) + " '" + std::string(token) + "' is not a " +
                    (base == 16 ? "hexadecimal " : "") + "number"};
  // Digits beyond what an int holds are still a number, only a far too large (or small) one.
  const bool beyond = error == std::errc::result_out_of_range;
  // On overflow from_chars leaves value at 0, so the sign has to tell which side was overrun.
  // Reading digits[0] relies on the empty case having thrown above.
  const bool negative = digits[0] == '-';
  // The limit is shown in the base the token is read in: expect-mode 100 is answered with "at most
  // FF", not 255.
  auto bound = [base](int limit) {
    char text[16];
    std::snprintf(text, sizeof text, base == 16 ? "%X" : "%d", limit);
    return std::string(text);
  };
  if ((beyond && !negative) || (!beyond && value > high))
    throw LineError{std::string(what) + " " + std::string(token) + " is too large (at most " +
                    bound(high) + ")"};
  if (beyond || value < low)
    throw LineError{std::string(what) + " " + std::string(token) + " is too small (at least " +
                    bound(low) + ")"};
  return value;
}

// low and high count the words after the command name. tokens must hold at least the name, or the
// subtraction wraps around. Callers run this before they index into the tokens, which nothing else
// checks.
void Arguments(const std::vector<std::string_view>& tokens, size_t low, size_t high,
               std::string_view usage) {
  size_t given = tokens.size() - 1;
  if (given < low || given > high)
    throw LineError{"wrong number of arguments, expected: " + std::string(usage)};
}

MouseButton Button(std::string_view token) {
  if (token == "left") return MouseButton::Left;
  if (token == "right") return MouseButton::Right;
  throw LineError{"unknown button '" + std::string(token) + "' (left or right)"};
}

// Turns one line into a command, its numbers and keys going to the script's pools.
class LineParser {
 public:
  // line must start with the command name and stay alive while the parser is used, since both
  // line_ and the tokens point into it.
  LineParser(Script& script, std::string_view line)
      : script_(script), line_(line), t_(Tokens(line)) {}

  ScriptCommand parse();

 private:
  // The keys of a key line, and the characters of a type line, into the key pool.
  void keyNames();
  void typedText();
  // An expect-* line's numbers into the number pool; the command it is.
  ScriptOp expectation(std::string_view name);
  // The range check comes before the push, so a refused number never enters the pool; numbers
  // stored earlier from the same line do stay there.
  void number(std::string_view token, int low, int high, std::string_view what, int base = 10) {
    script_.numberPool.push_back(Number(token, low, high, what, base));
  }
  void coordinates() {
    number(t_[1], 0, kMaxCoordinate, "x");
    number(t_[2], 0, kMaxCoordinate, "y");
  }
  void key(KeyWords words) { script_.keyPool.push_back(words); }

  Script& script_;
  std::string_view line_;
  std::vector<std::string_view> t_;
};

// Needs at least one token; ParseScript skips lines without one. The command comes back without
// its line and text, and with a path still counted from the start of the line: ParseScript
// completes these.
ScriptCommand LineParser::parse() {
  const std::vector<std::string_view>& t = t_;
  ScriptCommand c{};
  std::string_view name = t[0];
  // The slice is found by comparing pool sizes before and after: with 6 numbers already stored,
  // "move 10 20" gets start 6, size 2.
  size_t numbersBefore = script_.numberPool.size(), keysBefore = script_.keyPool.size();
  if (name == "move") {
    Arguments(t, 2, 2, "move X Y");
    c.op = ScriptOp::Move;
    coordinates();
  } else if (name == "press" || name == "release") {
    Arguments(t, 1, 1, std::string(name) + " left|right");
    c.op = name == "press" ? ScriptOp::Press : ScriptOp::Release;
    c.button = Button(t[1]);
  } else if (name == "click") {
    Arguments(t, 0, 1, "click [left|right]");
    c.op = ScriptOp::Click;
    // A bare click keeps the default button of ScriptCommand, the left one.
    if (t.size() == 2) c.button = Button(t[1]);
  } else if (name == "double-click") {
    Arguments(t, 0, 0, "double-click");
    c.op = ScriptOp::DoubleClick;
  } else if (name == "key") {
    c.op = ScriptOp::Keys;
    keyNames();
  } else if (name == "type") {
    c.op = ScriptOp::Keys;
    typedText();
  } else if (name == "numlock") {
    Arguments(t, 1, 1, "numlock on|off");
    if (t[1] != "on" && t[1] != "off")
      throw LineError{"numlock takes on or off, not '" + std::string(t[1]) + "'"};
    c.op = ScriptOp::NumLock;
    c.on = t[1] == "on";
  } else if (name == "wait") {
    Arguments(t, 1, 1, "wait TICKS");
    c.op = ScriptOp::Wait;
    number(t[1], 0, kMaxWaitTicks, "ticks");
  } else if (name == "checks") {
    Arguments(t, 1, 1, "checks N");
    c.op = ScriptOp::Checks;
    number(t[1], 0, INT_MAX, "status checks");
  } else if (name == "after") {
    Arguments(t, 1, 1, "after TICKS");
    c.op = ScriptOp::After;
    number(t[1], 0, kMaxWaitTicks, "ticks");
  } else if (name == "setting" || name == "arguments") {
    // ParseHead takes these words as long as no command is stored, so here one has already come
    // before.
    throw LineError{std::string(name) + " may only come before the first other command"};
  } else if (name == "idle") {
    Arguments(t, 0, 0, "idle");
    c.op = ScriptOp::Idle;
  } else if (name == "screenshot" || name == "dump") {
    Arguments(t, 1, 1, std::string(name) + " FILE");
    c.op = name == "screenshot" ? ScriptOp::Screenshot : ScriptOp::Dump;
    // Measured from the start of the line for now: "dump out.pgm" gives start 5, size 7.
    c.path = {uint32_t(t[1].data() - line_.data()), uint32_t(t[1].size())};
  } else if (name.starts_with("expect-")) {
    c.op = expectation(name);
  } else {
    throw LineError{"unknown command '" + std::string(name) + "'"};
  }
  // A line feeds one pool at most, and the slice doesn't say which; readers must choose numbers()
  // or keys() by the op. Commands with neither get an empty slice.
  if (script_.keyPool.size() != keysBefore)
    c.values = {uint32_t(keysBefore), uint32_t(script_.keyPool.size() - keysBefore)};
  else
    c.values = {uint32_t(numbersBefore), uint32_t(script_.numberPool.size() - numbersBefore)};
  return c;
}

// Works on tokens, so unlike in a type line a # here can open a comment.
void LineParser::keyNames() {
  const std::vector<std::string_view>& t = t_;
  if (t.size() < 2) throw LineError{"key needs at least one key name"};
  for (size_t i = 1; i < t.size(); ++i) {
    std::optional<KeyWords> words = KeyByName(t[i]);
    if (!words) throw LineError{"unknown key '" + std::string(t[i]) + "'"};
    key(*words);
  }
}

void LineParser::typedText() {
  // The text is the rest of the line after one separating blank, '#' included.
  size_t start = line_.find_first_of(" \t");
  // Taken from the line, not the tokens, which would lose repeated blanks: "type", two blanks and
  // "a" types a blank and then a.
  std::string_view text = start == std::string_view::npos ? "" : line_.substr(start + 1);
  if (text.empty()) throw LineError{"type needs text"};
  for (char ch : text) {
    std::optional<uint16_t> word = KeyForCharacter(ch);
    if (!word)
      throw LineError{"cannot type character code " + std::to_string(static_cast<unsigned char>(ch)) +
                      " (printable ASCII only; use key 0xNNNN)"};
    // Both words are the same, so the num lock state the runner passes when it fetches a key's
    // word makes no difference to typed text.
    key({*word, *word});
  }
}

// Numbers are stored in the order look() reads them by position: x and y first, then the wanted
// values. A new expectation must keep to that on both sides.
ScriptOp LineParser::expectation(std::string_view name) {
  const std::vector<std::string_view>& t = t_;
  if (name == "expect-index") {
    Arguments(t, 3, 3, "expect-index X Y N");
    coordinates();
    number(t[3], 0, 255, "index");
    return ScriptOp::ExpectIndex;
  }
  if (name == "expect-rgb") {
    Arguments(t, 5, 5, "expect-rgb X Y R G B");
    coordinates();
    for (size_t i = 3; i < 6; ++i) number(t[i], 0, 255, "colour value");
    return ScriptOp::ExpectRgb;
  }
  if (name == "expect-mode") {
    Arguments(t, 1, 1, "expect-mode NN (hexadecimal)");
    // Base 16 even without a prefix: "expect-mode 13" wants mode 19 in decimal.
    number(t[1], 0, 0xFF, "mode", 16);
    return ScriptOp::ExpectMode;
  }
  if (name == "expect-exit") {
    Arguments(t, 1, 1, "expect-exit CODE");
    number(t[1], 0, 255, "exit code");
    return ScriptOp::ExpectExit;
  }
  throw LineError{"unknown command '" + std::string(name) + "'"};
}

enum class LineRead { Line, End, TooLong, TooBig };

// One line without its line end, read a byte at a time so that a line with no end is cut off
// at the limit rather than read whole; left counts down the bytes the script may still have.
LineRead ReadLine(std::streambuf& in, std::string& line, size_t& left) {
  line.clear();
  for (;;) {
    int c = in.sbumpc();
    // A last line without a line end still counts as a line; the call after it reports End.
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
    // Tested after the end of input, so a script of exactly the limit passes. Line ends count
    // towards it too.
    if (left == 0) return LineRead::TooBig;
    --left;
    if (c == '\n') return LineRead::Line;
    // Tested after the line end, so a line of exactly the limit passes; a carriage return counts
    // as one of its bytes.
    if (line.size() == MAX_SCRIPT_LINE_BYTES) return LineRead::TooLong;
    line.push_back(char(c));
  }
}

}  // namespace

// run() refuses whatever is not listed here once the program has ended, and a new op falls under
// the default until it is added.
bool LooksOnly(ScriptOp op) {
  switch (op) {
    case ScriptOp::Screenshot:
    case ScriptOp::Dump:
    case ScriptOp::ExpectIndex:
    case ScriptOp::ExpectRgb:
    case ScriptOp::ExpectMode:
    case ScriptOp::ExpectExit:
      return true;
    default:
      return false;
  }
}

// The whole text is escaped here, so reasons can quote tokens from the script raw.
std::string ScriptError::message() const {
  if (line == 0) return Printable(file + ": " + reason);
  return Printable(file + ":" + std::to_string(line) + ": " + reason);
}

// `setting NAME=VALUE` and `arguments ...` at the head of a script; false for other lines.
bool ParseHead(std::string_view line, Script& script, int number) {
  std::vector<std::string_view> t = Tokens(line);
  if (t[0] == "arguments") {
    // The flag is kept apart from the list because "arguments" alone is valid and means an empty
    // list.
    if (script.hasArguments) throw LineError{"the arguments are given twice"};
    script.hasArguments = true;
    for (size_t i = 1; i < t.size(); ++i) script.arguments.emplace_back(t[i]);
    return true;
  }
  if (t[0] != "setting") return false;
  Arguments(t, 1, 1, "setting NAME=VALUE");
  // The first = divides: "A=b=c" sets A to "b=c", and "A=" gives an empty value.
  size_t equals = t[1].find('=');
  std::string_view name = t[1].substr(0, equals);
  if (equals == std::string_view::npos || equals == 0)
    throw LineError{"setting takes NAME=VALUE, not '" + std::string(t[1]) + "'"};
  if (std::find(PC_SETTING_NAMES.begin(), PC_SETTING_NAMES.end(), name) == PC_SETTING_NAMES.end())
    throw LineError{"unknown machine setting '" + std::string(name) + "'"};
  for (const ScriptSetting& given : script.settings)
    if (given.name == name) throw LineError{std::string(name) + " is set twice"};
  script.settings.push_back({std::string(name), std::string(t[1].substr(equals + 1)), number});
  return true;
}

// Starts from an empty Script; after a failure it holds whatever came before the bad line. error
// is written only on failure.
bool ParseScript(std::istream& in, const std::string& file, Script& script, ScriptError& error) {
  script = Script{};
  script.file = file;
  std::string raw;
  int number = 0;
  // Reading goes past the stream to its buffer; a stream without one yields an empty script and
  // success.
  std::streambuf* buffer = in.rdbuf();
  size_t left = MAX_SCRIPT_BYTES;
  for (LineRead read; buffer && (read = ReadLine(*buffer, raw, left)) != LineRead::End;) {
    // Blank and comment lines count too, so messages match the line numbers an editor shows.
    ++number;
    if (read == LineRead::TooLong) {
      error = {file, number,
               "the line is longer than " + std::to_string(MAX_SCRIPT_LINE_BYTES) + " bytes"};
      return false;
    }
    if (read == LineRead::TooBig) {
      error = {file, number,
               "the script is longer than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes (" +
                   std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB)"};
      return false;
    }
    std::string_view line = raw;
    // Tokens splits at blanks and tabs only, so the carriage return of a CRLF file would stick to
    // the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Tokens(line).empty()) continue;
    // Without this typedText would take the indentation for the blank that separates type from its
    // text.
    line.remove_prefix(line.find_first_not_of(" \t"));
    try {
      if (script.commands.empty() && ParseHead(line, script, number)) continue;
      ScriptCommand command = LineParser(script, line).parse();
      command.line = uint32_t(number);
      // The size limit on scripts keeps pool offsets well within 32 bits.
      uint32_t at = uint32_t(script.charPool.size());
      command.text = {at, uint32_t(line.size())};
      // Moves the path from line to pool offsets: with 100 characters stored, "dump out.pgm" has
      // its text at 100 and its path at 105.
      command.path.start += at;
      script.charPool += line;
      script.commands.push_back(command);
    } catch (const LineError& e) {
      error = {file, number, e.reason};
      return false;
    }
  }
  // A long script grew its pools by doubling; it keeps only what it holds.
  script.commands.shrink_to_fit();
  script.charPool.shrink_to_fit();
  script.numberPool.shrink_to_fit();
  script.keyPool.shrink_to_fit();
  return true;
}

bool ReadScriptFile(const std::string& path, Script& script, ScriptError& error) {
  std::error_code ignored;
  // On POSIX systems a directory can be opened for reading, and trouble would show only at the
  // first read. An error in this query counts as no directory and is left to the open below.
  if (std::filesystem::is_directory(path, ignored)) {
    error = {path, 0, "is a directory, not a script"};
    return false;
  }
  // Binary, so that the byte limits count what is really in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {path, 0, "cannot open the script"};
    return false;
  }
  return ParseScript(in, path, script, error);
}

}  // namespace pc
