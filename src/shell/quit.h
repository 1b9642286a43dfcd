// The normal way out of the program.
#pragma once

// Restores the user's video mode, removes the mouse handler, sets text mode 3 and page 0 and
// exits with code 0.
[[noreturn]] void QuitProgram();
