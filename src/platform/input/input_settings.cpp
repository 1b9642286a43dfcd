/*
 * Turns two strings into settings: the parser only judges the values it is handed, and the reader
 * around it fetches them from the environment and ends the process on a refusal.
 */
#include "platform/input/input_settings.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pc {

bool ParseInputSettings(const char* mouse, const char* irqStress, InputSettings& settings,
                        std::string& error) {
  // Starting from the defaults lets null, empty and default-naming values pass without an
  // assignment.
  settings = InputSettings{};
  std::string_view mouseValue = mouse ? mouse : "";
  if (mouseValue == "none") {
    settings.mousePresent = false;
  } else if (!mouseValue.empty() && mouseValue != "present") {
    error = "quorvane: QUORVANE_MOUSE must be present or none, not \"" + std::string(mouseValue) +
            "\"";
    return false;
  }
  std::string_view stressValue = irqStress ? irqStress : "";
  if (stressValue == "1") {
    settings.irqStress = true;
  } else if (!stressValue.empty() && stressValue != "0") {
    // The mouse value is already stored by now: "none" with "2" returns false and leaves
    // mousePresent false.
    error = "quorvane: QUORVANE_IRQ_STRESS must be 0 or 1, not \"" + std::string(stressValue) +
            "\"";
    return false;
  }
  return true;
}

InputSettings ReadInputSettings() {
  InputSettings settings;
  std::string error;
  if (!ParseInputSettings(std::getenv("QUORVANE_MOUSE"), std::getenv("QUORVANE_IRQ_STRESS"),
                          settings, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return settings;
}

}  // namespace pc
