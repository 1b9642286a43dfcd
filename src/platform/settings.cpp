#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

bool Empty(const char* value) { return !value || !*value; }

}  // namespace

std::string ChooseBoard(const char* boardSetting, const char* videoKbSetting, Board& board) {
  Board chosen = VGA_BOARD;
  if (!Empty(boardSetting)) {
    if (std::strcmp(boardSetting, "ega") == 0) {
      chosen = EGA_BOARD;
    } else if (std::strcmp(boardSetting, "vga") != 0) {
      return std::string("QUORVANE_BOARD=") + boardSetting + " is not a board; valid values: ega, vga";
    }
  }
  if (!Empty(videoKbSetting)) {
    const bool ega = chosen.kind == BoardKind::Ega;
    const char* valid = ega ? "64, 128, 256" : "256";
    const std::string value = videoKbSetting;
    if (value == "256" || (ega && (value == "64" || value == "128"))) {
      chosen.videoKb = unsigned(std::atoi(videoKbSetting));
    } else {
      return "QUORVANE_VIDEO_KB=" + value + " is not valid for the " + chosen.name +
             " board; valid values: " + valid;
    }
  }
  board = chosen;
  return {};
}

Board ReadBoardSettings() {
  Board board = VGA_BOARD;
  std::string error = ChooseBoard(std::getenv("QUORVANE_BOARD"), std::getenv("QUORVANE_VIDEO_KB"), board);
  if (!error.empty()) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    std::exit(2);
  }
  return board;
}

}  // namespace pc
