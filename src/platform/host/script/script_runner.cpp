#include "platform/host/script/script_runner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/host/common/file_failure_text.h"
#include "platform/host/common/key_words.h"
#include "platform/host/script/picture_files.h"
#include "platform/monitor/presenter.h"
#include "support/printable.h"
#include "support/file_failures.h"
#include "support/program_arguments.h"

namespace pc {

ScriptRunner::ScriptRunner(Pc& pc, const Script& script, long long giveUpChecks)
    : pc_(pc), script_(script), giveUpChecks_(giveUpChecks) {
  pc_.keyboard().setStatusHook([this] { statusCheck(); });
  pc_.keyboard().setNumLock(false);
  pc_.dos().setFileFailureHook([](const FileFailure& failure) {
    std::cerr << FileFailureLine(failure) << "\n";
  });
  // A picture written to standard output would take the program's console text in with it.
  for (const ScriptCommand& command : script_.commands)
    if ((command.op == ScriptOp::Screenshot || command.op == ScriptOp::Dump) &&
        GoesToStandardOutput(script_.path(command)))
      consoleMoved_ = true;
  if (consoleMoved_) pc_.machine().setConsoleStream(stderr);
}

ScriptRunner::~ScriptRunner() {
  pc_.dos().setFileFailureHook(nullptr);
  if (consoleMoved_) pc_.machine().setConsoleStream(stdout);
}

int ScriptRunner::run(ProgramMain main, int argc, char** argv) {
  pc_.machine().clearTouched();
  lastInputTicks_ = pc_.clock().ticks();
  exitCode_ = pc_.run(main, argc, argv);
  programEnded_ = true;
  pc_.machine().endConsoleLine();
  pc_.keyboard().setStatusHook(nullptr);
  if (scriptFault_) return EXIT_SCRIPT_ERROR;
  // The command under way when the program ended counts as done; an expect-exit waiting for
  // the end is judged now.
  if (started_ && script_.commands[next_].op != ScriptOp::ExpectExit) finishCommand();
  for (; next_ < script_.commands.size(); ++next_) {
    const ScriptCommand& command = script_.commands[next_];
    if (!LooksOnly(command.op)) {
      report(command, "the program has ended; only expect-*, screenshot and dump may follow");
      return EXIT_SCRIPT_ERROR;
    }
    look(command);
    if (scriptFault_) return EXIT_SCRIPT_ERROR;
  }
  if (writeFailed_) return EXIT_WRITE_FAILED;
  return failed_ ? EXIT_EXPECT_FAILED : exitCode_;
}

void ScriptRunner::noteActivity() {
  // No port or video access since the last poll: the program draws nothing.
  quietChecks_ = pc_.machine().touched() ? 0 : quietChecks_ + 1;
  pc_.machine().clearTouched();
  waiting_ = pc_.timeSlice().released();
  pc_.timeSlice().clearReleased();
}

bool ScriptRunner::idle() const {
  return quietChecks_ >= IDLE_STATUS_CHECKS && waiting_ && inputArrived() &&
         pc_.keyboard().pending() == 0;
}

bool ScriptRunner::inputArrived() const { return pc_.mouseDriver().settled(); }

void ScriptRunner::statusCheck() {
  applyStatusCheck();
  if (afterCheck_) afterCheck_();
}

void ScriptRunner::applyStatusCheck() {
  pc_.clock().advance(1.0 / STATUS_CHECKS_PER_TICK);
  noteActivity();
  while (next_ < script_.commands.size()) {
    size_t current = next_;
    if (step(script_.commands[current])) {
      // A command that finished with this check leaves nothing under way.
      if (next_ == current) {
        started_ = true;
        ++spent_;
      }
      return;
    }
  }
  if (closeAtEnd_) typeQuitAtEnd();
}

void ScriptRunner::typeQuitAtEnd() {
  // Alt-Q again whenever the last one was taken and the program runs on: one typed while the
  // program waits for a second click is consumed by that wait. A full key buffer drops the
  // key; it is typed at a later check.
  if (quitCountdown_ > 0) --quitCountdown_;
  if (quitCountdown_ == 0 && pc_.keyboard().pending() == 0 && pc_.keyboard().push(KEY_ALT_Q)) {
    quitCountdown_ = QUIT_REPEAT_TICKS * STATUS_CHECKS_PER_TICK;
    inputApplied();
  }
  if (++spent_ >= giveUpChecks_) {
    std::cerr << Printable(script_.file)
              << ": the program did not end after Alt-Q at the end of the script (still running "
                 "after "
              << patience() << ")\n";
    failed_ = true;
    throw HostStop{EXIT_EXPECT_FAILED};
  }
}

std::string ScriptRunner::patience() const {
  if (giveUpChecks_ == GIVE_UP_CHECKS) return "an hour of virtual time";
  return std::to_string(giveUpChecks_ / STATUS_CHECKS_PER_TICK) + " ticks of virtual time";
}

void ScriptRunner::finishCommand() {
  ++next_;
  phase_ = 0;
  started_ = false;
  countdown_ = 0;
  spent_ = 0;
}

void ScriptRunner::inputApplied() {
  // A fresh input makes the program busy until it shows otherwise.
  quietChecks_ = 0;
  pc_.machine().clearTouched();
  lastInputTicks_ = pc_.clock().ticks();
}

namespace {

// The commands that give the program input, one step a status check.
bool GivesInput(ScriptOp op) {
  switch (op) {
    case ScriptOp::Move:
    case ScriptOp::Press:
    case ScriptOp::Release:
    case ScriptOp::Click:
    case ScriptOp::DoubleClick:
    case ScriptOp::Keys:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ScriptRunner::step(const ScriptCommand& c) {
  // The click's gap after its release is no input.
  bool inputStep = GivesInput(c.op) && !(c.op == ScriptOp::Click && phase_ >= 2);
  if (inputStep && !inputArrived()) return true;
  if (GivesInput(c.op)) return applyInput(c);
  switch (c.op) {
    case ScriptOp::NumLock:
      numLock_ = c.on;
      pc_.keyboard().setNumLock(c.on);
      finishCommand();
      return false;
    case ScriptOp::Wait:
    case ScriptOp::Checks:
    case ScriptOp::After:
    case ScriptOp::Idle:
    case ScriptOp::ExpectExit:
      return waitStep(c);
    case ScriptOp::Screenshot:
    case ScriptOp::Dump:
    case ScriptOp::ExpectIndex:
    case ScriptOp::ExpectRgb:
    case ScriptOp::ExpectMode:
      look(c);
      finishCommand();
      return false;
    default:
      return false;
  }
}

bool ScriptRunner::applyInput(const ScriptCommand& c) {
  MouseDriver& mouse = pc_.mouseDriver();
  int button = c.button == MouseButton::Left ? MouseDriver::LEFT : MouseDriver::RIGHT;
  switch (c.op) {
    case ScriptOp::Move:
      if (!onScreen(c)) return true;
      mouse.moveTo(script_.number(c, 0), script_.number(c, 1));
      inputApplied();
      finishCommand();
      return true;
    case ScriptOp::Press:
    case ScriptOp::Release:
      mouse.setButton(button, c.op == ScriptOp::Press);
      inputApplied();
      finishCommand();
      return true;
    case ScriptOp::Click:
      if (phase_ < 2) {
        mouse.setButton(button, phase_ == 0);
        inputApplied();
        if (++phase_ == 2) countdown_ = CLICK_GAP_TICKS * STATUS_CHECKS_PER_TICK;
        return true;
      }
      if (countdown_ > 0) {
        --countdown_;
        return true;
      }
      finishCommand();
      return false;
    case ScriptOp::DoubleClick:
      mouse.setButton(MouseDriver::LEFT, phase_ % 2 == 0);
      inputApplied();
      if (++phase_ == 4) finishCommand();
      return true;
    case ScriptOp::Keys: {
      std::span<const KeyWords> keys = script_.keys(c);
      uint16_t word = keys[size_t(phase_)].word(numLock_);
      if (!pc_.keyboard().push(word)) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", word);
        report(c, std::string("the key buffer is full; key ") + text + " was dropped");
      }
      inputApplied();
      if (size_t(++phase_) == keys.size()) finishCommand();
      return true;
    }
    default:
      return false;
  }
}

bool ScriptRunner::waitStep(const ScriptCommand& c) {
  switch (c.op) {
    case ScriptOp::Wait:
    case ScriptOp::Checks:
      if (phase_ == 0) {
        phase_ = 1;
        countdown_ = c.op == ScriptOp::Wait
                         ? (long long)script_.number(c, 0) * STATUS_CHECKS_PER_TICK
                         : script_.number(c, 0);
      }
      if (countdown_ > 0) {
        --countdown_;
        return true;
      }
      finishCommand();
      return false;
    case ScriptOp::After: {
      // Ticks since the last input, across midnight too.
      uint32_t since = (pc_.clock().ticks() + Clock::TICKS_PER_DAY - lastInputTicks_) %
                       Clock::TICKS_PER_DAY;
      if (since >= uint32_t(script_.number(c, 0))) {
        finishCommand();
        return false;
      }
      return true;
    }
    case ScriptOp::Idle:
      if (idle()) {
        finishCommand();
        return false;
      }
      if (spent_ >= giveUpChecks_) {
        fail(c, "idle", "still busy after " + patience());
        finishCommand();
        return false;
      }
      return true;
    case ScriptOp::ExpectExit:
      // Waits for the end; a program waiting for input with nothing to do will not end.
      if (idle() || spent_ >= giveUpChecks_) {
        fail(c, "exit code " + std::to_string(script_.number(c, 0)),
             "the program is still running");
        finishCommand();
        return false;
      }
      return true;
    default:
      return false;
  }
}

void ScriptRunner::scriptError(const ScriptCommand& c, const std::string& message) {
  report(c, message);
  scriptFault_ = true;
  if (!programEnded_) throw HostStop{EXIT_SCRIPT_ERROR};
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& wanted,
                        const std::string& found) {
  report(c, "wanted " + wanted + ", found " + found);
  failed_ = true;
}

void ScriptRunner::report(const ScriptCommand& c, const std::string& message) {
  std::cerr << Printable(script_.file + ":" + std::to_string(c.line) + ": " +
                         std::string(script_.text(c)) + ": " + message)
            << "\n";
}

int PlayScript(const std::string& scriptPath, ProgramMain main, int argc, char** argv,
               const std::function<void(Pc&, ScriptRunner&)>& prepare) {
  Script script;
  ScriptError error;
  if (!ReadScriptFile(scriptPath, script, error)) {
    std::cerr << error.message() << "\n";
    return EXIT_SCRIPT_ERROR;
  }
  PcSettings settings;
  std::string invalid = ParsePcSettings(
      [&script](const char* name) {
        for (const ScriptSetting& setting : script.settings)
          if (setting.name == name) return setting.value.c_str();
        return const_cast<const char*>(std::getenv(name));
      },
      settings);
  if (!invalid.empty()) {
    // A value the script gave is the script's mistake, reported at its line.
    for (const ScriptSetting& setting : script.settings)
      if (invalid.find(" " + setting.name + "=") != std::string::npos) {
        std::cerr << script.file << ":" << setting.line << ": ";
        break;
      }
    std::cerr << invalid << "\n";
    return EXIT_SCRIPT_ERROR;
  }
  // The program sees its name, then the script's arguments unless the command line gave some;
  // either way an absolute path to a file is handed over as on the command line, as a file.
  std::vector<char*> given(argv, argv + argc);
  if (argc <= 1 && script.hasArguments) {
    given.resize(argc > 0 ? 1 : 0);
    for (std::string& argument : script.arguments) given.push_back(argument.data());
  }
  ProgramArguments arguments(int(given.size()), given.data());
  Pc pc(settings);
  ScriptRunner runner(pc, script);
  if (prepare) prepare(pc, runner);
  return runner.run(main, arguments.argc(), arguments.argv());
}

}  // namespace pc
