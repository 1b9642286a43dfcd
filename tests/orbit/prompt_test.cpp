// The file-name prompt on the simulated VGA: every editing key of the line editor, what the
// field shows afterwards, and the box leaving the picture under it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/image_heap.h"
#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "orbit/file_prompt.h"
#include "input/get_event.h"
#include "input/key_codes.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::ShellTest;

constexpr uint16_t BACKSPACE = 0x0E08, CTRL_X = 0x2D18, CTRL_Y = 0x1519, CTRL_Z = 0x2C1A;
constexpr uint16_t DEL = 0x5300;
constexpr uint16_t TILDE = 0x297E, CTRL_BACKSPACE = 0x0E7F, CTRL_UNDERSCORE = 0x0C1F;
// A gray arrow as an enhanced keyboard reports it: a character code the editor does not know.
constexpr uint16_t GRAY_LEFT = 0x4BE0;
constexpr uint16_t HOME = KEY_HOME, END = KEY_END, LEFT = KEY_LEFT, RIGHT = KEY_RIGHT;

// The key word of a printable character, as the US layout types it.
uint16_t Char(char ch) {
  static const std::string rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int firstScan[] = {0x02, 0x10, 0x1E, 0x2C};
  if (ch == ' ') return KEY_SPACE;
  for (int r = 0; r < 4; ++r) {
    size_t at = rows[r].find(ch);
    if (at != std::string::npos) return uint16_t((firstScan[r] + int(at)) << 8 | uint8_t(ch));
  }
  ADD_FAILURE() << "no key for " << ch;
  return 0;
}

std::vector<uint16_t> Text(const std::string& text) {
  std::vector<uint16_t> keys;
  for (char ch : text) keys.push_back(Char(ch));
  return keys;
}

class PromptTest : public ShellTest {
 protected:
  void SetUp() override { SetUpScreen(); }

  void TypeKeys(const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) ASSERT_TRUE(pc_.keyboard().push(key));
  }
};

// Each case types its keys into a bare editor on a white field and ends with Enter (Esc ends
// its own cases); the field must then show the name and nothing else.
TEST_F(PromptTest, EditingKeysGiveTheNameAndTheFieldShowsOnlyIt) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string name;
  };
  auto keys = [](std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<Case> cases = {
      {Text("ABCDEFGHI"), "ABCDEFGH"},
      {keys({Text("ABC"), {HOME}, Text("X")}), "X"},
      {keys({Text("ABC"), {LEFT, LEFT, DEL}}), "AC"},
      {keys({Text("ABC"), {LEFT, LEFT, DEL, CTRL_X}}), "A"},
      {keys({Text("ABC"), {LEFT, CTRL_Z}, Text("Q")}), "Q"},
      {keys({Text("ABC"), {LEFT, CTRL_Z}}), "C"},
      {keys({Text("AB"), {HOME, CTRL_Y}}), "AB"},
      {keys({Text("AB"), {CTRL_Y}, Text("C")}), "C"},
      {keys({Text("ABC"), {BACKSPACE}}), "AB"},
      {keys({Text("ABC"), {LEFT, BACKSPACE}}), "AC"},
      {keys({Text("AB"), {HOME, BACKSPACE, LEFT}}), "AB"},
      {keys({Text("ABC"), {HOME, RIGHT}, Text("X")}), "AX"},
      {keys({Text("ABC"), {HOME, END}, Text("D")}), "ABCD"},
      {keys({Text("AB"), {RIGHT, DEL, END}, Text("C")}), "ABC"},
      {keys({Text("AB"), {GRAY_LEFT}, Text("C")}), "ABC"},
      {Text("A B"), "A B"},
      {{KEY_KEYPAD_4}, "4"},
      // The printable range ends at '~' (7Eh); the DEL character of Ctrl-Backspace (7Fh) and
      // the control character 1Fh (Ctrl-_) are ignored.
      {{TILDE}, "~"},
      {keys({Text("A"), {CTRL_BACKSPACE, CTRL_UNDERSCORE}, Text("B")}), "AB"},
      {{}, ""},
  };
  const int16_t x = 100, y = 200;
  graphicsState.textBackground = 15;
  for (const Case& c : cases) {
    SCOPED_TRACE("name " + c.name);
    DrawText(x, y, "        ", 0, Replace);
    TypeKeys(c.keys);
    TypeKeys({KEY_ENTER});
    char buffer[FILE_NAME_LENGTH + 1] = "junk";
    EditLine(x, y, FILE_NAME_LENGTH, buffer);
    EXPECT_EQ(std::string(buffer), c.name);
    EXPECT_EQ(pc_.keyboard().pending(), 0);
    std::vector<uint8_t> shown = Pixels();
    DrawText(x, y, (c.name + std::string(FILE_NAME_LENGTH - c.name.size(), ' ')).c_str(), 0, Replace);
    EXPECT_TRUE(shown == Pixels()) << "the field shows more than the name";
  }
}

