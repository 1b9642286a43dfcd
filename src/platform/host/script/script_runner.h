// The headless host: runs a program on the assembled PC under a play script, with virtual time
// so that the same script always gives the same pictures and exit code.
//
// Time: every keyboard status check advances the clock by 1/256 of a tick and nothing else
// moves it. A program polls the keyboard once per pass of its event wait, so a 65536-step
// orbit costs 256 ticks (14 s) of virtual time, and a one-second wait is 4661 polls.
//
// Input: the commands are applied in order, one input step per status check (a key, a button
// change, a pointer move). `click` is followed by 8 ticks, more than the double-click time, so
// two clicks stay two; `double-click` puts its four button changes on successive checks.
// Looking commands (screenshot, dump, expect-*) run between checks and consume none.
//
// Input reaches the program before the next: an input step waits (a status check at a time)
// until the mouse driver has delivered every interrupt of the input before and the program has
// read the motion, as it has at the next check when a move is one interrupt. So a click after
// a move fixes the place moved to even when every pixel of the move is an interrupt of its own.
//
// Idle: the program said at its last status check that it waits for input with nothing to do
// (the time-slice release), after 100 checks in a row with no port or video-memory access,
// and no input is still on its way. Quiet checks alone do not make idle: a walk over points
// that escape at once draws nothing for as long as it lasts.
//
// The end: when the script runs out the runner types Alt-Q, and again every 8 ticks while the
// program runs on and has taken the last one: a key typed while the program waits for a
// second click (6 ticks after a press) is consumed by that wait, as on a PC.
//
// `checks N` lets N status checks pass; `after T` waits until T ticks have passed on the
// clock since the last input was applied (or the start): a recorded session uses the one for
// input that fell in the program's work and the other, with `idle`, for input that came while
// it waited, so that a second click comes as many ticks after the first as it did live.
#pragma once

#include <functional>
#include <string>

#include "platform/pc/pc.h"
#include "platform/monitor/presenter.h"
#include "platform/host/script/script.h"

namespace pc {

constexpr int STATUS_CHECKS_PER_TICK = 256;
constexpr int CLICK_GAP_TICKS = 8;
// Longer than the program's double-click wait, so a repeat is never lost to the same wait.
constexpr int QUIT_REPEAT_TICKS = 8;

// What the runner exits with besides the program's own code. A script error wins over a file
// that could not be written, which wins over a failed expectation.
constexpr int EXIT_EXPECT_FAILED = 1;
constexpr int EXIT_SCRIPT_ERROR = 2;
constexpr int EXIT_WRITE_FAILED = 3;

// An `idle`, an `expect-exit` or the closing Alt-Q that has waited this long gives up: an hour
// of virtual time. A program still running then is stopped.
constexpr long long GIVE_UP_CHECKS = 3600LL * 18 * STATUS_CHECKS_PER_TICK;

class ScriptRunner {
 public:
  // Failed file operations of the program are told on standard error. When a screenshot or
  // dump goes to standard output, the program's console goes to standard error.
  ScriptRunner(Pc& pc, const Script& script, long long giveUpChecks = GIVE_UP_CHECKS);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs main under the script and returns what the runner exits with: the program's exit
  // code, or one of the EXIT_* codes: a failed expectation; a script error found while running
  // (input after the program ended, a coordinate outside the current mode's screen); a
  // screenshot or dump that could not be written.
  int run(ProgramMain main, int argc, char** argv);

  // A host that shows the run (the web page) has a turn after each status check.
  void afterStatusCheck(std::function<void()> turn) { afterCheck_ = std::move(turn); }
  // false: the end of the script types no Alt-Q, and the program runs on with its last picture.
  void closeAtEnd(bool close) { closeAtEnd_ = close; }
  // Every command has been carried out.
  bool scriptEnded() const { return next_ >= script_.commands.size(); }
  // An expectation failed, the script was wrong or a file could not be written.
  bool faulted() const { return failed_ || scriptFault_ || writeFailed_; }

 private:
  void statusCheck();
  void applyStatusCheck();
  void noteActivity();
  bool idle() const;
  // The input applied so far has reached the program.
  bool inputArrived() const;
  // Applies the current command's next step; true when it used up this status check.
  bool step(const ScriptCommand& command);
  // The steps of the commands that give input, and of those that wait for something.
  bool applyInput(const ScriptCommand& command);
  bool waitStep(const ScriptCommand& command);
  void finishCommand();
  void inputApplied();
  void look(const ScriptCommand& command);
  void fail(const ScriptCommand& command, const std::string& wanted, const std::string& found);
  // The command's x and y lie on the current screen; otherwise a script error.
  bool onScreen(const ScriptCommand& command);
  bool onScreen(const ScriptCommand& command, const Picture& picture);
  // Reports and, while the program runs, stops it: the script is wrong.
  void scriptError(const ScriptCommand& command, const std::string& message);
  void report(const ScriptCommand& command, const std::string& message);
  void typeQuitAtEnd();
  // How long a wait for the program lasts before it gives up, in words.
  std::string patience() const;

  Pc& pc_;
  const Script& script_;
  size_t next_ = 0;          // the command being carried out
  int phase_ = 0;            // its steps done so far
  bool started_ = false;     // it has used a status check
  long long countdown_ = 0;  // status checks a wait still has to pass
  uint32_t lastInputTicks_ = 0;  // the clock's count when the last input was applied
  long long spent_ = 0;      // status checks the command (or the closing Alt-Q) has used
  bool numLock_ = false;
  long long quietChecks_ = 0;
  bool waiting_ = false;  // the program released its time slice since the check before
  long long quitCountdown_ = 0;  // status checks before the closing Alt-Q may be typed again
  bool programEnded_ = false;
  int exitCode_ = 0;
  bool failed_ = false;
  bool writeFailed_ = false;
  bool scriptFault_ = false;
  bool consoleMoved_ = false;  // to standard error, beside a picture on standard output
  long long giveUpChecks_;
  std::function<void()> afterCheck_;
  bool closeAtEnd_ = true;
};

// quorvane-play: reads the script (errors exit 2 before the program starts), builds the PC
// from the machine settings (the script's `setting` lines over the environment) and runs main
// under the script, with the script's `arguments` when argc gives the program no arguments.
// An argument that is an absolute path to a file reaches the program as a relative path to it
// (support/program_arguments.h), from the command line and from the script alike. prepare,
// when given, sees the PC and the runner before the program starts.
int PlayScript(const std::string& scriptPath, ProgramMain main, int argc, char** argv,
               const std::function<void(Pc&, ScriptRunner&)>& prepare = {});

}  // namespace pc
