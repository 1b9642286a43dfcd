// Starts the window probe on a virtual X server, drives it with xdotool like a user (a move, a
// click, keys, F12, Alt-Q) and checks what the program saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/monitor/png.h"
#include "platform/host/window/software_sharp_scaler.h"
#include "platform/host/common/view_geometry.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

int ShellValue(const std::string& shell, const std::string& name) {
  size_t at = shell.find(name + "=");
  return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + name.size() + 1);
}

// The window's own pixels, as the X server holds them: where the picture really lies.
struct WindowImage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  int brightness(int x, int y) const {
    uint32_t p = rgb[size_t(y) * size_t(width) + size_t(x)];
    return int((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
  }
};

bool CaptureWindow(const std::string& window, WindowImage& image) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window id = Window(std::stoul(window));
  XWindowAttributes attributes;
  bool captured = false;
  if (XGetWindowAttributes(display, id, &attributes)) {
    XImage* x = XGetImage(display, id, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    if (x) {
      image.width = attributes.width;
      image.height = attributes.height;
      image.rgb.resize(size_t(image.width) * size_t(image.height));
      for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column)
          image.rgb[size_t(row) * size_t(image.width) + size_t(column)] =
              uint32_t(XGetPixel(x, column, row) & 0xFFFFFF);
      XDestroyImage(x);
      captured = true;
    }
  }
  XCloseDisplay(display);
  return captured;
}

// Asks the window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// message.
bool CloseWindow(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window(std::stoul(window));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return sent != 0;
}

// Every core busy for as long as the object lives: the load under which quits and the tests'
// own waits must still hold.
class BusyCores {
 public:
  BusyCores() {
    long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
      pid_t pid = ::fork();
      if (pid == 0) {
        // A test stopped by its time limit must not leave its load spinning.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() == 1) ::_exit(0);
        for (;;) asm volatile("");
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~BusyCores() {
    for (pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::vector<pid_t> pids_;
};

// Long enough for anything a loaded machine has to do; only a fault waits this long.
constexpr auto PATIENCE = 30s;

class WindowHost : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null"), 0)
        << "Xvfb and xdotool are needed (scripts/setup installs them)";
    dir_ = fs::temp_directory_path() / ("quorvane-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void TearDown() override {
    for (pid_t* pid : {&probe_, &manager_, &server_}) {
      if (*pid > 0) {
        ::kill(*pid, SIGTERM);
        ::waitpid(*pid, nullptr, 0);
        *pid = -1;
      }
    }
    fs::remove_all(dir_);
  }

  // Starts openbox and waits until it manages the screen (it names itself on the root window).
  void startWindowManager() {
    manager_ = ::fork();
    if (manager_ == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool managed = false;
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         !managed && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                             &type, &format, &items, &after, &data) == Success && data) {
        managed = items > 0;
        XFree(data);
      }
    }
    XCloseDisplay(display);
    ASSERT_TRUE(managed) << "openbox did not start (scripts/setup installs it)";
  }

  // Xvfb picks a free display itself and writes its number to the pipe.
  void startServer(const char* screen = "1600x1200x24") {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    server_ = ::fork();
    if (server_ == 0) {
      ::close(fds[0]);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen,
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    // Xvfb names its display before it takes connections on a loaded machine, and a program
    // that cannot connect at its start reports that it has no display: wait until one can.
    bool connected = false;
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         !connected && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      if (Display* display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        connected = true;
      }
    }
    ASSERT_TRUE(connected) << "Xvfb takes no connections on :" << number;
  }

  // Starts program (the probe, or Quorvane) with QUORVANE_SCALE=scale (unset when null), its
  // standard output in out.txt and its standard error in err.txt, and waits for its window.
  void startProgram(const char* program, const char* scale = "1", const char* argument = nullptr) {
    if (scale)
      ::setenv("QUORVANE_SCALE", scale, 1);
    else
      ::unsetenv("QUORVANE_SCALE");
    ::setenv("QUORVANE_BOARD", "vga", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    probe_ = ::fork();
    if (probe_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execl(program, program, argument, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // A search walks every window of the server; one that goes away meanwhile (a window
    // manager's frame, the previous run's window) ends xdotool with BadWindow, so the search
    // is asked again until the window is found.
    window_.clear();
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         window_.empty() && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(20ms)) {
      window_ = Capture("timeout 5 xdotool search --onlyvisible --name Quorvane 2>/dev/null | head -n 1");
      while (!window_.empty() && window_.back() == '\n') window_.pop_back();
    }
    if (window_.empty()) {
      bool ended = ::waitpid(probe_, nullptr, WNOHANG) == probe_;
      if (ended) probe_ = -1;
      FAIL() << "no window appeared; the program " << (ended ? "ended" : "runs")
             << "; its output: " << Slurp(dir_ / "out.txt")
             << "; its errors: " << Slurp(dir_ / "err.txt");
    }
  }

  void startProbe(const char* scale = "1", const char* argument = nullptr) {
    startProgram(WINDOW_PROBE, scale, argument);
  }

  void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("timeout 30 xdotool " + arguments).c_str()), 0) << arguments;
  }

