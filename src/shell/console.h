// The program's console output before the graphics mode is set.
#pragma once

// printf to the console (platform consoleWrite): the program never writes to stdout itself,
// because the machine also shows console output on its text screen.
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
