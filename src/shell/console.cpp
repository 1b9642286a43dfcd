/*
 * Formats into a stack buffer and hands the text to consoleWrite, turning to the heap only when
 * 256 bytes are too few.
 */
#include "shell/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/machine.h"

void ConsolePrintf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so formatting a second time needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length >= 0 && std::size_t(length) < sizeof text) {
    consoleWrite(text, std::size_t(length));
  } else if (length >= 0) {
    // A long command-line token: format it whole rather than cut it off.
    std::vector<char> longText(std::size_t(length) + 1);
    std::vsnprintf(longText.data(), longText.size(), format, again);
    consoleWrite(longText.data(), std::size_t(length));
  }
  va_end(again);
}
