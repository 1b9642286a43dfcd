#include "platform/host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <string_view>

#include "platform/host/common/key_words.h"
#include "platform/host/script/script_runner.h"
#include "platform/host/web/web_keys.h"

namespace pc {

namespace {

// While idle the longest sleep: a tick, so the program's timers (its double-click wait) see
// every tick on time; input ends the sleep at once.
constexpr int IDLE_SLEEP_MS = 55;
// A program idle this long after its last input or work waits for input alone, and its timers
// (the longest, the double-click wait, is 6 ticks after a press) have run out: it is looked at
// seldom. Each wake of a page costs the browser itself about half a millisecond, so waking at
// every tick would cost nearly 1 % of a core.
constexpr double DEEP_IDLE_AFTER_MS = 2000;
constexpr int DEEP_IDLE_SLEEP_MS = 500;

uint64_t NowUs() { return uint64_t(emscripten_get_now() * 1000.0); }

}  // namespace

WebHost::WebHost(Pc& pc, PaceRate pace) : pc_(pc), page_(pc) {
  pc_.keyboard().setStatusHook([this] { statusCheck(); });
  pc_.machine().clearTouched();
  pace_.set(pace);
  if (pace_.paced()) {
    // The pace is kept at the status checks alone: no host turns at other machine calls.
    pc_.machine().countOperations(true);
    pc_.machine().hostAtOperations(UINT64_MAX);
    operationsSeen_ = pc_.machine().operations();
  }
}

WebHost::~WebHost() {
  pc_.machine().countOperations(false);
  pc_.keyboard().setStatusHook(nullptr);
}

void WebHost::statusCheck() {
  // No port or video access since the last poll: the program sits waiting.
  quietChecks_ = pc_.machine().touched() ? 0 : quietChecks_ + 1;
  pc_.machine().clearTouched();
  if (pace_.paced()) keepPace();
  // Quiet is not idle (a walk may draw nothing for long): idle is the program's own word, the
  // time-slice release its input waits make.
  const bool waiting = pc_.timeSlice().released();
  pc_.timeSlice().clearReleased();
  // Keys still waiting are work to do, even for a program that takes them without a trace.
  const bool busy = quietChecks_ < IDLE_STATUS_CHECKS || !waiting || pc_.keyboard().pending() > 0;
  if (busy) {
    waiting_ = false;
    if (page_.busyTurn() && takeInput()) quietChecks_ = 0;
    return;
  }
  // Fresh input makes the program busy until it shows otherwise.
  if (takeInput()) {
    quietChecks_ = 0;
    waiting_ = false;
    return;
  }
  // The first idle check after work or input starts the count towards a deep idle.
  if (!waiting_) {
    waiting_ = true;
    idleSinceMs_ = emscripten_get_now();
  }
  const bool deep = emscripten_get_now() - idleSinceMs_ >= DEEP_IDLE_AFTER_MS;
  page_.idleTurn(deep ? DEEP_IDLE_SLEEP_MS : IDLE_SLEEP_MS);
  if (takeInput()) {
    quietChecks_ = 0;
    waiting_ = false;
  }
}

void WebHost::keepPace() {
  const uint64_t operations = pc_.machine().operations();
  bool overBudget = pace_.spend(operations - operationsSeen_);
  operationsSeen_ = operations;
  while (overBudget) {
    const uint64_t waitUs = pace_.wait(NowUs());
    if (waitUs == 0) break;
    // Input and pictures go on while the program is held back; the mouse's interrupts reach
    // its handler at the next machine call.
    page_.presentIfDue();
    quorvane_idle_wait(int(std::min<uint64_t>(waitUs / 1000, PresentPacer::FRAME_MS)));
    takeInput();
  }
}

bool WebHost::takeInput() {
  PageEvent event;
  bool any = false;
  while (quorvane_next_event(&event)) {
    handle(event);
    any = true;
    // One button change per status check: a program that polls the buttons sees a press and
    // its release even when the page had both at once (a quick click, a double click).
    if (event.type == PageEvent::Button) break;
  }
  return any;
}

void WebHost::handle(const PageEvent& event) {
  MouseDriver& mouse = pc_.mouseDriver();
  switch (event.type) {
    case PageEvent::Pointer:
      pointerAt(event.x, event.y);
      break;
    case PageEvent::Button:
      pointerAt(event.x, event.y);
      if (event.button == 0 || event.button == 2)
        mouse.setButton(event.button == 0 ? MouseDriver::LEFT : MouseDriver::RIGHT, event.down);
      break;
    case PageEvent::Key:
      pc_.keyboard().setShiftState(WebShiftFlags(event.mods));
      if (event.down) handleKey(event);
      break;
    case PageEvent::Modifiers:
      pc_.keyboard().setShiftState(WebShiftFlags(event.mods));
      break;
    case PageEvent::Word:
      pc_.keyboard().push(uint16_t(event.word));
      break;
    case PageEvent::Resize:
      page_.relayout();
      break;
    default:
      break;
  }
}

void WebHost::handleKey(const PageEvent& event) {
  const std::string_view code(event.code);
  const bool ctrl = (event.mods & PageEvent::CTRL) != 0;
  // Ctrl-F11 and Ctrl-F12 step the pace; the program never sees them.
  if ((code == "F11" || code == "F12") && ctrl) {
    PaceRate rate = code == "F12" ? FasterPace(pace_.rate()) : SlowerPace(pace_.rate());
    pace_.set(rate);
    pc_.machine().countOperations(pace_.paced());
    pc_.machine().hostAtOperations(UINT64_MAX);
    operationsSeen_ = pc_.machine().operations();
    return;
  }
  if (code == "F12") {
    if (!(event.mods & PageEvent::REPEAT)) downloadPicture();
    return;
  }
  if (auto word = WebKeyWord(code, event.character, event.mods)) pc_.keyboard().push(*word);
}

void WebHost::pointerAt(int x, int y) {
  const PicturePoint point = WindowToPicture(page_.view(), x, y);
  pc_.mouseDriver().moveTo(point.x, point.y);
}

void WebHost::downloadPicture() {
  const Picture& picture = page_.picture();
  if (picture.width > 0 && picture.height > 0)
    quorvane_download_png(picture.rgb.data(), picture.width, picture.height);
}

int RunOnPage(ProgramMain main, int argc, char** argv) {
  PcSettings settings = ReadPcSettings();
  Pc pc(settings);
  pc.clock().useRealTime();
  WebHost host(pc, settings.window.pace);
  return pc.run(main, argc, argv);
}

}  // namespace pc
