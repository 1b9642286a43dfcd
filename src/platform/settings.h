// The machine settings, all read from the environment in one place:
//   QUORVANE_BOARD       ega, vga or one of the super-VGA boards of boards.h (any case;
//                        default et4000)
//   QUORVANE_VIDEO_KB    video memory of the board, one of the sizes its record lists
//                        (default: the board's own, 1024 on the et4000)
//   QUORVANE_MOUSE       present (default) or none: a PC without a mouse driver
//   QUORVANE_IRQ_STRESS  0 (default) or 1: the mouse interrupts at every safe point it can
//   QUORVANE_SCALE       1 to 16: a fixed window scale (default: the largest that fits)
//   QUORVANE_FULLSCREEN  0 (default) or 1: the window starts in full screen
//   QUORVANE_PACE        max (default), a preset (xt, at, 386, 486; any case) or operations a
//                        second: how fast the window host runs the PC; the headless host keeps
//                        its virtual time and ignores it
//   QUORVANE_RECORD      a file: the window host writes the session there as a play script
//   QUORVANE_RENDER      auto (default), software or accelerated: how the window host draws
//                        into its window (software: only the changed parts, by the processor;
//                        accelerated: through the renderer's textures; auto: software where
//                        the renderer itself runs on the processor)
// A value that is not valid is reported in one form for every setting:
//   quorvane: NAME=VALUE is not ...; valid values: ...
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host/common/pace.h"
#include "platform/boards.h"

namespace pc {

// Every setting's name, as the environment and a play script's `setting` give it.
constexpr std::array<std::string_view, 9> PC_SETTING_NAMES = {
    "QUORVANE_BOARD", "QUORVANE_VIDEO_KB",   "QUORVANE_MOUSE", "QUORVANE_IRQ_STRESS",
    "QUORVANE_SCALE", "QUORVANE_FULLSCREEN", "QUORVANE_PACE",  "QUORVANE_RECORD",
    "QUORVANE_RENDER"};

struct InputSettings {
  bool mousePresent = true;
  bool irqStress = false;
};

// How the window host puts the picture into its window.
enum class RenderPath {
  Auto,         // software where the renderer runs on the processor, accelerated elsewhere
  Software,     // the window's own surface, only the changed rows scaled and sent
  Accelerated,  // the renderer's textures, the whole window drawn each picture
};

struct WindowSettings {
  int scale = 0;  // 0: fit the desktop
  bool fullscreen = false;
  PaceRate pace = PACE_MAX;
  std::string recordPath;  // empty: no recording
  RenderPath render = RenderPath::Auto;
};

struct PcSettings {
  Board board = DEFAULT_BOARD.board;
  InputSettings input;
  WindowSettings window;
};

// The value of a setting by its name, or null (or empty) when it is not set.
using SettingLookup = std::function<const char*(const char* name)>;

// Every setting through lookup. On the first value that is not valid, returns its one-line
// message and leaves settings unchanged; returns an empty string otherwise.
std::string ParsePcSettings(const SettingLookup& lookup, PcSettings& settings);

// From the environment. A value that is not valid stops the run: its line on standard error,
// exit code 2.
PcSettings ReadPcSettings();

}  // namespace pc
