#include "platform/host/window/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/host/window/display_use.h"
#include "platform/host/common/key_words.h"
#include "platform/monitor/png.h"
#include "platform/host/script/script_runner.h"
#include "platform/host/window/sdl_keys.h"
#include "platform/host/window/sdl_x11_desktop.h"

namespace pc {

namespace {

constexpr uint32_t FRAME_MS = PresentPacer::FRAME_MS;
// How often the host takes a turn at a machine call while the program draws without polling:
// often enough that every 17 ms frame is shown on time, and far too seldom to cost anything.
constexpr std::chrono::milliseconds HOST_TURN_PERIOD{4};
// While idle: the longest sleep before the program gets to run its timers again. Far below a
// tick (55 ms); an event ends the sleep at once.
constexpr int IDLE_SLEEP_MS = 10;
// Room left on the desktop for the window's frame and title.
constexpr int DECORATION_ROOM = 64;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A display is an X server or a Wayland compositor, or whatever SDL_VIDEODRIVER names. SDL
// would otherwise fall back to its off-screen driver, a window nobody sees.
bool OpenDisplay() {
  bool chosen = Set("SDL_VIDEODRIVER");
  if (!chosen) {
    bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return false;
    // Only the one that is named: SDL would try the other too, and Wayland's library reports
    // on standard error that it found no compositor.
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_Quit();
    return false;
  }
  return true;
}

}  // namespace

SdlHost::SdlHost(Pc& pc, const WindowSettings& settings, bool display)
    : pc_(pc),
      settings_(settings),
      display_(display),
      startMode_(pc.videoMode()),
      input_(pc, view_, settings.fullscreen,
             [this] { return windowSize(SDL_GetWindowDisplayIndex(window_)); }) {
  pc_.dos().setFileFailureHook([this](const FileFailure& failure) { tellFileFailure(failure); });
  if (!display_) return;
  // On X11 SDL drops a press it reads within 10 ms of reading the window's focus, a time
  // taken when it reads them, not when they happened: a loaded machine reads both in one
  // pump and the first press of a double click is lost. Every press reaches the PC.
  SDL_SetHintWithPriority(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1", SDL_HINT_OVERRIDE);
  pc_.setHostHook([this] { safePoint(); });
  timer_.emplace(pc_.machine(), HOST_TURN_PERIOD);
  pc_.keyboard().setStatusHook([this] { statusCheck(); });
  pc_.mouseDriver().setPositionHook([this](int x, int y) {
    if (!windowLost()) input_.programSetPointer(x, y);
  });
  pc_.keyboard().setShiftState(SdlShiftFlags(SDL_GetModState()));
  pc_.machine().clearTouched();
  pace_.set(settings.pace);
  countOperations();
}

void SdlHost::record(SessionRecorder* recorder) {
  recorder_ = recorder;
  input_.record(recorder);
  countOperations();
  if (recorder_) recorder_->start(RealTimeTicks(pc_));
}

SdlHost::~SdlHost() {
  pc_.dos().setFileFailureHook(nullptr);
  timer_.reset();
  pc_.machine().countOperations(false);
  pc_.setHostHook(nullptr);
  pc_.keyboard().setStatusHook(nullptr);
  pc_.mouseDriver().setPositionHook(nullptr);
  // A window another client destroyed takes no more requests: its resources go with the
  // process and its connection.
  if (windowLost()) {
    if (output_) output_->windowLost();
    output_.reset();
    return;
  }
  output_.reset();
  loss_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlHost::windowLost() const { return loss_ && loss_->lost(); }

void SdlHost::safePoint() {
  if (!window_) {
    if (pc_.videoMode() != startMode_) openWindow();
    return;
  }
  if (pace_.paced()) keepPace();
  if (SDL_GetTicks() - lastPumpMs_ >= pumpGapMs()) {
    pumpEvents();
    presentIfDue();
  }
}

void SdlHost::statusCheck() {
  if (!window_) {
    openWindow();
    if (!window_) return;
  }
  if (!input_.pointerFound()) input_.findPointer();
  // No port or video access since the last poll: the program sits waiting.
  quietChecks_ = pc_.machine().touched() ? 0 : quietChecks_ + 1;
  pc_.machine().clearTouched();
  // Quiet is not idle (a walk may draw nothing for long): idle is the program's own word.
  const bool waiting = pc_.timeSlice().released();
  pc_.timeSlice().clearReleased();
  // Input pumped from here until the check ends is what the program sees at this check.
  struct CheckScope {
    SessionRecorder* recorder;
    ~CheckScope() {
      if (recorder) recorder->checkDone();
    }
  } scope{recorder_};
  if (recorder_) {
    uint64_t bus = pc_.machine().busOperations();
    recorder_->statusCheck(bus != busOperationsAtCheck_, waiting);
    busOperationsAtCheck_ = bus;
    if (screenshotDue_) {
      screenshotDue_ = false;
      std::string name = saveScreenshot();
      if (!name.empty()) recorder_->screenshot(name, RealTimeTicks(pc_));
    }
  }
  // Keys still waiting are work to do, even for a program that takes them without a trace.
  const bool busy = quietChecks_ < IDLE_STATUS_CHECKS || !waiting || pc_.keyboard().pending();
  // While idle the host sleeps here between polls: no turns are needed between them. A paced
  // program gives the host a turn at every grant of its pace: the timer's would only add
  // wake-ups.
  timer_->setRunning(busy && !pace_.paced());
  if (busy) {
    if (SDL_GetTicks() != lastPumpMs_) {
      pumpEvents();
      presentIfDue();
    }
    return;
  }
  // Idle: show what is pending, then sleep until an event comes, the next picture is due or
  // the timers need a look.
  presentIfDue();
  SDL_Event event;
  if (wait_->next(event, pacer_.sleepMs(SDL_GetTicks(), pc_.vga().changed(), IDLE_SLEEP_MS)))
    handle(event);
  pumpEvents();
  presentIfDue();
}

void SdlHost::pumpEvents() {
  lastPumpMs_ = SDL_GetTicks();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (windowLost()) input_.askToQuit();
  input_.repeatQuit();
  // A message in the title goes when its time is up, also while the picture stays.
  if (window_ && !windowLost()) showTitle();
}

void SdlHost::openWindow() {
  Present(pc_.vga(), picture_);
  WindowSize size = windowSize(0);
  // Full screen comes once the window is there: how depends on its desktop.
  window_ = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::fprintf(stderr, "quorvane: cannot open a window: %s\n", SDL_GetError());
    // The host stands aside from here on (a key read then returns at once instead of waiting
    // for keys nobody can type). Nobody can reach the program now: ask it to quit, as closing
    // the window would.
    pc_.setHostHook(nullptr);
    pc_.keyboard().setStatusHook(nullptr);
    pc_.keyboard().push(KEY_ALT_Q);
    return;
  }
  output_ = OpenWindowOutput(window_, settings_.render);
  // After the output: an OpenGL renderer (also one only asked for its driver) makes SDL
  // create the X window anew. The window is shown only then, so the desktop (and a script
  // looking for it) never sees one that goes.
  wait_.emplace(window_);
  loss_.emplace(window_);
  SDL_SetWindowMinimumSize(window_, minimum_.width, minimum_.height);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    pacer_.setRefreshRate(mode.refresh_rate);
  // The title names the mode before the window shows: a client that finds the window never
  // reads the bare name it was created with.
  updateTitle();
  SDL_ShowWindow(window_);
  input_.attach(window_, WindowManaged(window_));
  if (input_.fullscreen()) setFullscreen(true);
  SDL_StartTextInput();
  present();
}

WindowSize SdlHost::windowSize(int display) {
  int shown = ShownHeight(picture_.width, picture_.height, picture_.showAt4x3);
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(display, &usable);
  int room = usable.h - DECORATION_ROOM;
  int fits = FitScale(picture_.width, shown, usable.w, room);
  int scale = settings_.scale == 0 ? fits : settings_.scale;
  if (scale > fits) {
    if (!scaleLowered_)
      std::fprintf(stderr, "quorvane: QUORVANE_SCALE=%d does not fit the %dx%d desktop; using %d\n",
                   scale, usable.w, usable.h, fits);
    scaleLowered_ = true;
    scale = fits;
  }
  WindowSize size = FittingWindow(picture_.width, shown, scale, usable.w, room);
  // Smaller than once the picture only when the desktop itself is.
  minimum_ = {std::min(picture_.width, size.width), std::min(shown, size.height)};
  return size;
}

void SdlHost::fitWindow() {
  WindowSize size = windowSize(SDL_GetWindowDisplayIndex(window_));
  SDL_SetWindowMinimumSize(window_, minimum_.width, minimum_.height);
  if (input_.fullscreen()) return;
  SDL_SetWindowSize(window_, size.width, size.height);
}

void SdlHost::setFullscreen(bool on) {
  pacer_.repaint();
  input_.setFullscreen(on);
}

void SdlHost::presentIfDue() {
  if (window_ && !windowLost() && pacer_.due(SDL_GetTicks(), pc_.vga().changed())) present();
}

void SdlHost::present() {
  // A window that lost its contents (exposed, resized) is drawn whole.
  const bool repaint = pacer_.repainting();
  pacer_.presented(SDL_GetTicks());
  pc_.vga().clearChanged();
  Present(pc_.vga(), picture_);
  if (picture_.width <= 0 || picture_.height <= 0 || !output_) return;
  const RowSpan changed = picture_.takeChangedRows();
  const bool newShape = picture_.width != shownWidth_ || picture_.height != shownHeight_ ||
                        picture_.showAt4x3 != shownAt4x3_;
  if (newShape) {
    // The window was made for the first picture; a new mode gets a window that fits it.
    if (shownWidth_ != 0) fitWindow();
    shownWidth_ = picture_.width;
    shownHeight_ = picture_.height;
    shownAt4x3_ = picture_.showAt4x3;
    titleMode_ = 0xFF;
  }
  updateTitle();
  // A change the picture does not show (video memory outside it) leaves the window as it is.
  if (changed.empty() && !newShape && !repaint) return;
  layoutView();
  output_->show(picture_, changed, newShape || repaint, view_);
}

void SdlHost::layoutView() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  ViewGeometry view = Layout(shownWidth_, shownHeight_, shownAt4x3_, width, height);
  // A picture laid out anew no longer sits where the pointer was warped.
  if (view != view_) input_.viewChanged();
  view_ = view;
}

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_SYSWMEVENT:
      if (loss_) loss_->see(*event.syswm.msg);
      return;
    case SDL_WINDOWEVENT:
      // The pointer is mapped with the new size at once; the picture follows within a frame.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layoutView();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        pacer_.repaint();
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) input_.pointerLeft();
      return;
    default:
      break;
  }
  switch (input_.handle(event)) {
    case SdlInput::Request::PaceSlower: stepPace(false); break;
    case SdlInput::Request::PaceFaster: stepPace(true); break;
    case SdlInput::Request::ToggleFullscreen: setFullscreen(!input_.fullscreen()); break;
    case SdlInput::Request::Screenshot:
      // While recording, the picture is taken at the program's next keyboard check, where the
      // replay's screenshot takes it too.
      if (recorder_) screenshotDue_ = true;
      else saveScreenshot();
      break;
    case SdlInput::Request::None: break;
  }
}

