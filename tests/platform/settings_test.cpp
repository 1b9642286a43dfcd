// The machine settings: defaults, each valid value, board names in any case, and one error
// form for every setting that names the valid values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/settings.h"

namespace {

using Values = std::map<std::string, std::string>;

// A macro, not a constant, so that the compiler can join it to the string literals beside it in
// the message table and in the death test's pattern. Messages are compared whole, so the order and
// spelling of the names count.
#define BOARD_NAMES \
  "ega, vga, ahead-a, ahead-b, ati, chips, genoa, paradise, trident-2, trident-3, et3000, et4000, video7"

// Runs the parser on a map in place of the process environment, so cases cannot disturb one
// another. The result is the error text, empty on success; the settings come back through the
// reference.
std::string Parse(const Values& values, pc::PcSettings& settings) {
  return pc::ParsePcSettings(
      [&](const char* name) {
        auto found = values.find(name);
        // An absent name answers nullptr and a name set to nothing answers "", so both can be
        // tested apart. The pointer refers into the map, which outlives the call.
        return found == values.end() ? nullptr : found->second.c_str();
      },
      settings);
}

TEST(Settings, UnsetAndEmptyValuesGiveTheDefaults) {
  // The first map leaves every name unset, the second sets six of them to the empty string; both
  // must end in the same defaults.
  for (const Values& values : {Values{}, Values{{"QUORVANE_BOARD", ""}, {"QUORVANE_VIDEO_KB", ""},
                                              {"QUORVANE_MOUSE", ""}, {"QUORVANE_IRQ_STRESS", ""},
                                              {"QUORVANE_SCALE", ""}, {"QUORVANE_FULLSCREEN", ""}}}) {
    pc::PcSettings settings;
    // Starts away from the default, so the 0 expected below proves that parsing writes the default
    // and does not merely leave the field alone.
    settings.window.scale = 5;
    EXPECT_EQ(Parse(values, settings), "");
    EXPECT_STREQ(settings.board.name, "et4000");
    EXPECT_EQ(settings.board.videoKb, 1024u);
    EXPECT_NE(settings.board.makeChip, nullptr);
    EXPECT_TRUE(settings.input.mousePresent);
    EXPECT_FALSE(settings.input.irqStress);
    EXPECT_EQ(settings.window.scale, 0);
    EXPECT_FALSE(settings.window.fullscreen);
  }
}

// Each row lists the complete expected outcome, so a setting the row does not mention is checked
// for its default too. Without a memory size the board's own default applies: 1024 for trident-3,
// 512 for ahead-a, 256 for vga.
TEST(Settings, ValidValues) {
  struct Case {
    Values values;
    // The lower-case name from the board's record, whatever case the value had: "Ega" gives "ega".
    const char* board;
    unsigned kb;
    bool mouse, stress;
    int scale;
    bool fullscreen;
  };
  const Case cases[] = {
      {{{"QUORVANE_BOARD", "vga"}, {"QUORVANE_VIDEO_KB", "256"}}, "vga", 256, true, false, 0, false},
      {{{"QUORVANE_BOARD", "VGA"}}, "vga", 256, true, false, 0, false},
      {{{"QUORVANE_BOARD", "Ega"}}, "ega", 256, true, false, 0, false},
      {{{"QUORVANE_BOARD", "ega"}, {"QUORVANE_VIDEO_KB", "64"}}, "ega", 64, true, false, 0, false},
      {{{"QUORVANE_BOARD", "ega"}, {"QUORVANE_VIDEO_KB", "128"}}, "ega", 128, true, false, 0, false},
      {{{"QUORVANE_BOARD", "et4000"}, {"QUORVANE_VIDEO_KB", "512"}}, "et4000", 512, true, false, 0, false},
      {{{"QUORVANE_BOARD", "Trident-3"}}, "trident-3", 1024, true, false, 0, false},
      {{{"QUORVANE_BOARD", "ati"}, {"QUORVANE_VIDEO_KB", "256"}}, "ati", 256, true, false, 0, false},
      {{{"QUORVANE_BOARD", "ahead-a"}}, "ahead-a", 512, true, false, 0, false},
      {{{"QUORVANE_MOUSE", "none"}, {"QUORVANE_IRQ_STRESS", "1"}}, "et4000", 1024, false, true, 0, false},
      {{{"QUORVANE_MOUSE", "present"}, {"QUORVANE_IRQ_STRESS", "0"}}, "et4000", 1024, true, false, 0, false},
      {{{"QUORVANE_SCALE", "1"}, {"QUORVANE_FULLSCREEN", "1"}}, "et4000", 1024, true, false, 1, true},
      {{{"QUORVANE_SCALE", "16"}, {"QUORVANE_FULLSCREEN", "0"}}, "et4000", 1024, true, false, 16, false},
  };
  for (const Case& c : cases) {
    pc::PcSettings settings;
    // The label on failure is the value of the first name in map order, so the row with mouse
    // "none" is labelled "1", from QUORVANE_IRQ_STRESS. Every row needs at least one entry, since
    // an empty map has no first element to read.
    EXPECT_EQ(Parse(c.values, settings), "") << c.values.begin()->second;
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(settings.board.name, c.board);
    EXPECT_EQ(settings.board.videoKb, c.kb);
    EXPECT_EQ(settings.input.mousePresent, c.mouse);
    EXPECT_EQ(settings.input.irqStress, c.stress);
    EXPECT_EQ(settings.window.scale, c.scale);
    EXPECT_EQ(settings.window.fullscreen, c.fullscreen);
  }
}

TEST(Settings, AValueThatIsNotValidIsNamedWithTheValidValuesAndChangesNothing) {
  struct Case {
    Values values;
    const char* message;
  };
  // Memory sizes are judged against the chosen board: 128 is valid for ega but refused for vga,
  // and 1024 fits et4000 but not ati. A number with trailing characters, such as 64k or 2x, is
  // refused whole. Board names match in any case, but "Software" is refused as a render path.
  const Case cases[] = {
      {{{"QUORVANE_BOARD", "cga"}}, "quorvane: QUORVANE_BOARD=cga is not a board; valid values: " BOARD_NAMES},
      {{{"QUORVANE_BOARD", "vga"}, {"QUORVANE_VIDEO_KB", "128"}},
       "quorvane: QUORVANE_VIDEO_KB=128 is not a video memory size of the vga board; valid values: 256"},
      {{{"QUORVANE_VIDEO_KB", "768"}},
       "quorvane: QUORVANE_VIDEO_KB=768 is not a video memory size of the et4000 board; valid values: 256, 512, 1024"},
      {{{"QUORVANE_BOARD", "ati"}, {"QUORVANE_VIDEO_KB", "1024"}},
       "quorvane: QUORVANE_VIDEO_KB=1024 is not a video memory size of the ati board; valid values: 256, 512"},
      {{{"QUORVANE_BOARD", "EGA"}, {"QUORVANE_VIDEO_KB", "100"}},
       "quorvane: QUORVANE_VIDEO_KB=100 is not a video memory size of the ega board; valid values: 64, 128, 256"},
      {{{"QUORVANE_BOARD", "ega"}, {"QUORVANE_VIDEO_KB", "64k"}},
       "quorvane: QUORVANE_VIDEO_KB=64k is not a video memory size of the ega board; valid values: 64, 128, 256"},
      {{{"QUORVANE_MOUSE", "serial"}}, "quorvane: QUORVANE_MOUSE=serial is not a mouse setting; valid values: present, none"},
      {{{"QUORVANE_IRQ_STRESS", "yes"}}, "quorvane: QUORVANE_IRQ_STRESS=yes is not a stress setting; valid values: 0, 1"},
      {{{"QUORVANE_SCALE", "0"}}, "quorvane: QUORVANE_SCALE=0 is not a window scale; valid values: 1 to 16"},
      {{{"QUORVANE_SCALE", "17"}}, "quorvane: QUORVANE_SCALE=17 is not a window scale; valid values: 1 to 16"},
      {{{"QUORVANE_SCALE", "2x"}}, "quorvane: QUORVANE_SCALE=2x is not a window scale; valid values: 1 to 16"},
      {{{"QUORVANE_FULLSCREEN", "on"}}, "quorvane: QUORVANE_FULLSCREEN=on is not a full-screen setting; valid values: 0, 1"},
      // Control bytes in a value are shown escaped.
      {{{"QUORVANE_BOARD", "vga\x1b[2J"}}, "quorvane: QUORVANE_BOARD=vga\\x1B[2J is not a board; valid values: " BOARD_NAMES},
      {{{"QUORVANE_PACE", "fast"}}, "quorvane: QUORVANE_PACE=fast is not a pace; valid values: max, xt, at, 386, 486, or operations a second from 1 to 1000000000"},
      {{{"QUORVANE_PACE", "0"}}, "quorvane: QUORVANE_PACE=0 is not a pace; valid values: max, xt, at, 386, 486, or operations a second from 1 to 1000000000"},
      {{{"QUORVANE_RENDER", "gpu"}}, "quorvane: QUORVANE_RENDER=gpu is not a way to render; valid values: auto, software, accelerated"},
      {{{"QUORVANE_RENDER", "Software"}}, "quorvane: QUORVANE_RENDER=Software is not a way to render; valid values: auto, software, accelerated"},
  };
  for (const Case& c : cases) {
    pc::PcSettings settings;
    // Marker values that no row asks for. In the rows that pair a valid board with a bad memory
    // size, the board must stay "unchanged" too, so nothing may be stored before every value has
    // passed.
    settings.board = pc::Board{pc::BoardKind::Ega, "unchanged", 1};
    settings.window.scale = 3;
    EXPECT_EQ(Parse(c.values, settings), c.message);
    EXPECT_STREQ(settings.board.name, "unchanged");
    EXPECT_EQ(settings.window.scale, 3);
  }
}

TEST(Settings, PaceAndRecordingAreTheWindowHosts) {
  pc::PcSettings settings;
  EXPECT_EQ(Parse({}, settings), "");
  EXPECT_EQ(settings.window.pace, pc::PACE_MAX);
  EXPECT_EQ(settings.window.recordPath, "");
  EXPECT_EQ(Parse({{"QUORVANE_PACE", "386"}, {"QUORVANE_RECORD", "s.play"}}, settings), "");
  // The name wins over the number: 386 also lies within 1 to 1000000000, yet it selects the named
  // pace of 1388889 operations a second. 4700 below matches no name and is taken as it stands.
  EXPECT_EQ(settings.window.pace, 1'388'889u);
  EXPECT_EQ(settings.window.recordPath, "s.play");
  EXPECT_EQ(Parse({{"QUORVANE_PACE", "4700"}}, settings), "");
  EXPECT_EQ(settings.window.pace, 4700u);
}

TEST(Settings, TheRenderPathIsChosenOrLeftToTheHost) {
  // The empty string stands for a variable set to nothing and must give the same result as "auto".
  const std::pair<const char*, pc::RenderPath> cases[] = {{"", pc::RenderPath::Auto},
                                                          {"auto", pc::RenderPath::Auto},
                                                          {"software", pc::RenderPath::Software},
                                                          {"accelerated", pc::RenderPath::Accelerated}};
  for (const auto& [value, path] : cases) {
    pc::PcSettings settings;
    EXPECT_EQ(Parse({{"QUORVANE_RENDER", value}}, settings), "") << value;
    EXPECT_EQ(settings.window.render, path) << value;
  }
}

// The statement runs in a child process, so neither the changed environment nor the exit reaches
// the other tests. The pattern is a regular expression searched for in the child's standard error,
// which is where the message has to go.
TEST(SettingsDeathTest, AnInvalidEnvironmentValueExitsWithCode2) {
  EXPECT_EXIT(
      {
        setenv("QUORVANE_BOARD", "hercules", 1);
        pc::ReadPcSettings();
      },
      testing::ExitedWithCode(2), "quorvane: QUORVANE_BOARD=hercules is not a board; valid values: " BOARD_NAMES);
}

}  // namespace
