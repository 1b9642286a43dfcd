// Console output on the text screen, as DOS wrote it through the BIOS teletype: while a colour
// text mode is shown, each character goes to B800h at the BIOS cursor, lines wrap and the
// screen scrolls. In graphics modes the program draws its own text and nothing is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace pc {

class TextConsole final : public ConsoleScreen {
 public:
  explicit TextConsole(Machine& machine) : machine_(machine) {}

  void consoleText(const char* text, std::size_t length) override;

 private:
  void put(char c);
  void scroll(int columns, int rows);
  void placeCursor(int column, int row);

  Machine& machine_;
};

}  // namespace pc