std::string SdlHost::saveScreenshot() {
  Present(pc_.vga(), picture_);
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "quorvane-%04d.png", n);
    std::error_code error;
    if (std::filesystem::exists(name, error)) continue;
    // The host's own file: told as the program's failures are, but not by DOS.
    CatchFileFailures caught;
    if (WritePng(name, picture_)) {
      std::fprintf(stderr, "quorvane: saved %s\n", name);
      return name;
    }
    tellFileFailure(caught.caught().value_or(FileFailure{FileAccess::Save, name, "no picture"}));
    return {};
  }
  std::fprintf(stderr, "quorvane: no free screenshot name left (quorvane-0001 to 9999.png)\n");
  return {};
}

int RunInWindow(ProgramMain main, int argc, char** argv) {
  PcSettings settings = ReadPcSettings();
  bool display = OpenDisplay();
  // Without a display there is no pointer to follow: the PC has no mouse.
  if (!display) settings.input.mousePresent = false;
  // A session is recorded from its start, so a file that cannot be made stops it first.
  std::unique_ptr<SessionRecorder> recorder;
  if (display && !settings.window.recordPath.empty()) {
    std::string error;
    recorder = SessionRecorder::Create(settings.window.recordPath, settings, argc, argv, error);
    if (!recorder) {
      std::fprintf(stderr, "%s\n", error.c_str());
      SDL_Quit();
      return 2;
    }
  }
  int code = 0;
  bool displayNeeded = false, windowLost = false;
  {
    Pc pc(settings);
    pc.clock().useRealTime();
    SdlHost host(pc, settings.window, display);
    if (recorder) host.record(recorder.get());
    std::optional<DisplayUse> use;
    if (!display) use.emplace(pc);
    code = pc.run(main, argc, argv);
    pc.machine().endConsoleLine();
    displayNeeded = use && use->needed();
    windowLost = host.windowLost();
  }
  // SDL would destroy the lost window again on the way out, and the error for that would end
  // the process after SDL has put Xlib's default handler back.
  if (display && !windowLost) SDL_Quit();
  // A program that only printed (a usage text) lacked nothing; one that looked for the mouse,
  // a key or a video mode is told why it found none.
  if (displayNeeded)
    std::fprintf(stderr,
                 "quorvane: no display found; set DISPLAY to a running X server, or use "
                 "quorvane-play to run a script without one\n");
  return code;
}

}  // namespace pc
