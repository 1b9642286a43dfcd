#include "platform/host/script/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/common/key_words.h"
#include "platform/pc/input_devices.h"

namespace pc {

namespace {

// What a held input was.
constexpr uint8_t HELD_POINTER = 0, HELD_BUTTON = 1, HELD_KEY = 2, HELD_CLOSING = 3;

// An argument the script can carry as one token: no blank, and not the start of a comment.
bool Token(const char* argument) {
  return *argument && *argument != '#' && !std::strpbrk(argument, " \t\r\n");
}

}  // namespace

std::string KeyLines(uint16_t word, bool& numLock) {
  if (std::optional<std::string> name = KeyName(word, numLock)) return "key " + *name;
  if (std::optional<std::string> name = KeyName(word, !numLock)) {
    numLock = !numLock;
    return std::string("numlock ") + (numLock ? "on" : "off") + "\nkey " + *name;
  }
  char raw[16];
  std::snprintf(raw, sizeof raw, "key 0x%04X", word);
  return raw;
}

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::string& path,
                                                         const PcSettings& settings, int argc,
                                                         char** argv, std::string& error) {
  // A recording is never written over a file that is already there.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "quorvane: QUORVANE_RECORD=" + path + ": cannot create the file: " +
            (errno == EEXIST ? "it exists already" : std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(fd));
  recorder->writeLine("# A Quorvane session recorded in the window; replay: quorvane-play " + path);
  recorder->writeLine(std::string("setting QUORVANE_BOARD=") + settings.board.name);
  recorder->writeLine("setting QUORVANE_VIDEO_KB=" + std::to_string(settings.board.videoKb));
  recorder->writeLine(std::string("setting QUORVANE_MOUSE=") +
                      (settings.input.mousePresent ? "present" : "none"));
  std::string arguments = "arguments";
  bool all = true;
  for (int i = 1; i < argc; ++i) {
    all = all && Token(argv[i]);
    arguments += std::string(" ") + argv[i];
  }
  if (all)
    recorder->writeLine(arguments);
  else
    recorder->writeLine("# the program's arguments hold blanks or a '#'; give them after --");
  if (!recorder->writing()) {
    error = "quorvane: QUORVANE_RECORD=" + path + ": " + recorder->error_;
    return nullptr;
  }
  return recorder;
}

SessionRecorder::~SessionRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

void SessionRecorder::writeLine(const std::string& line) {
  if (fd_ < 0) return;
  std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = std::string("cannot write: ") + std::strerror(errno);
      // A part of the line would be a line the replay refuses: the script ends before it.
      if (::ftruncate(fd_, off_t(size_)) != 0) error_ += "; its last line is incomplete";
      std::fprintf(stderr, "quorvane: the recording stops here: %s\n", error_.c_str());
      ::close(fd_);
      fd_ = -1;
      return;
    }
    done += size_t(n);
  }
  size_ += text.size();
}

void SessionRecorder::statusCheck(bool drew, bool waiting) {
  ++check_;
  insideCheck_ = true;
  priorDrewCheck_ = lastDrewCheck_;
  if (drew) lastDrewCheck_ = check_;
  // Waiting as the replay's `idle` sees it: quiet since the last drawing and the last input
  // for as many checks as idle asks, and saying so. A release just after an input (the input
  // not taken yet) is no wait.
  long long quiet = check_ - std::max(lastDrewCheck_, lastInputCheck_);
  activity_ = drew                                    ? Activity::Drawing
              : waiting && quiet >= IDLE_STATUS_CHECKS ? Activity::Waiting
                                                       : Activity::Polling;
  // A move seen at an earlier check is what the program saw there.
  if (pointerPending_ && pointerSeenAt_ < check_) flushPointer();
  applyHeld();
}

bool SessionRecorder::holdUntilCheck(uint8_t kind, int a, int b, uint32_t ticks) {
  if (insideCheck_) return false;
  held_.push_back({kind, a, b, ticks});
  return true;
}

