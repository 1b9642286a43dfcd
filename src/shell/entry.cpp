#include "shell/entry.h"

#include "platform/machine.h"
#include "shell/console.h"
#include "shell/help_lines.h"

int16_t videoChoice = VIDEO_CHOICE_AT_LOAD;
int16_t tracePaletteValue = TRACE_PALETTE_VALUE_AT_LOAD;
int16_t trackListPending = TRACK_LIST_PENDING_AT_LOAD;

void PrintBanner() {
  ConsolePrintf("Quorvane vrs 1.00 %s\n", "- watching orbits of Z^2 + C on the PC.");
}

namespace {

bool IsSeparator(char ch) { return ch == '/' || ch == '-'; }

bool IsSwitchArgument(const char* argument) { return IsSeparator(argument[0]); }

}  // namespace

int16_t ParseOptions(int& argc, char** argv, int16_t& tokenCount, char* options[OPTION_LIMIT]) {
  int16_t result = 0;
  tokenCount = 0;
  auto append = [&](char* token) {
    if (tokenCount < OPTION_LIMIT) {
      options[tokenCount++] = token;
    } else {
      result = -1;
    }
  };

  int i = 1;
  while (i < argc) {
    char* argument = argv[i];
    if (!IsSwitchArgument(argument)) {
      ++i;
      continue;
    }
    // Split in place: each token ends where the next run of separators starts.
    bool foundToken = false;
    char* p = argument;
    while (*p != '\0') {
      while (IsSeparator(*p)) ++p;
      if (*p == '\0') break;
      char* token = p;
      while (*p != '\0' && !IsSeparator(*p)) ++p;
      if (*p != '\0') *p++ = '\0';
      append(token);
      foundToken = true;
    }
    // A lone "/" gives an empty token, "--" gives "-": the caller reports it as unknown.
    if (!foundToken) append(argument + 1);

    // Remove the argument; the one that moves into place i is examined next.
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    argv[argc] = nullptr;
  }
  return result;
}

void Usage() {
  ConsolePrintf("\nUsage: >Quorvane {[/|-]{exh?}}<CR>\n");
  ConsolePrintf("Where [/|-] means either a '/' or a '-' as a prefix\n");
  ConsolePrintf("for a character in the set '{e,x,h,?}. And where an:\n\n");
  ConsolePrintf("'e'\t\tWill force video to EGA 640x350 by 16.\n");
  ConsolePrintf("'x'\t\tWill force video to Highest Resolution.\n");
  ConsolePrintf("'h' or '?'\tDisplays this help message...\n\n");
  for (int16_t i = 0; helpLines[i] != nullptr; ++i) ConsolePrintf("%s\n", helpLines[i]);
  exitProgram(1);
}

void ReadSwitches(int& argc, char** argv) {
  char* options[OPTION_LIMIT];
  int16_t tokenCount = 0;
  int16_t fitted = ParseOptions(argc, argv, tokenCount, options);
  for (int16_t i = 0; i < tokenCount; ++i) {
    switch (options[i][0]) {
      case '?':
      case 'H':
      case 'h':
        Usage();
      case 'E':
      case 'e':
        videoChoice = 0;
        break;
      case 'X':
      case 'x':
        videoChoice = -1;
        break;
      default:
        ConsolePrintf("ERROR: Unknown command line parameter \"%s\".\n", options[i]);
        Usage();
    }
  }
  // Tokens past the list would go unread; refuse the command line rather than ignore them.
  if (fitted != 0) {
    ConsolePrintf("ERROR: More than %d command line parameters.\n", int(OPTION_LIMIT));
    Usage();
  }
}