  // Waits until the probe's output holds line (a whole line).
  bool Saw(const std::string& line) {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
      std::string text(1, '\n');
      text += Slurp(dir_ / "out.txt");
      std::string wanted(1, '\n');
      wanted += line;
      wanted += '\n';
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  int WaitForExit() {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
      int status = 0;
      if (::waitpid(probe_, &status, WNOHANG) == probe_) {
        probe_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -2;
  }

  // Waits until the host pointer stands at the desktop point (x, y).
  bool PointerReaches(int x, int y) {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
      std::string pointer = Capture("xdotool getmouselocation --shell");
      if (ShellValue(pointer, "X") == x && ShellValue(pointer, "Y") == y) return true;
    }
    return false;
  }

  // Waits until F12's picture name can be read whole.
  bool Screenshot(const std::string& name, pc::Picture& shot) {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      if (fs::exists(dir_ / name) && pc::ReadPng((dir_ / name).string(), shot)) return true;
    }
    return false;
  }

  // Resizes the window and waits until the server has it at that size.
  void Resize(int width, int height) {
    Xdotool("windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height));
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(10ms)) {
      std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
      if (ShellValue(geometry, "WIDTH") == width && ShellValue(geometry, "HEIGHT") == height)
        return;
    }
    FAIL() << "the window did not take the size " << width << "x" << height;
  }

  // The last "at X Y" line the probe printed before line, which must be there.
  std::string PositionBefore(const std::string& line) {
    std::string out(1, '\n'), wanted(1, '\n');
    out += Slurp(dir_ / "out.txt");
    wanted += line;
    wanted += '\n';
    size_t end = out.find(wanted);
    if (end == std::string::npos) return "(no " + line + ")";
    size_t at = out.rfind("\nat ", end);
    if (at == std::string::npos) return "(no position)";
    return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }

  fs::path dir_;
  pid_t server_ = -1, manager_ = -1, probe_ = -1;
  std::string window_;
};

TEST_F(WindowHost, PointerButtonsAndKeysArriveAsOnAPc) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProbe());
  std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
  EXPECT_EQ(ShellValue(geometry, "WIDTH"), 640) << geometry;
  EXPECT_EQ(ShellValue(geometry, "HEIGHT"), 480) << geometry;
  EXPECT_NE(Capture("xdotool getwindowname " + window_).find("mode 12h"), std::string::npos);

  Xdotool("mousemove --window " + window_ + " 100 50");
  EXPECT_TRUE(Saw("at 100 50"));
  Xdotool("click 1");
  EXPECT_TRUE(Saw("press 100 50"));
  EXPECT_TRUE(Saw("release 100 50"));

  Xdotool("windowfocus " + window_);
  Xdotool("key a F1 KP_Enter Escape");
  Xdotool("type Hi");
  for (const char* key : {"key 1E61", "key 3B00", "key E00D", "key 011B", "key 2348", "key 1769"})
    EXPECT_TRUE(Saw(key)) << key;

  // The program moves its mouse; the host pointer follows to the same picture pixel.
  Xdotool("key w");
  EXPECT_TRUE(Saw("at 200 100"));
  EXPECT_TRUE(PointerReaches(ShellValue(geometry, "X") + 200, ShellValue(geometry, "Y") + 100));

  // F12 takes the next free number and leaves a file already there alone.
  std::ofstream(dir_ / "quorvane-0001.png") << "not ours";
  Xdotool("key F12");
  pc::Picture shot;
  ASSERT_TRUE(Screenshot("quorvane-0002.png", shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
  EXPECT_EQ(Slurp(dir_ / "quorvane-0001.png"), "not ours");

  Xdotool("key alt+q");
  EXPECT_TRUE(Saw("key 1000"));
  EXPECT_EQ(WaitForExit(), 0);
}

}  // namespace

