// Play scripts: the commands that drive the headless host, one a line. Parsing checks every
// line before the program starts, so a mistake costs no run. The whole script is read in
// bounded memory (no line may exceed MAX_SCRIPT_LINE_BYTES, nor the script MAX_SCRIPT_BYTES)
// and held compactly: a small fixed
// record per command, its text, numbers and keys in pools the script shares.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/common/key_words.h"

namespace pc {

enum class ScriptOp : uint8_t {
  Move,         // x y
  Press,        // button
  Release,      // button
  Click,        // button
  DoubleClick,  //
  Keys,         // keys
  NumLock,      // on
  Wait,         // ticks
  Checks,       // status checks
  After,        // ticks since the last input
  Idle,         //
  Screenshot,   // path
  Dump,         // path
  ExpectIndex,  // x y index
  ExpectRgb,    // x y r g b
  ExpectMode,   // mode
  ExpectExit,   // code
};

enum class MouseButton : uint8_t { Left, Right };

// `idle` wants the program quiet (no port or video access) for this many keyboard status
// checks in a row, besides its word that it waits for input.
constexpr int IDLE_STATUS_CHECKS = 100;

// Far longer than any command a person writes; an input with no line ends (/dev/zero) is
// refused at this length instead of growing without bound.
constexpr size_t MAX_SCRIPT_LINE_BYTES = 64 * 1024;

// A whole script: 256 MiB. Far beyond what a session records (a recording takes some 20
// bytes an input, so the pointer moving without a pause at 1000 reports a second for about
// four hours, at the usual 125 for more than a day), while an endless script (a pipe that
// never ends) is refused here, its commands held in some 1.5 GiB, instead of running out of
// memory.
constexpr size_t MAX_SCRIPT_BYTES = size_t{256} << 20;

// A stretch of one of the script's pools.
struct PoolSlice {
  uint32_t start = 0, size = 0;
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Idle;
  MouseButton button = MouseButton::Left;
  bool on = false;     // numlock on|off
  uint32_t line = 0;
  PoolSlice text;      // the command as written, for messages
  PoolSlice path;      // screenshot and dump: a part of the text
  PoolSlice values;    // numbers (coordinates, ticks, index, colour, mode, exit code) or keys
};

// True for the commands allowed once the program has ended: they only look at the final state.
bool LooksOnly(ScriptOp op);

// The head of a script may set up the run before any other command: `setting NAME=VALUE`
// gives a machine setting over the environment's, `arguments ...` the program's command line
// when quorvane-play is given none after "--". A recorded session starts this way.
struct ScriptSetting {
  std::string name, value;
  int line = 0;
};

struct Script {
  std::string file;
  std::vector<ScriptSetting> settings;
  bool hasArguments = false;
  std::vector<std::string> arguments;
  std::deque<ScriptCommand> commands;  // grows in blocks: no copy and no slack on a long script

  std::string_view text(const ScriptCommand& c) const { return chars(c.text); }
  std::string path(const ScriptCommand& c) const { return std::string(chars(c.path)); }
  std::span<const int32_t> numbers(const ScriptCommand& c) const {
    return {numberPool.data() + c.values.start, c.values.size};
  }
  int number(const ScriptCommand& c, size_t i) const { return numberPool[c.values.start + i]; }
  std::span<const KeyWords> keys(const ScriptCommand& c) const {
    return {keyPool.data() + c.values.start, c.values.size};
  }

  std::string charPool;
  std::vector<int32_t> numberPool;
  std::vector<KeyWords> keyPool;

 private:
  std::string_view chars(PoolSlice s) const {
    return std::string_view(charPool).substr(s.start, s.size);
  }
};

struct ScriptError {
  std::string file;
  int line = 0;  // 0 when the file itself could not be read
  std::string reason;
  // "FILE:LINE: REASON", control bytes escaped
  std::string message() const;
};

// Parses a whole script; on the first bad line fills error and returns false.
bool ParseScript(std::istream& in, const std::string& file, Script& script, ScriptError& error);
bool ReadScriptFile(const std::string& path, Script& script, ScriptError& error);

}  // namespace pc
