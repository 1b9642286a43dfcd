// Writes a live session as a play script that quorvane-play replays to the same pictures.
//
// The head gives the machine settings and the program's arguments (`setting`, `arguments`).
// Then each input as the host applies it, with where it fell in the program's work:
// - input that came while the program was drawing follows `checks N`, the keyboard status
//   checks since the previous input: the runner's unit of the program's progress;
// - input that came while the program only polled follows `after T`: T ticks of the clock
//   since the previous input, so that a second click keeps its distance from the first and a
//   double click stays one (or two clicks stay two), after a `checks N` up to the last check
//   the program drew before if it drew since the previous input; and then `idle` when it was
//   idle as `idle` has it: quiet that long, and saying that it waits for input (its wait for
//   a second click, which runs out by itself, does not).
// Pointer moves are coalesced to one position a status check, the one the program sees there.
// The runner applies one input a check, so a second input seen at the same check follows it
// at the next. Keys are written by name where one gives the same word (with `numlock` lines
// for keypad words), otherwise as 0xNNNN. A picture saved in the window becomes a
// `screenshot` of the same name. The closing Alt-Q of a closed window is written once; nothing
// is written after it.
//
// The file is created (never over an existing one) and each complete line is written with one
// write as it is known, so a session ended by a crash or a kill leaves a script that is valid
// up to its last line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/script/script.h"
#include "platform/settings.h"

namespace pc {

class SessionRecorder {
 public:
  // Creates path and writes the head. On failure returns nullptr with the reason in error.
  static std::unique_ptr<SessionRecorder> Create(const std::string& path,
                                                 const PcSettings& settings, int argc,
                                                 char** argv, std::string& error);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The program starts now: the first input's ticks count from here.
  void start(uint32_t ticks) { lastInputTicks_ = ticks; }

  // At each keyboard status check, before the host applies the input it pumps there: whether
  // the program drew (main-line port or video access) since the previous check, and whether it
  // said that it waits for input (the time-slice release). Input applied
  // until checkDone() is seen at this check; input applied later, at the program's other
  // machine calls, at the next.
  void statusCheck(bool drew, bool waiting);
  void checkDone() { insideCheck_ = false; }

  // Input as the host applies it; ticks is the clock's count at that moment.
  void pointer(int x, int y, uint32_t ticks);
  void button(MouseButton button, bool down, uint32_t ticks);
  void key(uint16_t word, uint32_t ticks);
  // The host typed Alt-Q because the window was closed; the first one is written, and nothing
  // after it.
  void closing(uint32_t ticks);
  void screenshot(const std::string& name, uint32_t ticks);

  // False once a write failed (the disk is full): the recording stops, the session goes on.
  bool writing() const { return fd_ >= 0; }

 private:
  explicit SessionRecorder(int fd) : fd_(fd) {}
  void writeLine(const std::string& line);
  // Writes the gap before an input seen at check seen, and marks it applied there.
  // What the program did since the check before.
  enum class Activity : uint8_t { Drawing, Polling, Waiting };
  void gapBeforeInput(long long seen, Activity activity, uint32_t ticks);
  void flushPointer();
  long long seenAt() const { return insideCheck_ ? check_ : check_ + 1; }
  // Input applied between checks is seen at the next one, and whether the program drew on
  // its way there (so whether the gap is counted in checks or waited for) is known only then:
  // it is held until that check. Input after the program's last check never reached it.
  bool holdUntilCheck(uint8_t kind, int a, int b, uint32_t ticks);
  void applyHeld();

  int fd_;
  size_t size_ = 0;  // bytes of complete lines in the file
  std::string error_;
  long long check_ = 0;         // status checks so far
  bool insideCheck_ = false;
  Activity activity_ = Activity::Polling;  // since the check before the current one
  long long lastDrewCheck_ = 0;  // the last check the program drew before
  long long priorDrewCheck_ = 0;  // the one before the current check
  long long lastInputCheck_ = 0;  // the check the previous input is applied at in the replay
  uint32_t lastInputTicks_ = 0;
  bool numLock_ = false;        // as the replay's keys will be typed
  bool closed_ = false;
  struct Pointer {
    int x = -1, y = -1;
  } written_, pending_;
  bool pointerPending_ = false;
  long long pointerSeenAt_ = 0;
  Activity pointerActivity_ = Activity::Polling;
  uint32_t pointerTicks_ = 0;
  struct Held {
    uint8_t kind;  // HELD_*
    int a, b;      // the position; the button and whether down; the key word
    uint32_t ticks;
  };
  std::vector<Held> held_;
};

// The text of the script line that types word, given the NumLock state the script is in:
// "key NAME" or "key 0xNNNN". When a keypad word needs the other state, the line is preceded
// by a `numlock` line and numLock changes.
std::string KeyLines(uint16_t word, bool& numLock);

}  // namespace pc