namespace {

TEST_F(WindowHost, A350RowModeIsShownAt4x3AndThePointerStillLandsExactly) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProbe("2", "10"));
  std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
  EXPECT_EQ(ShellValue(geometry, "WIDTH"), 1280) << geometry;
  EXPECT_EQ(ShellValue(geometry, "HEIGHT"), 960) << geometry;
  // 350 rows over 960 window rows: window row 101, centred at 101.5 * 350 / 960 = 37.005,
  // shows picture row 37.
  Xdotool("mousemove --window " + window_ + " 201 101");
  EXPECT_TRUE(Saw("at 100 37"));
  Xdotool("mousemove --window " + window_ + " 1279 959");
  EXPECT_TRUE(Saw("at 639 349"));
  Xdotool("windowfocus " + window_);
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

// Half the picture's size: each window pixel stands for two picture pixels. The pointer the
// program moves must not pull the program one pixel off by the motion its warp reports.
// Half the picture's size (a bare X server keeps no minimum size): each window pixel stands
// for two picture pixels. The pointer the program moves must not pull the program one pixel
// off by the motion its warp reports.
TEST_F(WindowHost, InAShrunkWindowThePointerTheProgramMovedStaysPut) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProbe());
  ASSERT_NO_FATAL_FAILURE(Resize(320, 240));
  Xdotool("windowfocus " + window_);
  // A key right after the move, so that the host may read both in one pump: the program has
  // seen the move with the resize's new mapping once the key arrives.
  Xdotool("mousemove --window " + window_ + " 10 10 key z");
  ASSERT_TRUE(Saw("key 2C7A"));
  EXPECT_EQ(PositionBefore("key 2C7A"), "at 21 21");
  Xdotool("key w");
  EXPECT_TRUE(Saw("at 200 100"));
  // Whatever motion the warp reports reaches the host before a key typed after it.
  Xdotool("key x");
  ASSERT_TRUE(Saw("key 2D78"));
  EXPECT_EQ(PositionBefore("key 2D78"), "at 200 100") << Slurp(dir_ / "out.txt");
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(WindowHost, ClosingTheWindowTypesAltQ) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProbe());
  ASSERT_TRUE(CloseWindow(window_));
  EXPECT_TRUE(Saw("key 1000"));
  EXPECT_EQ(WaitForExit(), 0);
}

// Quorvane quits many times on a machine whose every core is busy, by Alt-Q and by the window
// manager's close, on a bare X server and under openbox: always exit code 0 and nothing on
// standard error (an X error would be there).
class QuitUnderLoad : public WindowHost, public testing::WithParamInterface<bool> {};

TEST_P(QuitUnderLoad, EveryQuitEndsWithCodeZeroAndNoXError) {
  const bool windowManager = GetParam();
  ASSERT_NO_FATAL_FAILURE(startServer("1920x1080x24"));
  if (windowManager) {
    ASSERT_NO_FATAL_FAILURE(startWindowManager());
  }
  BusyCores load;
  constexpr int QUITS = 25;
  int held = 0;
  for (int i = 0; i < QUITS; ++i) {
    ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE));
    if (i % 2 == 0) {
      Xdotool("windowfocus --sync " + window_);
      Xdotool("key alt+q");
    } else {
      ASSERT_TRUE(CloseWindow(window_));
    }
    int code = WaitForExit();
    std::string err = Slurp(dir_ / "err.txt");
    EXPECT_EQ(code, 0) << "quit " << i << ": " << err;
    EXPECT_EQ(err, "") << "quit " << i;
    held += code == 0 && err.empty();
  }
  std::printf("quits under load %s a window manager: %d of %d held\n",
              windowManager ? "with" : "without", held, QUITS);
}

INSTANTIATE_TEST_SUITE_P(Desktops, QuitUnderLoad, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "BareX";
                         });

