// The board settings: defaults, each valid combination, and one-line errors naming the valid
// values.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/settings.h"

namespace {

// One row of the table: a null setting means unset, "" means set but empty. kind and kb are
// compared only when error is null.
struct SettingCase {
  const char* board;
  const char* videoKb;
  pc::BoardKind kind;
  unsigned kb;
  const char* error;  // a part of the message, or nullptr when valid
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingCase. The null test comes before the dereference.
void PrintTo(const SettingCase& c, std::ostream* os) {
  auto setting = [](const char* value) { return !value ? "unset" : *value ? value : "empty"; };
  *os << "board " << setting(c.board) << ", video KiB " << setting(c.videoKb);
}

class BoardSettings : public testing::TestWithParam<SettingCase> {};

TEST_P(BoardSettings, ChooseTheBoardOrNameTheValidValues) {
  const SettingCase& c = GetParam();
  // No row expects 1 KiB, so a valid choice that leaves the board untouched fails the size check;
  // for an invalid one the name shows that nothing was written.
  pc::Board board{pc::BoardKind::Ega, "unchanged", 1};
  const std::string error = pc::ChooseBoard(c.board, c.videoKb, board);
  if (!c.error) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(board.kind, c.kind);
    EXPECT_EQ(board.videoKb, c.kb);
    return;
  }
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_STREQ(board.name, "unchanged");
}

// The invalid rows cover an unknown board, wrong letter case, a size only the other board has, an
// unlisted number and a number with trailing text.
INSTANTIATE_TEST_SUITE_P(
    Values, BoardSettings,
    testing::Values(SettingCase{nullptr, nullptr, pc::BoardKind::Vga, 256, nullptr},
                    SettingCase{"", "", pc::BoardKind::Vga, 256, nullptr},
                    SettingCase{"vga", "256", pc::BoardKind::Vga, 256, nullptr},
                    SettingCase{"ega", nullptr, pc::BoardKind::Ega, 256, nullptr},
                    SettingCase{"ega", "64", pc::BoardKind::Ega, 64, nullptr},
                    SettingCase{"ega", "128", pc::BoardKind::Ega, 128, nullptr},
                    SettingCase{"cga", nullptr, pc::BoardKind::Vga, 0, "valid values: ega, vga"},
                    SettingCase{"VGA", nullptr, pc::BoardKind::Vga, 0, "valid values: ega, vga"},
                    SettingCase{"vga", "128", pc::BoardKind::Vga, 0, "valid values: 256"},
                    SettingCase{"ega", "100", pc::BoardKind::Ega, 0, "valid values: 64, 128, 256"},
                    SettingCase{"ega", "64k", pc::BoardKind::Ega, 0, "valid values: 64, 128, 256"}),
    [](const testing::TestParamInfo<SettingCase>& info) {
      // GoogleTest needs unique names made of letters, digits and underscores. The index keeps
      // rows apart and fills in for empty values: the last row becomes ega_64k_10, the one with
      // two empty strings __1.
      std::string name = std::string(info.param.board ? info.param.board : "unset") + "_" +
                         (info.param.videoKb ? info.param.videoKb : "unset");
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + "_" + std::to_string(info.index);
    });

// EXPECT_EXIT runs the block in a child process, so the changed environment variable does not
// reach other tests. The pattern is matched against what the child writes to stderr.
TEST(BoardSettingsDeathTest, AnInvalidEnvironmentValueExitsWithCode2) {
  EXPECT_EXIT(
      {
        setenv("QUORVANE_BOARD", "hercules", 1);
        pc::ReadBoardSettings();
      },
      testing::ExitedWithCode(2), "QUORVANE_BOARD=hercules .*valid values: ega, vga");
}

}  // namespace
