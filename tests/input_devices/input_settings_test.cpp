/*
 * Feeds pairs of mouse and stress strings to the parser and checks its result, the parsed flags
 * and the error text.
 */
#include <gtest/gtest.h>

#include "platform/input/input_settings.h"

namespace {

TEST(InputSettings, ValuesAndErrors) {
  struct Case {
    const char* mouse;
    const char* stress;
    bool ok, present, irqStress;
  };
  // Null and empty strings alike give the defaults: mouse present, stress off. Rows with ok false
  // never have their last two values compared.
  const Case cases[] = {
      {nullptr, nullptr, true, true, false}, {"", "", true, true, false},
      {"none", nullptr, true, false, false}, {"present", "1", true, true, true},
      {nullptr, "0", true, true, false},     {"serial", nullptr, false, true, false},
      {nullptr, "yes", false, true, false},
  };
  for (const Case& c : cases) {
    pc::InputSettings settings;
    std::string error;
    EXPECT_EQ(pc::ParseInputSettings(c.mouse, c.stress, settings, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(settings.mousePresent, c.present);
      EXPECT_EQ(settings.irqStress, c.irqStress);
      EXPECT_TRUE(error.empty());
    } else {
      // A rejected value must yield a single-line message containing this prefix.
      EXPECT_NE(error.find("QUORVANE_"), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
