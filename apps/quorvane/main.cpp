// quorvane [switches] [file.vec]: Quorvane on the simulated PC, shown in a window.
#include "platform/host/window/sdl_host.h"
#include "shell/main.h"
#include "support/program_arguments.h"

int main(int argc, char** argv) {
  ProgramArguments arguments(argc, argv);
  return pc::RunInWindow(QuorvaneMain, arguments.argc(), arguments.argv());
}
