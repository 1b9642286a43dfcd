#include "shell/entry.h"

int QuorvaneMain(int argc, char** argv) {
  PrintBanner();
  ReadSwitches(argc, argv);
  return 0;
}
