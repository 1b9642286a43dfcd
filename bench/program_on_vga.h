// The program as its main loop has it when a point is processed, on the simulated VGA: input
// installed and the screen set up with the frame (the cursor hidden once).
#pragma once

#include "input/mouse.h"
#include "platform/pc/pc.h"
#include "shell/entry.h"
#include "shell/screen_setup.h"

inline pc::PcSettings VgaBoard() {
  pc::PcSettings settings;
  settings.board = pc::Board{pc::BoardKind::Vga, "vga", 256};
  return settings;
}

struct ProgramOnVga {
  ProgramOnVga() : pc(VgaBoard()), active(pc.machine()) {
    videoChoice = VIDEO_CHOICE_AT_LOAD;
    InitInput();
    SetUpScreen();
  }
  pc::Pc pc;
  pc::ActiveMachine active;
};
