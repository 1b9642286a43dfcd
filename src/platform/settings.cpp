/*
 * Turns named text values into one PcSettings record, or into a one-line error that names the bad
 * value and lists the valid ones. ReadPcSettings passes the environment to ParsePcSettings as a
 * lookup function, so the parsing itself works with any other source of names and values. The
 * parse helpers report success as a bool and write their result only then, while an empty string
 * from ParseBoard or ParsePcSettings means no error. Settings are checked in a fixed order and the
 * first failure ends the parse.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/printable.h"
#include "platform/boards.h"

namespace pc {

namespace {

std::string Invalid(const char* name, std::string_view value, const char* what, const char* valid) {
  return std::string("quorvane: ") + name + "=" + Printable(value) + " is not " + what +
         "; valid values: " + valid;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char above 127 can be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

// A setting that is 0 or 1.
bool ParseSwitch(std::string_view value, bool& on) {
  if (value != "0" && value != "1") return false;
  on = value == "1";
  return true;
}

// A whole number in [low, high], nothing before or after it.
bool ParseNumber(std::string_view value, int low, int high, int& number) {
  int parsed = 0;
  auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The end check turns away trailing text such as "8x", and the status check covers empty input,
  // a leading space or plus sign, and numbers too large for int.
  if (status != std::errc() || end != value.data() + value.size() || parsed < low || parsed > high)
    return false;
  number = parsed;
  return true;
}

// "a, b, c": the names of every board, or the memory sizes of one.
std::string BoardNames() {
  std::string names;
  for (const BoardRecord* record : BOARDS) names += (names.empty() ? "" : ", ") + std::string(record->board.name);
  return names;
}

// Unused entries are 0 and are left out: {64, 128, 256, 0} gives "64, 128, 256".
std::string MemorySizes(const BoardRecord& record) {
  std::string sizes;
  for (unsigned kb : record.memoryKb)
    if (kb) sizes += (sizes.empty() ? "" : ", ") + std::to_string(kb);
  return sizes;
}

// Picks the record first, since the memory size is checked against that record's own list. A bad
// size returns with chosen already overwritten, so the caller must drop it on error.
std::string ParseBoard(std::string_view board, std::string_view videoKb, Board& chosen) {
  const BoardRecord* record = &DEFAULT_BOARD;
  if (!board.empty()) {
    const std::string name = Lower(board);
    auto found = std::find_if(BOARDS.begin(), BOARDS.end(),
                              [&](const BoardRecord* r) { return name == r->board.name; });
    if (found == BOARDS.end()) return Invalid("QUORVANE_BOARD", board, "a board", BoardNames().c_str());
    record = *found;
  }
  // Brings the board's default memory along, which stands when no size is given.
  chosen = record->board;
  if (videoKb.empty()) return {};
  int kb = 0;
  // The lower bound of 1 keeps "0" from matching the list's unused entries. On the vga board "512"
  // parses but is not in {256}, so it is refused.
  const bool offered = ParseNumber(videoKb, 1, 1 << 20, kb) &&
                       std::find(record->memoryKb.begin(), record->memoryKb.end(), unsigned(kb)) !=
                           record->memoryKb.end();
  if (!offered) {
    const std::string what = std::string("a video memory size of the ") + chosen.name + " board";
    return Invalid("QUORVANE_VIDEO_KB", videoKb, what.c_str(), MemorySizes(*record).c_str());
  }
  chosen.videoKb = unsigned(kb);
  return {};
}

}  // namespace

std::string ParsePcSettings(const SettingLookup& lookup, PcSettings& settings) {
  // Unset and empty settings both become an empty view, which leaves the default in place. The
  // view does not own the text, so the lookup's string must outlive its use here.
  auto value = [&](const char* name) {
    const char* text = lookup(name);
    return std::string_view(text ? text : "");
  };
  // Starts from the defaults, not from the caller's settings, so on success an unset name resets
  // its field.
  PcSettings chosen;
  if (std::string error = ParseBoard(value("QUORVANE_BOARD"), value("QUORVANE_VIDEO_KB"), chosen.board);
      !error.empty())
    return error;

  std::string_view mouse = value("QUORVANE_MOUSE");
  // Compared exactly, unlike the board name: "None" is an error.
  if (mouse == "none") chosen.input.mousePresent = false;
  else if (!mouse.empty() && mouse != "present")
    return Invalid("QUORVANE_MOUSE", mouse, "a mouse setting", "present, none");

  std::string_view stress = value("QUORVANE_IRQ_STRESS");
  if (!stress.empty() && !ParseSwitch(stress, chosen.input.irqStress))
    return Invalid("QUORVANE_IRQ_STRESS", stress, "a stress setting", "0, 1");

  std::string_view scale = value("QUORVANE_SCALE");
  if (!scale.empty() && !ParseNumber(scale, 1, 16, chosen.window.scale))
    return Invalid("QUORVANE_SCALE", scale, "a window scale", "1 to 16");

  std::string_view fullscreen = value("QUORVANE_FULLSCREEN");
  if (!fullscreen.empty() && !ParseSwitch(fullscreen, chosen.window.fullscreen))
    return Invalid("QUORVANE_FULLSCREEN", fullscreen, "a full-screen setting", "0, 1");

  std::string_view pace = value("QUORVANE_PACE");
  if (!pace.empty()) {
    std::optional<PaceRate> rate = ParsePace(pace);
    if (!rate) {
      // Built from the preset table, so a new preset shows up in the message by itself.
      std::string valid = "max, ";
      for (const PacePreset& preset : PACE_PRESETS) valid += std::string(preset.name) + ", ";
      valid += "or operations a second from " + std::to_string(PACE_SLOWEST_NUMBER) + " to " +
               std::to_string(PACE_FASTEST_NUMBER);
      return Invalid("QUORVANE_PACE", pace, "a pace", valid.c_str());
    }
    chosen.window.pace = *rate;
  }

  // Copied into a string because the record outlives the looked-up text. Any value is accepted
  // here.
  chosen.window.recordPath = std::string(value("QUORVANE_RECORD"));

  std::string_view render = value("QUORVANE_RENDER");
  if (render == "software") chosen.window.render = RenderPath::Software;
  else if (render == "accelerated") chosen.window.render = RenderPath::Accelerated;
  else if (!render.empty() && render != "auto")
    return Invalid("QUORVANE_RENDER", render, "a way to render", "auto, software, accelerated");

  settings = chosen;
  return {};
}

PcSettings ReadPcSettings() {
  PcSettings settings;
  const std::string error = ParsePcSettings([](const char* name) { return std::getenv(name); }, settings);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return settings;
}

}  // namespace pc
