/*
 * Stores two shell functions in hooks that lower layers call.
 */
#include "shell/hooks.h"

#include "input/get_event.h"
#include "orbit/track_file.h"
#include "shell/quit.h"
#include "shell/redraw.h"

void InstallShellHooks() {
  quitProgramHook = QuitProgram;
  redrawAfterLoadHook = ClearAndRedraw;
}
