// The web host: the assembled PC on a page. The picture goes to the page's canvas (PageView);
// the pointer over it is the PC's mouse, mapped as in the window; keys map to BIOS key words.
// The program's turns to the page come at the keyboard BIOS's status checks, the only place
// it yields: every 16 ms while it works, and while it waits until the page has input or the
// next tick (after two seconds of waiting, half a second). With a pace, the host also sleeps there while the program is ahead.
#pragma once

#include <cstdint>

#include "platform/host/common/pace.h"
#include "platform/host/web/web_page.h"
#include "platform/host/web/web_view.h"
#include "platform/pc/pc.h"

namespace pc {

class WebHost {
 public:
  WebHost(Pc& pc, PaceRate pace);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

 private:
  void statusCheck();
  // Applies the page's events; true when there were any.
  bool takeInput();
  void handle(const PageEvent& event);
  void handleKey(const PageEvent& event);
  void pointerAt(int x, int y);
  void keepPace();
  void downloadPicture();

  Pc& pc_;
  PageView page_;
  PaceKeeper pace_;
  uint64_t operationsSeen_ = 0;
  int quietChecks_ = 0;
  bool waiting_ = false;    // the program waits for input
  double idleSinceMs_ = 0;  // since when
};

// The page's program in a window of its own: builds the PC from the settings (the page puts
// them in the environment) and runs main with the page's host.
int RunOnPage(ProgramMain main, int argc, char** argv);

}  // namespace pc
