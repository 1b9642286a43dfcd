// The program's main function: start-up in its fixed order, then one picked point per pass
// until Alt-Q leaves through QuitProgram.
#include "shell/main.h"

#include "input/events.h"
#include "input/mouse.h"
#include "orbit/orbit.h"
#include "orbit/track_file.h"
#include "platform/machine.h"
#include "shell/console.h"
#include "shell/entry.h"
#include "shell/hooks.h"
#include "input/get_event.h"
#include "shell/palette_register.h"
#include "shell/pick_point.h"
#include "shell/redraw.h"
#include "shell/screen_setup.h"
#include "shell/key_settings.h"

namespace {

// One picked point: remove the previous one (unless the screen is clean), take over the
// pending limit, compute, and show the status in exclusive-or so the next pass removes it.
void ProcessPickedPoint() {
  if (screenClean) {
    screenClean = 0;
  } else {
    ErasePreviousPoint();
  }
  currentPoint.x = previousPoint.x = CurrentEvent.MouseX();
  currentPoint.y = previousPoint.y = CurrentEvent.MouseY();
  iterationLimit = pendingLimit;
  TrackOrbit();
  FormatStatusLine();
  ShowOrbitStatus();
}

}  // namespace

int QuorvaneMain(int argc, char** argv) {
  InstallShellHooks();
  PrintBanner();
  // The switches are read before the mouse handler is installed: the usage and unknown-switch
  // exits leave at once, and a handler left installed in the mouse driver after the program
  // ended would be called in memory that no longer holds it.
  ReadSwitches(argc, argv);
  InitInput();
  if (!MousePresent()) {
    // There is no keyboard-only mode.
    ConsolePrintf("ERROR: No mouse driver installed.\n");
    exitProgram(1);
  }

  SetUpScreen();
  // EGA palette registers cannot be read back; there the standard value stays.
  if (videoChoice != 0) tracePaletteValue = ReadPaletteRegister(TRACE_PALETTE_REGISTER);

  // A track file named on the command line is loaded as typed (no extension added) and walked
  // before the first pick; with two or more such arguments nothing is loaded.
  if (argc == 2) {
    LoadTrackFile(argv[1], 1);
    trackListPending = 1;
  }

  // An abort (Esc or the right button) abandons the work in progress and lands here; the
  // screen is rebuilt and a new pass starts.
  for (;;) {
    try {
      for (;;) {
        PickPoint();
        ProcessPickedPoint();
      }
    } catch (const AbortRequest&) {
      ClearAndRedraw();
    }
  }
}
