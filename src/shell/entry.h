// The program's entry: the banner, the command-line switches and the usage exit.
#pragma once

#include <cstdint>

// Start-up variables.
// -1 = highest resolution (switch x), 0 = EGA 640x350x16 (switch e, or the fallback of the
// highest-resolution search), 1 = VGA 640x480x16.
extern int16_t videoChoice;
// Put back into palette register 12 when trace lines are switched on again; 0x3C is the
// standard EGA value of colour 12 (light red), kept in EGA mode where it cannot be read back.
extern int16_t tracePaletteValue;
// 1 after a track file named on the command line was loaded; walked before the first pick.
extern int16_t trackListPending;

// Their values when the program is loaded: no switch read yet, so VGA 640x480x16.
constexpr int16_t VIDEO_CHOICE_AT_LOAD = 1;
constexpr int16_t TRACE_PALETTE_VALUE_AT_LOAD = 0x3C;
constexpr int16_t TRACK_LIST_PENDING_AT_LOAD = 0;

// How many switch tokens one command line may carry.
constexpr int16_t OPTION_LIMIT = 20;

// Prints "Quorvane vrs 1.00 " with our notice and a newline.
void PrintBanner();

// Collects the switch tokens into options and removes the switch arguments from argv,
// lowering argc. An argument beginning with '/' or '-' is split in place into the tokens
// between runs of '/' and '-'; an argument of separators only gives the text after its first
// character (an empty token for a lone '/'). Stores at most OPTION_LIMIT tokens and sets
// tokenCount to the number stored; returns 0, or -1 when further tokens did not fit (their
// arguments are still removed).
int16_t ParseOptions(int& argc, char** argv, int16_t& tokenCount, char* options[OPTION_LIMIT]);

// Prints the usage text and every help line; exits with code 1.
[[noreturn]] void Usage();

// ParseOptions, then each token in order by its first character: '?', 'h', 'H' -> Usage;
// 'e', 'E' -> videoChoice 0; 'x', 'X' -> videoChoice -1; anything else -> the unknown-parameter
// message and Usage. Later tokens override earlier ones. A command line with more than
// OPTION_LIMIT tokens whose first OPTION_LIMIT are all valid ends with a message and Usage.
void ReadSwitches(int& argc, char** argv);
