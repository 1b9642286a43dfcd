// The window's title: what the window shows (mode, picture size, board, pace), or for a while a
// message in its place, such as a file the program could not save.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

class WindowTitle {
 public:
  // How long a message stands in the title.
  static constexpr uint32_t MESSAGE_MS = 5000;

  void setStatus(std::string status) { status_ = std::move(status); }
  // Puts text in the title in place of the status. Its time starts only at shownAt: a
  // message told before the window opens, or one the display takes late, keeps all of it.
  void showMessage(std::string text);
  // A message waits for shownAt: it is in the title, but its time has not started.
  bool messageWaiting() const { return !message_.empty() && !timed_; }
  // The display shows the message from nowMs (a millisecond clock that may wrap). It goes
  // once the clock has moved on by more than MESSAGE_MS: two whole-millisecond readings
  // MESSAGE_MS apart may lie up to a millisecond less apart.
  void shownAt(uint32_t nowMs);
  // The title as it stands at nowMs; true when it differs from the one last taken.
  bool update(uint32_t nowMs);
  const std::string& text() const { return shown_; }

 private:
  std::string status_;
  std::string message_;
  bool timed_ = false;
  uint32_t messageMs_ = 0;
  std::string shown_;
};

}  // namespace pc