TEST_F(PromptTest, EscOrEnterOnAnEmptyFieldGiveNoNameAndTheBoxLeavesNoTrace) {
  const std::vector<uint8_t> before = Pixels();
  for (const std::vector<uint16_t>& typed :
       {std::vector<uint16_t>{KEY_ESC}, std::vector<uint16_t>{Char('A'), Char('B'), KEY_ESC},
        std::vector<uint16_t>{KEY_ENTER}, std::vector<uint16_t>{Char('A'), BACKSPACE, KEY_ENTER}}) {
    TypeKeys(typed);
    abortEnabled = 1;
    const char* name = nullptr;
    EXPECT_NO_THROW(name = PromptFileName(PROMPT_LOAD_VEC)) << "Esc aborted the prompt";
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(abortEnabled, 1);
    EXPECT_TRUE(Pixels() == before) << "the box left pixels behind";
  }
}

TEST_F(PromptTest, ANameComesBackAndTheDrawingStateIsPutBack) {
  TypeKeys(Text("WALK 1"));
  TypeKeys({KEY_ENTER});
  graphicsState.writeMode = Xor;
  const std::vector<uint8_t> before = Pixels();
  EXPECT_STREQ(PromptFileName(PROMPT_SAVE_VEC), "WALK 1");
  EXPECT_STREQ(promptName, "WALK 1");
  EXPECT_EQ(graphicsState.textBackground, 0);
  EXPECT_EQ(graphicsState.writeMode, Xor);
  EXPECT_TRUE(Pixels() == before);
}

// Without memory for the pixels under the box the name is still typed; the box stays drawn.
TEST_F(PromptTest, AFullHeapStillTakesTheNameAndLeavesTheBoxOnTheScreen) {
  TypeKeys(Text("AB"));
  TypeKeys({KEY_ENTER});
  imageHeapLimit = 0;
  const char* name = PromptFileName(PROMPT_SAVE_VEC);
  imageHeapLimit = UINT32_MAX;
  EXPECT_STREQ(name, "AB");
  EXPECT_EQ(abortEnabled, 1);
  EXPECT_EQ(imageHeapInUse(), 0u);
  EXPECT_EQ(Pixels()[size_t(241) * 640 + 237], 15) << "the box went without its pixels";
}

TEST_F(PromptTest, TheBoxSitsInTheMiddleAsAWhiteBarWithBlackText) {
  // On 640x480 with 8x16 characters the box is (236, 240)-(404, 258); the prompt's cells start
  // one pixel inside it. Seen from inside: the editor waits while the box is up.
  std::vector<uint8_t> during;
  pc_.setSafePointHook([&] {
    if (during.empty() && pc_.keyboard().pending() == 0) during = Pixels();
  });
  TypeKeys({KEY_ESC});
  PromptFileName(PROMPT_SAVE_IMG);
  pc_.setSafePointHook(nullptr);
  ASSERT_FALSE(during.empty());
  auto at = [&](int px, int py) { return during[size_t(py) * 640 + px]; };
  EXPECT_EQ(at(237, 241), 15) << "white cell of the leading blank";
  EXPECT_EQ(at(236, 241), 0) << "the box's first column is left as it was";
  EXPECT_EQ(at(404, 241), 15) << "the last cell ends at x1 + 1 + 168";
  int dark = 0;
  for (int py = 241; py < 257; ++py)
    for (int px = 245; px < 341; ++px) dark += at(px, py) == 0;
  EXPECT_GT(dark, 50) << "the prompt's letters are black";
}

}  // namespace