// A click starts the program's wait for a second click, which consumes the keys typed in it:
// a close just after the click must still end the program.
TEST_F(WindowHost, ClosingRightAfterAClickEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE));
  Xdotool("mousemove --window " + window_ + " 100 100");
  Xdotool("click 1");
  ASSERT_TRUE(CloseWindow(window_));
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(Slurp(dir_ / "err.txt"), "");
}

// A double click (presses 40 ms apart) and at once F4 and Alt-Q, right after the window took
// the focus, on a busy machine: the host reads focus and presses in one pump. Both presses
// must reach the program, or its wait for a second click takes the keys and it runs on.
TEST_F(WindowHost, ADoubleClickBurstLosesNoPressUnderLoad) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  BusyCores load;
  constexpr int BURSTS = 15;
  for (int i = 0; i < BURSTS; ++i) {
    ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE));
    Xdotool("windowfocus --sync " + window_ + " mousemove --window " + window_ +
            " 200 228 click --repeat 2 --delay 40 1 key F4 alt+q");
    ASSERT_EQ(WaitForExit(), 0) << "burst " << i << ": the program did not end";
    EXPECT_EQ(Slurp(dir_ / "err.txt"), "") << "burst " << i;
  }
}

// Another client destroys the window: the program ends as after a close, without an X error.
TEST_F(WindowHost, AWindowDestroyedFromOutsideEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE));
  Xdotool("mousemove --window " + window_ + " 100 100");
  Xdotool("windowclose " + window_);
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(Slurp(dir_ / "err.txt"), "");
}

