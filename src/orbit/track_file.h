// Vector list files: three display settings and the track list as editable text, CR LF lines.
//
//   GRID = ON
//   COLOR = OFF
//   INITIAL = ON
//   120,300,180,260
#pragma once

#include <cstdint>

// Writes the settings and the list. The file is replaced only once it is complete: a save
// that cannot finish leaves the previous file as it was. Nothing on the screen tells of a
// failure; the file layer reports it with its reason (support/file_failures.h).
void SaveTrackFile(const char* fileName);

// Reads a file into the three settings and the list, as leniently as the format has always
// been read. A file that cannot be opened or read to its end, or is no plain file, changes
// nothing, and is reported the same way. With redrawOnGrid, a GRID line clears the screen
// and draws the frame as the new setting says.
void LoadTrackFile(const char* fileName, int16_t redrawOnGrid);

// The redraw after a GRID line: the shell's ClearAndRedraw, which draws the frame from a layer
// above this one, installed here at start-up.
extern void (*redrawAfterLoadHook)();