void SessionRecorder::applyHeld() {
  std::vector<Held> held;
  held.swap(held_);
  for (const Held& h : held) {
    switch (h.kind) {
      case HELD_POINTER: pointer(h.a, h.b, h.ticks); break;
      case HELD_BUTTON:
        button(h.a == 0 ? MouseButton::Left : MouseButton::Right, h.b != 0, h.ticks);
        break;
      case HELD_KEY: key(uint16_t(h.a), h.ticks); break;
      default: closing(h.ticks); break;
    }
  }
}

void SessionRecorder::gapBeforeInput(long long seen, Activity activity, uint32_t ticks) {
  long long at = std::max(seen, lastInputCheck_ + 1);
  if (seen <= lastInputCheck_) {
    // Seen at the check of the input before: the replay applies it at the next check, with
    // nothing between. What the program did since is not known yet, so no wait fits.
  } else if (activity == Activity::Drawing) {
    if (long long between = at - lastInputCheck_ - 1; between > 0)
      writeLine("checks " + std::to_string(between));
  } else {
    // Drawing before the program went back to polling is progress in checks, however many
    // real ticks the host's sleeps let pass: the replay reaches the end of that drawing first.
    long long drew = seen < check_ ? priorDrewCheck_ : lastDrewCheck_;
    if (drew > lastInputCheck_) writeLine("checks " + std::to_string(drew - lastInputCheck_));
    uint32_t since = (ticks + Clock::TICKS_PER_DAY - lastInputTicks_) % Clock::TICKS_PER_DAY;
    if (since > 0) writeLine("after " + std::to_string(since));
    if (activity == Activity::Waiting) writeLine("idle");
  }
  lastInputCheck_ = at;
  lastInputTicks_ = ticks;
}

void SessionRecorder::flushPointer() {
  if (!pointerPending_) return;
  pointerPending_ = false;
  if (pending_.x == written_.x && pending_.y == written_.y) return;
  // The move is written where the program saw it, not later.
  gapBeforeInput(pointerSeenAt_, pointerActivity_, pointerTicks_);
  written_ = pending_;
  writeLine("move " + std::to_string(written_.x) + " " + std::to_string(written_.y));
}

void SessionRecorder::pointer(int x, int y, uint32_t ticks) {
  if (closed_ || holdUntilCheck(HELD_POINTER, x, y, ticks)) return;
  if (pointerPending_ && pointerSeenAt_ != seenAt()) flushPointer();
  pending_ = {x, y};
  pointerPending_ = true;
  pointerSeenAt_ = seenAt();
  pointerActivity_ = activity_;
  pointerTicks_ = ticks;
}

void SessionRecorder::button(MouseButton which, bool down, uint32_t ticks) {
  if (closed_ || holdUntilCheck(HELD_BUTTON, which == MouseButton::Left ? 0 : 1, down, ticks))
    return;
  flushPointer();
  gapBeforeInput(seenAt(), activity_, ticks);
  writeLine(std::string(down ? "press " : "release ") +
            (which == MouseButton::Left ? "left" : "right"));
}

void SessionRecorder::key(uint16_t word, uint32_t ticks) {
  if (closed_ || holdUntilCheck(HELD_KEY, word, 0, ticks)) return;
  flushPointer();
  gapBeforeInput(seenAt(), activity_, ticks);
  writeLine(KeyLines(word, numLock_));
}

void SessionRecorder::closing(uint32_t ticks) {
  if (closed_ || holdUntilCheck(HELD_CLOSING, 0, 0, ticks)) return;
  key(KEY_ALT_Q, ticks);
  closed_ = true;
}

void SessionRecorder::screenshot(const std::string& name, uint32_t ticks) {
  if (closed_) return;
  flushPointer();
  // A look takes no status check: the input after it may come at the same one.
  uint32_t lastTicks = lastInputTicks_;
  gapBeforeInput(seenAt(), activity_, ticks);
  lastInputTicks_ = lastTicks;
  --lastInputCheck_;
  writeLine("screenshot " + name);
}

}  // namespace pc
