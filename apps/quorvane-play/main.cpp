// quorvane-play SCRIPT [-- PROGRAM ARGUMENTS]: runs Quorvane headless under a play script.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/host/script/script_runner.h"
#include "shell/main.h"

namespace {

// Asked for, the usage goes to standard output and the run succeeds; given for a command line
// that is wrong, it goes to standard error as a script error.
int PlayUsage(bool asked) {
  std::fputs(
      "usage: quorvane-play SCRIPT [-- PROGRAM ARGUMENTS]\n"
      "Runs Quorvane without a window under the play script SCRIPT, in virtual time, and\n"
      "exits with the program's exit code (1 when an expect-* failed, 2 on a script error,\n"
      "3 when a screenshot or dump could not be written).\n",
      asked ? stdout : stderr);
  return asked ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))
    return PlayUsage(true);
  if (argc < 2 || (argc > 2 && std::strcmp(argv[2], "--") != 0)) return PlayUsage(false);
  // The program sees its own name and the arguments after "--".
  std::vector<char*> programArgs;
  static char name[] = "quorvane";
  programArgs.push_back(name);
  for (int i = 3; i < argc; ++i) programArgs.push_back(argv[i]);
  return pc::PlayScript(argv[1], QuorvaneMain, int(programArgs.size()), programArgs.data());
}
