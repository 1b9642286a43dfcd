// quorvane [switches] [file.vec]: Quorvane on the simulated PC, shown in a window.
#include "platform/host/sdl_host.h"
#include "shell/main.h"

int main(int argc, char** argv) { return pc::RunInWindow(QuorvaneMain, argc, argv); }