// QUORVANE_SCALE=3 on a 1080-row desktop: the scale is lowered to the largest that fits, with
// one line saying so, and the window lies wholly on the screen.
TEST_F(WindowHost, AScaleThatDoesNotFitIsLoweredAndTheWindowOpensOnScreen) {
  ASSERT_NO_FATAL_FAILURE(startServer("1920x1080x24"));
  ASSERT_NO_FATAL_FAILURE(startProbe("3"));
  std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
  int x = ShellValue(geometry, "X"), y = ShellValue(geometry, "Y");
  EXPECT_EQ(ShellValue(geometry, "WIDTH"), 1280) << geometry;
  EXPECT_EQ(ShellValue(geometry, "HEIGHT"), 960) << geometry;
  EXPECT_GE(x, 0) << geometry;
  EXPECT_GE(y, 0) << geometry;
  EXPECT_LE(x + ShellValue(geometry, "WIDTH"), 1920) << geometry;
  EXPECT_LE(y + ShellValue(geometry, "HEIGHT"), 1080) << geometry;
  EXPECT_EQ(Slurp(dir_ / "err.txt"),
            "quorvane: QUORVANE_SCALE=3 does not fit the 1920x1080 desktop; using 2\n");
  Xdotool("windowfocus " + window_);
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

// Under a window manager the window cannot be made smaller than once the picture.
TEST_F(WindowHost, TheWindowIsNeverSmallerThanOnceThePicture) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(startWindowManager());
  ASSERT_NO_FATAL_FAILURE(startProbe("2"));
  Xdotool("windowsize " + window_ + " 320 240");
  // A size asked for after the small one: once it is there, the small one was dealt with.
  Xdotool("windowsize " + window_ + " 700 600");
  ASSERT_NO_FATAL_FAILURE(Resize(700, 600));
  Xdotool("windowsize " + window_ + " 320 240");
  Xdotool("windowsize " + window_ + " 320 700");
  bool settled = false;
  std::string geometry;
  for (auto until = std::chrono::steady_clock::now() + PATIENCE;
       !settled && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
    geometry = Capture("xdotool getwindowgeometry --shell " + window_);
    settled = ShellValue(geometry, "HEIGHT") == 700;
  }
  ASSERT_TRUE(settled) << geometry;
  EXPECT_EQ(ShellValue(geometry, "WIDTH"), 640) << geometry;
  Xdotool("windowfocus " + window_);
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

// The pointer rests where the window opens and never moves: the program's mouse still starts
// under it.
TEST_F(WindowHost, TheProgramsMouseStartsUnderAPointerRestingOverTheWindow) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  Xdotool("mousemove 700 500");
  ASSERT_NO_FATAL_FAILURE(startProbe());
  bool under = false;
  std::string last;
  for (auto until = std::chrono::steady_clock::now() + PATIENCE;
       !under && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
    std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
    std::string pointer = Capture("xdotool getmouselocation --shell");
    std::string out(1, '\n');
    out += Slurp(dir_ / "out.txt");
    size_t at = out.rfind("\nat ");
    if (at == std::string::npos) continue;
    last = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    under = last == "at " + std::to_string(ShellValue(pointer, "X") - ShellValue(geometry, "X")) +
                        " " + std::to_string(ShellValue(pointer, "Y") - ShellValue(geometry, "Y"));
  }
  EXPECT_TRUE(under) << "the program's mouse is " << last;
  Xdotool("windowfocus " + window_);
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

// Full screen on and off and resizes, on a bare X server and under openbox: the picture lies
// where the layout puts it (read back from the X server) and fills it at 4:3 with the pixels
// sharp-bilinear scaling gives, and a double click at the window point of picture pixel
// (200, 228) processes exactly that pixel, so that F12 gives the picture a headless run gives.
class WindowLayout : public WindowHost, public testing::WithParamInterface<bool> {
 protected:
  // The headless picture of a double click at (200, 228).
  void headlessPicture(pc::Picture& picture) {
    std::ofstream(dir_ / "orbit.play") << "move 200 228\ndouble-click\nidle\nscreenshot "
                                       << (dir_ / "headless.png").string() << "\n";
    std::string command = "cd " + dir_.string() + " && QUORVANE_BOARD=vga " + QUORVANE_PLAY +
                          " orbit.play >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(pc::ReadPng((dir_ / "headless.png").string(), picture));
  }

  // Where the picture must lie in the window as it is now.
  pc::ViewGeometry expectedView() {
    std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
    return pc::Layout(640, 480, false, ShellValue(geometry, "WIDTH"),
                      ShellValue(geometry, "HEIGHT"));
  }

  // The frame's top and bottom lines and the real axis lie on the window rows the layout gives
  // them, and nothing bright lies outside the picture.
  void checkPlacement(const pc::ViewGeometry& view, const std::string& state) {
    WindowImage image;
    ASSERT_TRUE(CaptureWindow(window_, image)) << state;
    auto rowOf = [&](int pictureRow) {
      return view.top + int((pictureRow + 0.5) * view.height / 480);
    };
    // Picture column 40: left of the set's outline and of the orbit.
    int column = view.left + int(40.5 * view.width / 640);
    for (int pictureRow : {0, 240, 479})
      EXPECT_GT(image.brightness(column, rowOf(pictureRow)), 100)
          << state << ": no line at picture row " << pictureRow << " (window row "
          << rowOf(pictureRow) << ")";
    EXPECT_LT(image.brightness(column, rowOf(120)), 100) << state;
    for (int row : {view.top - 2, view.top + view.height + 1}) {
      if (row >= 0 && row < image.height) {
        EXPECT_LT(image.brightness(column, row), 50) << state << ": bright outside, row " << row;
      }
    }
  }

  // The window shows want at view as the processor's sharp scaling draws it, black around it:
  // the same pixels from the window's surface, and from the renderer's textures the same at
  // whole-number scales and within 1 per colour channel elsewhere (its filter rounds its own
  // way). The last picture may still be on its way: the window is read until it shows it.
  void checkPixels(const pc::Picture& want, const pc::ViewGeometry& view, const std::string& state) {
    const char* render = std::getenv("QUORVANE_RENDER");
    const bool texture = render && std::string(render) == "accelerated";
    const int allowed = !texture || pc::SharpPrescale(view).exact ? 0 : 1;
    pc::SoftwareSharpScaler scaler;
    scaler.layout(view);
    std::vector<uint32_t> drawn(size_t(view.width));
    int worst = 0;
    std::string where;
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      WindowImage image;
      ASSERT_TRUE(CaptureWindow(window_, image)) << state;
      worst = 0;
      for (int y = 0; y < image.height; ++y) {
        const bool inRows = y >= view.top && y < view.top + view.height;
        if (inRows) scaler.scaleRow(want.rgb.data(), y - view.top, drawn.data());
        for (int x = 0; x < image.width; ++x) {
          const bool inside = inRows && x >= view.left && x < view.left + view.width;
          const uint32_t expected = inside ? drawn[size_t(x - view.left)] : 0;
          const uint32_t got = image.rgb[size_t(y) * size_t(image.width) + size_t(x)];
          for (int shift : {0, 8, 16}) {
            const int off = std::abs(int(got >> shift & 0xFF) - int(expected >> shift & 0xFF));
            if (off > worst) {
              worst = off;
              where = std::to_string(x) + ", " + std::to_string(y);
            }
          }
        }
      }
      if (worst <= allowed) return;
    }
    ADD_FAILURE() << state << " (" << (texture ? "textures" : "surface") << "): a channel off by "
                  << worst << " at window pixel " << where << ", " << allowed << " allowed";
  }

  // F12 until its picture is want (the orbit may still be drawing).
  bool ScreenshotIs(const pc::Picture& want, int& number) {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until;) {
      Xdotool("key F12");
      char name[32];
      std::snprintf(name, sizeof name, "quorvane-%04d.png", ++number);
      pc::Picture shot;
      if (Screenshot(name, shot) && shot.rgb == want.rgb) return true;
    }
    return false;
  }
};

