// The page's module: `--play SCRIPT [--keep] [-- PROGRAM ARGUMENTS]` runs a play script,
// anything else is the program's own command line. Settings come from the environment, which
// the page fills from its address and settings bar.
#include <emscripten.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/web/web_host.h"
#include "platform/host/web/web_page.h"
#include "platform/host/web/web_script.h"
#include "platform/boards.h"
#include "shell/main.h"
#include "support/program_arguments.h"

// The boards the settings can name, for the page's settings bar, as JSON:
// [{"name":"ega","kb":[64,128,256],"default":256}, ...].
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_boards() {
  static std::string json;
  if (!json.empty()) return json.c_str();
  json = "[";
  for (const pc::BoardRecord* record : pc::BOARDS) {
    if (json.size() > 1) json += ",";
    json += std::string("{\"name\":\"") + record->board.name + "\",\"kb\":[";
    bool first = true;
    for (unsigned kb : record->memoryKb) {
      if (kb == 0) break;
      json += (first ? "" : ",") + std::to_string(kb);
      first = false;
    }
    json += "],\"default\":" + std::to_string(record->board.videoKb) + "}";
  }
  json += "]";
  return json.c_str();
}

int main(int argc, char** argv) {
  // Emscripten starts with a umask of 0777, under which every file saved would be unreadable;
  // the usual one of a desktop session instead.
  umask(022);
  std::vector<char*> programArgs{argv[0]};
  std::string script;
  bool keep = false;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--play") == 0) {
    script = argv[2];
    first = 3;
    if (first < argc && std::strcmp(argv[first], "--keep") == 0) {
      keep = true;
      ++first;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0) ++first;
  }
  for (int i = first; i < argc; ++i) programArgs.push_back(argv[i]);
  int code = 0;
  if (script.empty()) {
    ProgramArguments arguments(int(programArgs.size()), programArgs.data());
    code = pc::RunOnPage(QuorvaneMain, arguments.argc(), arguments.argv());
  } else {
    // The runner hands absolute paths to files over as the command line does.
    programArgs.push_back(nullptr);
    code = pc::PlayOnPage(script, keep, QuorvaneMain, int(programArgs.size() - 1), programArgs.data());
  }
  // The page shows the program's last line too (the page flushes one without a line end).
  std::fflush(stdout);
  std::fflush(stderr);
  quorvane_program_ended(code);
  return code;
}
