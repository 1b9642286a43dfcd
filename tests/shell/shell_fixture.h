// A whole simulated PC on the VGA board with the program's input layer installed, and the
// shell settings back at their start values; keys are typed straight into the keyboard BIOS.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "input/mouse.h"
#include "platform/monitor/presenter.h"
#include "platform/pc/pc.h"
#include "platform/vga/board.h"
#include "shell/entry.h"
#include "shell/hooks.h"
#include "shell/screen_setup.h"
#include "shell/key_settings.h"
#include "orbit/display_switches.h"
#include "input/get_event.h"
#include "support/program_graphics.h"

namespace shell_test {

inline pc::PcSettings OnBoard(pc::Board board) {
  pc::PcSettings settings;
  settings.board = board;
  return settings;
}

// A board of the table with another amount of video memory.
inline pc::Board Sized(const pc::BoardRecord& record, unsigned kb) {
  pc::Board board = record.board;
  board.videoKb = kb;
  return board;
}

inline pc::PcSettings VgaBoard() { return OnBoard(pc::Board{pc::BoardKind::Vga, "vga", 256}); }

// The shell's settings and start-up variables as the program is loaded, and the graphics
// records as a fresh start leaves them: each test brings a fresh machine.
inline void ResetShellSettings() {
  abortEnabled = ABORT_ENABLED_AT_LOAD;
  pauseEnabled = PAUSE_ENABLED_AT_LOAD;
  screenClean = KEY_SETTINGS_AT_LOAD.screenClean;
  singlePointMode = KEY_SETTINGS_AT_LOAD.singlePointMode;
  gridShown = DISPLAY_SWITCHES_AT_LOAD.gridShown;
  colorByIteration = DISPLAY_SWITCHES_AT_LOAD.colorByIteration;
  showInitial = DISPLAY_SWITCHES_AT_LOAD.showInitial;
  traceLines = DISPLAY_SWITCHES_AT_LOAD.traceLines;
  traceErasePending = DISPLAY_SWITCHES_AT_LOAD.traceErasePending;
  pendingLimit = KEY_SETTINGS_AT_LOAD.pendingLimit;
  videoChoice = VIDEO_CHOICE_AT_LOAD;
  tracePaletteValue = TRACE_PALETTE_VALUE_AT_LOAD;
  trackListPending = TRACK_LIST_PENDING_AT_LOAD;
  ResetProgramGraphics();
}

class ShellTest : public testing::Test {
 protected:
  explicit ShellTest(pc::PcSettings settings = VgaBoard())
      : pc_(settings), active_(pc_.machine()) {
    ResetShellSettings();
    InstallShellHooks();
    InitInput();
  }

  void Type(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) ASSERT_TRUE(pc_.keyboard().push(key));
  }

  // The palette index of every pixel of the picture as shown, row by row.
  std::vector<uint8_t> Pixels() {
    pc::Picture picture;
    pc::Present(pc_.vga(), picture);
    return picture.indices;
  }

  pc::Pc pc_;
  pc::ActiveMachine active_;
};

}  // namespace shell_test
