/*
 * Turns the text of a play script into a list of commands and stops at the first line it cannot
 * accept. ReadScriptFile opens the file and hands the stream to ParseScript, which trims each line
 * and gives it to ParseLine. The helpers there throw LineError, and ParseScript turns that into a
 * ScriptError with file and line. Commands parsed before a bad line stay in the script, so its
 * contents count only when the result is true.
 */
#include "platform/host/script.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace pc {

namespace {

// Screen coordinates beyond any mode's size are still a mistake worth reporting.
constexpr int kMaxCoordinate = 4095;
// About fifteen hours of ticks: enough for any wait a script means.
constexpr int kMaxWaitTicks = 1'000'000;

// Carries only the reason, because the helpers that throw it do not know the line number;
// ParseScript catches it and adds the position.
struct LineError {
  std::string reason;
};

// The tokens are views into line, so they are valid only as long as its text is. A # inside a
// token is kept: "dump a#b #c" gives "dump" and "a#b".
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

// The whole token must be a number within low..high, both included. In base 16 the spellings 0x13,
// 13h and 13 all give 19; the marks are cut off first because from_chars does not take them.
int Number(std::string_view token, int low, int high, std::string_view what, int base = 10) {
  std::string_view digits = token;
  if (base == 16) {
    // A bare "0x" is too short to lose its prefix, so it fails below at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
      digits.remove_prefix(2);
    else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H'))
      digits.remove_suffix(1);
  }
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars stops at the first foreign character without an error, so "12x" is caught only by
  // comparing end. A value too large for int is also reported here, as not a number.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw LineError{std::string(what) + " '" + std::string(token) + "' is not a " +
                    (base == 16 ? "hexadecimal " : "") + "number"};
  if (value < low || value > high)
    throw LineError{std::string(what) + " " + std::string(token) + " is out of range (" +
                    std::to_string(low) + ".." + std::to_string(high) + ")"};
  return value;
}

// Must run before a command indexes its tokens, since those accesses are unchecked. tokens[0] is
// the command name and has to exist, or the subtraction would wrap around.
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

