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
  // Shows text from nowMs (a millisecond clock that may wrap) for MESSAGE_MS.
  void showMessage(std::string text, uint32_t nowMs);
  // The title as it stands at nowMs; true when it differs from the one last taken.
  bool update(uint32_t nowMs);
  const std::string& text() const { return shown_; }

 private:
  std::string status_;
  std::string message_;
  uint32_t messageMs_ = 0;
  std::string shown_;
};

}  // namespace pc
