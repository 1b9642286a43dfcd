// The two calls that lower layers make up into the shell: the quit on Alt-Q from GetEvent, and
// the redraw after a vector list with a GRID line was loaded.
#pragma once

// Points input's quitProgramHook at QuitProgram and the orbit's redrawAfterLoadHook at
// ClearAndRedraw. The first thing the program does.
void InstallShellHooks();
