#include "platform/pc/pc.h"

#include "support/file_failures.h"

namespace pc {

Pc::Pc(const PcSettings& settings)
    : vga_(machine_, settings.board),
      devices_(machine_, settings.input),
      console_(machine_) {
  machine_.attachConsole(&console_);
  machine_.attachHost(this);
}

Pc::~Pc() {
  machine_.attachHost(nullptr);
  machine_.attachConsole(nullptr);
}

int Pc::run(ProgramMain main, int argc, char** argv) {
  ActiveMachine active(machine_);
  // The program's file operations are DOS's: it hears of those that fail.
  HearFileFailures dosHears(&devices_.dos);
  try {
    return main(argc, argv);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const HostStop& stop) {
    return stop.code;
  }
}

}  // namespace pc
