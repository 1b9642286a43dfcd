// Runs Quorvane on a bare simulated machine: console output only, no devices yet.
#include "platform/bus.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  pc::Machine machine;
  pc::ActiveMachine active(machine);
  try {
    return QuorvaneMain(argc, argv);
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  }
}
