// The reader of vector list files, apart from the file system and the screen: what the lines
// of one file say, gathered on a copy of the current settings and list so that a file that
// cannot be read to its end changes nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "orbit/track_list.h"

struct TrackFileContents {
  // Start as the current list: a vector line with fewer than four numbers keeps the values
  // its slot had in the fields it does not give.
  TrackVector vectors[TRACK_CAPACITY];
  int16_t count;
  int16_t gridShown;
  int16_t colorByIteration;
  int16_t showInitial;
  int16_t gridLineSeen;  // a GRID line was read, whether or not it changed the setting
};

// Each read takes at most this many characters and the line end; a longer line is read as
// several pieces, each handled as a line of its own.
constexpr int TRACK_LINE_BUFFER = 80;

// Reads every line of the file into contents (count from 0). Lines are CR LF or LF. False
// when a read failed before the end of the file.
bool ReadTrackLines(std::FILE* file, TrackFileContents& contents);

// Handles one line (NUL-terminated, at most TRACK_LINE_BUFFER - 1 characters and its line end),
// upper-cased first. Its first character says what it is: G, C or I a setting; a digit, or a
// minus sign followed by a digit, a vector, since mirroring a list made in a wider mode gives
// negative x and a save must load back as it was; anything else (a blank, '+') is ignored.
void ReadTrackLine(char* line, TrackFileContents& contents);
