// Play scripts: the commands that drive the headless host, one a line. Parsing checks every
// line before the program starts, so a mistake costs no run.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/host/key_words.h"

namespace pc {

enum class ScriptOp {
  Move,         // x y
  Press,        // button
  Release,      // button
  Click,        // button
  DoubleClick,  //
  Keys,         // keys
  NumLock,      // on
  Wait,         // ticks
  Idle,         //
  Screenshot,   // path
  Dump,         // path
  ExpectIndex,  // x y index
  ExpectRgb,    // x y r g b
  ExpectMode,   // mode
  ExpectExit,   // code
};

enum class MouseButton { Left, Right };

struct ScriptCommand {
  ScriptOp op;
  int line = 0;
  std::string text;             // the command as written, for messages
  std::vector<int> numbers;     // coordinates, ticks, index, colour, mode, exit code
  MouseButton button = MouseButton::Left;
  bool on = false;              // numlock on|off
  std::vector<KeyWords> keys;   // key and type: one entry per key typed
  std::string path;             // screenshot and dump
};

// True for the commands allowed once the program has ended: they only look at the final state.
bool LooksOnly(ScriptOp op);

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

struct ScriptError {
  std::string file;
  int line = 0;  // 0 when the file itself could not be read
  std::string reason;
  // "FILE:LINE: REASON"
  std::string message() const;
};

// Parses a whole script; on the first bad line fills error and returns false.
bool ParseScript(std::istream& in, const std::string& file, Script& script, ScriptError& error);
bool ReadScriptFile(const std::string& path, Script& script, ScriptError& error);

}  // namespace pc
