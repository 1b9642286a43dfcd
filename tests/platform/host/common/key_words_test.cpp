/*
 * Checks the translation between key names, characters and 16-bit keyboard words, which hold a
 * scan code in the high byte and a character code in the low byte. Fixed tables pin the words of
 * chosen names and characters, and sweeps over whole ranges cover the rest. The last test joins
 * both directions: a name gives a word, the word gives a name, and that name must give the same
 * word again.
 */
#include "platform/host/common/key_words.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyWords, NamedKeysGiveThePcKeyboardWords) {
  struct Case {
    const char* name;
    // The two differ only for the keypad's keys, where NumLock puts a digit or point in the low
    // byte: Home is 0x4700 when off and 0x4737 when on, 0x37 being '7'.
    uint16_t off, on;
  };
  const Case cases[] = {
      {"Esc", 0x011B, 0x011B},       {"Enter", 0x1C0D, 0x1C0D},
      {"KeypadEnter", 0xE00D, 0xE00D}, {"Space", 0x3920, 0x3920},
      {"F1", 0x3B00, 0x3B00},        {"F10", 0x4400, 0x4400},
      {"Home", 0x4700, 0x4737},      {"Up", 0x4800, 0x4838},
      {"PgUp", 0x4900, 0x4939},      {"Left", 0x4B00, 0x4B34},
      {"Right", 0x4D00, 0x4D36},     {"End", 0x4F00, 0x4F31},
      {"Down", 0x5000, 0x5032},      {"PgDn", 0x5100, 0x5133},
      {"Insert", 0x5200, 0x5230},    {"Delete", 0x5300, 0x532E},
      {"Backspace", 0x0E08, 0x0E08}, {"GrayMinus", 0x4A2D, 0x4A2D},
      {"GrayPlus", 0x4E2B, 0x4E2B},  {"Equals", 0x0D3D, 0x0D3D},
      {"Alt-Q", 0x1000, 0x1000},     {"Ctrl-T", 0x1414, 0x1414},
      {"Ctrl-X", 0x2D18, 0x2D18},    {"Ctrl-Y", 0x1519, 0x1519},
      {"Ctrl-Z", 0x2C1A, 0x2C1A},    {"=", 0x0D3D, 0x0D3D},
      {"A", 0x1E41, 0x1E41},         {"0x4a2d", 0x4A2D, 0x4A2D},
      {"0x0000", 0x0000, 0x0000},
  };
  for (const Case& c : cases) {
    auto words = pc::KeyByName(c.name);
    // Stops the test here on an empty result, since the next lines dereference it.
    ASSERT_TRUE(words) << c.name;
    EXPECT_EQ(words->numLockOff, c.off) << c.name;
    EXPECT_EQ(words->numLockOn, c.on) << c.name;
  }
  for (const char* bad : {"F0", "F11", "0x", "0xG", "Shift-A", "Ctrl-1", "Escape!", ""})
    EXPECT_FALSE(pc::KeyByName(bad)) << bad;
}

TEST(KeyWords, PrintableCharactersCarryTheirKeysScanCode) {
  struct Case {
    char c;
    uint16_t word;
  };
  const Case cases[] = {{'a', 0x1E61}, {'Z', 0x2C5A}, {'1', 0x0231}, {'!', 0x0221},
                        {'0', 0x0B30}, {'-', 0x0C2D}, {'+', 0x0D2B}, {'.', 0x342E},
                        {' ', 0x3920}, {'~', 0x297E}, {'\\', 0x2B5C}, {'?', 0x353F}};
  // An empty optional equals no word, so a character without a key fails here without being
  // dereferenced.
  for (const Case& c : cases) EXPECT_EQ(pc::KeyForCharacter(c.c), c.word) << c.c;
  for (int c = 0x20; c <= 0x7E; ++c) {
    auto word = pc::KeyForCharacter(char(c));
    ASSERT_TRUE(word) << c;
    // The shift leaves the high byte: 'a' is 0x1E61, so 0x1E remains.
    EXPECT_NE(*word >> 8, 0) << "no scan code for " << char(c);
  }
  EXPECT_FALSE(pc::KeyForCharacter('\n'));
  EXPECT_FALSE(pc::KeyForCharacter('\x7F'));
}

TEST(KeyWords, EveryNameReadsBackToItsWordInBothNumLockStates) {
  std::vector<std::string> names = {"Esc", "Enter", "KeypadEnter", "Space", "Tab", "Backspace",
                                    "Home", "Up", "PgUp", "Left", "Right", "End", "Down",
                                    "PgDn", "Insert", "Delete", "GrayMinus", "GrayPlus",
                                    "Equals"};
  for (int n = 1; n <= 10; ++n) names.push_back(std::string("F").append(std::to_string(n)));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    names.push_back(std::string("Ctrl-") + letter);
    names.push_back(std::string("Alt-") + letter);
  }
  // Starts after the space, 0x20, which the list already holds as "Space".
  for (char c = 0x21; c < 0x7F; ++c)
    if (c != '#') names.push_back(std::string(1, c));
  for (const std::string& name : names) {
    std::optional<pc::KeyWords> words = pc::KeyByName(name);
    ASSERT_TRUE(words) << name;
    for (bool numLock : {false, true}) {
      std::optional<std::string> back = pc::KeyName(words->word(numLock), numLock);
      ASSERT_TRUE(back) << name;
      // Compares words, not names, because names can share one: "Equals" and "=" are both 0x0D3D,
      // so either may come back.
      EXPECT_EQ(pc::KeyByName(*back)->word(numLock), words->word(numLock)) << name << " " << *back;
    }
  }
  // A word no name types, and '#', which a script would read as a comment.
  EXPECT_EQ(pc::KeyName(0x0000, false), std::nullopt);
  EXPECT_EQ(pc::KeyName(0x0423, false), std::nullopt);
  // The keypad's digit words are names only with NumLock on.
  EXPECT_EQ(pc::KeyName(0x4737, true), "Home");
  EXPECT_EQ(pc::KeyName(0x4737, false), std::nullopt);
}

}  // namespace
