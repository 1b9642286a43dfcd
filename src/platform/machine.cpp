// The calls of platform/machine.h that are not inline: console output and program exit, which
// are rare and slow anyway.
#include "platform/machine.h"

void consoleWrite(const char* text, std::size_t length) { pc::AtSafePoint().console(text, length); }

void exitProgram(int code) {
  pc::activeMachine().safePoint();
  throw pc::ProgramExit{code};
}
