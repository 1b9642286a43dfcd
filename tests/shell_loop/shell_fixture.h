// A whole simulated PC on the VGA board with the program's input layer installed, and the
// shell settings back at their start values; keys are typed straight into the keyboard BIOS.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "graphics/graphics_state.h"
#include "graphics/graphics_system.h"
#include "input/mouse.h"
#include "platform/pc/pc.h"
#include "shell/entry.h"
#include "shell/screen_setup.h"
#include "shell/settings.h"

namespace shell_test {

inline pc::PcSettings OnBoard(pc::Board board) {
  pc::PcSettings settings;
  settings.board = board;
  return settings;
}

inline pc::PcSettings VgaBoard() { return OnBoard(pc::Board{pc::BoardKind::Vga, "vga", 256}); }

inline void ResetShellSettings() {
  abortEnabled = 1;
  pauseEnabled = 0;
  screenClean = 1;
  singlePointMode = 1;
  gridShown = 1;
  colorByIteration = 0;
  showInitial = 1;
  traceLines = 1;
  traceErasePending = 0;
  pendingLimit = 256;
  videoChoice = 1;
  // Each test brings a fresh machine: detection saves its user's mode again.
  savedBiosMode = -1;
}

class ShellTest : public testing::Test {
 protected:
  explicit ShellTest(pc::PcSettings settings = VgaBoard())
      : pc_(settings), active_(pc_.machine()) {
    ResetShellSettings();
    InitInput();
  }

  void Type(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) ASSERT_TRUE(pc_.keyboard().push(key));
  }

  pc::Pc pc_;
  pc::ActiveMachine active_;
};

}  // namespace shell_test