TEST_P(WindowLayout, ThePictureFillsItsPlaceAndThePointerMapsExactly) {
  ASSERT_NO_FATAL_FAILURE(startServer("1920x1080x24"));
  if (GetParam()) {
    ASSERT_NO_FATAL_FAILURE(startWindowManager());
  }
  pc::Picture want;
  ASSERT_NO_FATAL_FAILURE(headlessPicture(want));
  ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE, "2"));
  Xdotool("windowfocus --sync " + window_);
  int number = 0;
  struct Step {
    const char* what;
    std::string xdotool;  // empty: none
    int width, height;    // the size to wait for; 0: the display's
  };
  const Step steps[] = {
      {"at start", "", 1280, 960},
      {"full screen", "key alt+Return", 1920, 1080},
      {"back from full screen", "key alt+Return", 1280, 960},
      {"1000x700", "windowsize " + window_ + " 1000 700", 1000, 700},
      {"1500x1000", "windowsize " + window_ + " 1500 1000", 1500, 1000},
  };
  for (const Step& step : steps) {
    if (!step.xdotool.empty()) Xdotool(step.xdotool);
    bool sized = false;
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         !sized && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      std::string geometry = Capture("xdotool getwindowgeometry --shell " + window_);
      sized = ShellValue(geometry, "WIDTH") == step.width &&
              ShellValue(geometry, "HEIGHT") == step.height;
    }
    ASSERT_TRUE(sized) << step.what;
    pc::ViewGeometry view = expectedView();
    int x = 0, y = 0;
    pc::PictureToWindow(view, 200, 228, x, y);
    Xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    Xdotool("click --repeat 2 --delay 60 1");
    EXPECT_TRUE(ScreenshotIs(want, number)) << step.what << ": F12 differs from the headless picture";
    ASSERT_NO_FATAL_FAILURE(checkPlacement(view, step.what));
    ASSERT_NO_FATAL_FAILURE(checkPixels(want, view, step.what));
  }
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowLayout, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "BareX";
                         });

// The window's title as X clients see it change: each change of _NET_WM_NAME, with the
// server's time of it and the title read as soon as the change is seen.
class TitleWatch {
 public:
  struct Change {
    Time time;
    std::string title;
  };

  explicit TitleWatch(const std::string& window)
      : display_(XOpenDisplay(nullptr)), window_(Window(std::stoul(window))) {
    if (!display_) return;
    name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    XSelectInput(display_, window_, PropertyChangeMask);
    XSync(display_, False);
  }
  ~TitleWatch() {
    if (display_) XCloseDisplay(display_);
  }
  TitleWatch(const TitleWatch&) = delete;
  TitleWatch& operator=(const TitleWatch&) = delete;

  // The next change, or none within the patience.
  std::optional<Change> next() {
    if (!display_) return std::nullopt;
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == name_ &&
            event.xproperty.state == PropertyNewValue)
          return Change{event.xproperty.time, title()};
      }
      std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
  }

 private:
  std::string title() {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window_, name_, 0, 1024, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success && data) {
      text.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    return text;
  }

  Display* display_;
  Window window_;
  Atom name_ = None;
};

