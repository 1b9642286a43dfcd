#include "platform/pc/text_console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.h"

namespace {

class TextConsoleTest : public testing::Test {
 protected:
  TextConsoleTest() : machine_(pc::PcSettings{pc::VGA_BOARD, {}, {}}), active_(machine_.machine()) {}

  // Writes to the console; returns what reached standard output.
  std::string Write(const std::string& text) {
    testing::internal::CaptureStdout();
    consoleWrite(text.data(), text.size());
    return testing::internal::GetCapturedStdout();
  }
  // The characters of a row of the text screen, trailing blanks dropped.
  std::string Row(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column)
      text += char(videoReadByte(VIDEO_SEGMENT_TEXT, uint16_t((row * 80 + column) * 2)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  pc::Pc machine_;
  pc::ActiveMachine active_;
};

TEST_F(TextConsoleTest, TextAppearsAtTheCursorAndLinesScroll) {
  EXPECT_EQ(Write("AB\tC\nnext\rN"), "AB\tC\nnext\rN") << "standard output gets it unchanged";
  EXPECT_EQ(Row(0), "AB      C");
  EXPECT_EQ(Row(1), "Next");
  EXPECT_EQ(videoReadByte(VIDEO_SEGMENT_TEXT, 1), 0x07);
  for (int i = 0; i < 30; ++i) Write("line " + std::to_string(i) + "\n");
  // "line 0" follows the N on row 1, so 31 rows were written and the cursor stands on a 32nd.
  EXPECT_EQ(Row(0), "line 6");
  EXPECT_EQ(Row(23), "line 29");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(peekByte(0x40, 0x50), 0);
  EXPECT_EQ(peekByte(0x40, 0x51), 24);
}

TEST_F(TextConsoleTest, GraphicsModesKeepTheirPicture) {
  Registers r{};
  r.ax = 0x0012;
  callInterrupt(0x10, r);
  machine_.vga().clearChanged();
  EXPECT_EQ(Write("not on the screen\n"), "not on the screen\n");
  EXPECT_FALSE(machine_.vga().changed());
}

}  // namespace
