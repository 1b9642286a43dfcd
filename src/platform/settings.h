// The machine settings that choose the display board: QUORVANE_BOARD (ega, vga) and
// QUORVANE_VIDEO_KB (ega: 64, 128 or 256, default 256; vga: 256).
#pragma once

#include <string>

#include "platform/vga/board.h"

namespace pc {

// The board the two setting values name (either may be null or empty for the default). On a
// value that is not valid, returns a one-line message naming the valid values and leaves board
// unchanged; returns an empty string otherwise.
std::string ChooseBoard(const char* boardSetting, const char* videoKbSetting, Board& board);

// From the environment. A value that is not valid stops the run: the message on standard
// error, exit code 2.
Board ReadBoardSettings();

}  // namespace pc