// Expects a line that starts with its first token: t[0] is read unchecked, and "type" takes the
// first blank as its separator.
ScriptCommand ParseLine(std::string_view line) {
  std::vector<std::string_view> t = Tokens(line);
  ScriptCommand c{};
  std::string_view name = t[0];
  auto coordinates = [&c, &t]() {
    c.numbers.push_back(Number(t[1], 0, kMaxCoordinate, "x"));
    c.numbers.push_back(Number(t[2], 0, kMaxCoordinate, "y"));
  };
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
    // Without an argument the button keeps its default, left.
    if (t.size() == 2) c.button = Button(t[1]);
  } else if (name == "double-click") {
    Arguments(t, 0, 0, "double-click");
    c.op = ScriptOp::DoubleClick;
  } else if (name == "key") {
    if (t.size() < 2) throw LineError{"key needs at least one key name"};
    c.op = ScriptOp::Keys;
    for (size_t i = 1; i < t.size(); ++i) {
      std::optional<KeyWords> key = KeyByName(t[i]);
      if (!key) throw LineError{"unknown key '" + std::string(t[i]) + "'"};
      c.keys.push_back(*key);
    }
  } else if (name == "type") {
    // The text is the rest of the line after one separating blank, '#' included.
    size_t start = line.find_first_of(" \t");
    // Only one blank is dropped, so two blanks after "type" type one blank, and trailing blanks
    // are typed too. A line without any blank yields empty text and is refused next.
    std::string_view text = start == std::string_view::npos ? "" : line.substr(start + 1);
    if (text.empty()) throw LineError{"type needs text"};
    c.op = ScriptOp::Keys;
    for (char ch : text) {
      std::optional<uint16_t> word = KeyForCharacter(ch);
      // The message casts to unsigned char because char may be signed: byte 0xC3 is then shown as
      // 195 and not as -61.
      if (!word)
        throw LineError{"cannot type character code " +
                        std::to_string(static_cast<unsigned char>(ch)) +
                        " (printable ASCII only; use key 0xNNNN)"};
      c.keys.push_back({*word, *word});
    }
  } else if (name == "numlock") {
    Arguments(t, 1, 1, "numlock on|off");
    if (t[1] != "on" && t[1] != "off")
      throw LineError{"numlock takes on or off, not '" + std::string(t[1]) + "'"};
    c.op = ScriptOp::NumLock;
    c.on = t[1] == "on";
  } else if (name == "wait") {
    Arguments(t, 1, 1, "wait TICKS");
    c.op = ScriptOp::Wait;
    c.numbers.push_back(Number(t[1], 0, kMaxWaitTicks, "ticks"));
  } else if (name == "idle") {
    Arguments(t, 0, 0, "idle");
    c.op = ScriptOp::Idle;
  } else if (name == "screenshot" || name == "dump") {
    Arguments(t, 1, 1, std::string(name) + " FILE");
    c.op = name == "screenshot" ? ScriptOp::Screenshot : ScriptOp::Dump;
    c.path = std::string(t[1]);
  } else if (name == "expect-index") {
    Arguments(t, 3, 3, "expect-index X Y N");
    c.op = ScriptOp::ExpectIndex;
    coordinates();
    c.numbers.push_back(Number(t[3], 0, 255, "index"));
  } else if (name == "expect-rgb") {
    Arguments(t, 5, 5, "expect-rgb X Y R G B");
    c.op = ScriptOp::ExpectRgb;
    coordinates();
    // Tokens 3 to 5 follow the coordinates, so numbers ends up as x, y, r, g, b.
    for (size_t i = 3; i < 6; ++i) c.numbers.push_back(Number(t[i], 0, 255, "colour value"));
  } else if (name == "expect-mode") {
    Arguments(t, 1, 1, "expect-mode NN (hexadecimal)");
    c.op = ScriptOp::ExpectMode;
    c.numbers.push_back(Number(t[1], 0, 0xFF, "mode", 16));
  } else if (name == "expect-exit") {
    Arguments(t, 1, 1, "expect-exit CODE");
    c.op = ScriptOp::ExpectExit;
    c.numbers.push_back(Number(t[1], 0, 255, "exit code"));
  } else {
    throw LineError{"unknown command '" + std::string(name) + "'"};
  }
  return c;
}

}  // namespace

// An op that is not listed here counts as driving the program, so a new command that only looks
// has to be added.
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

std::string ScriptError::message() const {
  if (line == 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

bool ParseScript(std::istream& in, const std::string& file, Script& script, ScriptError& error) {
  script.file = file;
  script.commands.clear();
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so that messages match the line numbers
    // of an editor.
    ++number;
    std::string_view line = raw;
    // getline removes only the line feed. With CRLF endings the carriage return would stick to the
    // last token and make "idle" an unknown command.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Tokens(line).empty()) continue;
    size_t first = line.find_first_not_of(" \t");
    // Leading blanks must go before ParseLine, or "type" would take the first of them as its
    // separator and type its own name.
    line.remove_prefix(first);
    try {
      ScriptCommand command = ParseLine(line);
      command.line = number;
      // A copy, because line is a view of raw, which the next getline overwrites.
      command.text = std::string(line);
      script.commands.push_back(std::move(command));
    } catch (const LineError& e) {
      error = {file, number, e.reason};
      return false;
    }
  }
  // The loop ends the same way at the end of the file and on a read error; without this test a
  // script cut short would pass as complete.
  if (in.bad()) {
    error = {file, 0, "read error"};
    return false;
  }
  return true;
}

bool ReadScriptFile(const std::string& path, Script& script, ScriptError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {path, 0, "cannot open the script"};
    return false;
  }
  return ParseScript(in, path, script, error);
}

}  // namespace pc
