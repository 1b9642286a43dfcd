/*
 * Lends the script runner a page view, made once the PC exists, and uses the turn after each
 * status check to show the picture and let the browser run.
 */
#include "platform/host/web/web_script.h"

#include <optional>

#include "platform/host/script/script_runner.h"
#include "platform/host/web/web_page.h"
#include "platform/host/web/web_view.h"

namespace pc {

namespace {

// After a kept script the program only waits: the page is looked at this seldom.
constexpr int KEPT_IDLE_MS = 1000;

}  // namespace

int PlayOnPage(const std::string& scriptPath, bool keep, ProgramMain main, int argc,
               char** argv) {
  // Empty until the PC that PageView refers to has been built.
  std::optional<PageView> page;
  bool told = false;
  int code = PlayScript(scriptPath, main, argc, argv, [&](Pc& pc, ScriptRunner& runner) {
    page.emplace(pc);
    runner.closeAtEnd(!keep);
    runner.afterStatusCheck([&page, &runner, &told, keep] {
      if (keep && runner.scriptEnded()) {
        if (!told) {
          told = true;
          page->present();
          quorvane_script_ended(-1);
        }
        page->idleTurn(KEPT_IDLE_MS);
        return;
      }
      page->busyTurn();
    });
  });
  // A kept script has already reported -1, so the page hears of one end, not two.
  if (!told) quorvane_script_ended(code);
  return code;
}

}  // namespace pc