// A file the program cannot save, an F12 picture that cannot be saved and a command-line file
// that cannot be read: a line on standard error each, and the program's failure also in the
// title for five seconds (by the server's clock, so that a loaded test that reads the title
// late still sees when it changed).
TEST_F(WindowHost, FailedFilesAreToldOnStandardErrorAndInTheTitle) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  const std::string save = "quorvane: could not save no/walk.vec: No such file or directory";
  const std::string shot = "quorvane: could not save quorvane-0001.png: No such file or directory";
  const std::string read = "quorvane: could not read missing.vec: No such file or directory";
  // A link to a folder that is not there: F12 takes the name, and its save fails.
  fs::create_symlink("no/picture.png", dir_ / "quorvane-0001.png");
  ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE));
  // The watch begins once the title shows the mode, the last change of the start.
  bool status = false;
  for (auto until = std::chrono::steady_clock::now() + PATIENCE;
       !status && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms))
    status = Capture("xdotool getwindowname " + window_).rfind("Quorvane - mode 12h", 0) == 0;
  ASSERT_TRUE(status) << Capture("xdotool getwindowname " + window_);

  TitleWatch watch(window_);
  Xdotool("windowfocus --sync " + window_);
  Xdotool("key F7");
  Xdotool("type no/walk");
  Xdotool("key Return");
  std::optional<TitleWatch::Change> shown = watch.next(), back = watch.next();
  ASSERT_TRUE(shown && back) << "the title did not change and change back";
  // Read late, the title had gone back already.
  EXPECT_TRUE(shown->title == save || shown->title == back->title) << shown->title;
  EXPECT_EQ(back->title.rfind("Quorvane - mode 12h", 0), 0u) << back->title;
  const Time shownFor = back->time - shown->time;
  EXPECT_GE(shownFor, 5000u);
  EXPECT_LT(shownFor, 5000u + 10000u) << "long after its time";

  Xdotool("key F12");
  auto toldOnStandardError = [&](const std::string& line) {
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms))
      if (Slurp(dir_ / "err.txt").find(line) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(toldOnStandardError(shot));
  EXPECT_EQ(Slurp(dir_ / "err.txt"), save + "\n" + shot + "\n");
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);

  ASSERT_NO_FATAL_FAILURE(startProgram(QUORVANE, "1", "missing.vec"));
  EXPECT_TRUE(toldOnStandardError(read));
  Xdotool("windowfocus --sync " + window_);
  Xdotool("key alt+q");
  EXPECT_EQ(WaitForExit(), 0);
  EXPECT_EQ(Slurp(dir_ / "err.txt"), read + "\n");
}

TEST(WindowHostWithoutDisplay, SaysSoOnlyWhenTheProgramNeededIt) {
  fs::path dir = fs::temp_directory_path() / ("quorvane-nodisplay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    std::string command;
    int code;
    std::string shown;  // a part of standard output
    bool hint;
  };
  const std::string quorvane = QUORVANE;
  const Case cases[] = {
      // The probe sets a mode and then finds no mouse.
      {WINDOW_PROBE, 1, "no mouse\n", true},
      // Quorvane looks for the mouse driver and finds none.
      {quorvane, 1, "ERROR: No mouse driver installed.\n", true},
      // The usage texts need nothing of the display.
      {quorvane + " /h", 1, "Usage: >Quorvane", false},
      {quorvane + " /q", 1, "ERROR: Unknown command line parameter \"q\".\n", false},
      // An X display that is not there is no display either, and SDL says nothing of it.
      {"DISPLAY=:9999 " + quorvane, 1, "ERROR: No mouse driver installed.\n", true},
  };
  for (const Case& c : cases) {
    std::string command = "cd " + dir.string() +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                          "-u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0 " +
                          c.command + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << c.command;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.command;
    std::string out = Slurp(dir / "out.txt");
    EXPECT_NE(out.find(c.shown), std::string::npos) << c.command << " printed: " << out;
    std::string err = Slurp(dir / "err.txt");
    if (c.hint) {
      EXPECT_EQ(err.rfind("quorvane: no display found", 0), 0u) << c.command << ": " << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
    } else {
      EXPECT_EQ(err, "") << c.command;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
