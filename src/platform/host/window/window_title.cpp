/*
 * Lets a message cover the status until its time runs out, and reports only changes of the
 * resulting title.
 */
#include "platform/host/window/window_title.h"

namespace pc {

void WindowTitle::showMessage(std::string text) {
  message_ = std::move(text);
  timed_ = false;
}

void WindowTitle::shownAt(uint32_t nowMs) {
  timed_ = true;
  messageMs_ = nowMs;
}

bool WindowTitle::update(uint32_t nowMs) {
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
  if (!message_.empty() && timed_ && nowMs - messageMs_ > MESSAGE_MS) message_.clear();
  const std::string& title = message_.empty() ? status_ : message_;
  if (title == shown_) return false;
  shown_ = title;
  return true;
}

}  // namespace pc
