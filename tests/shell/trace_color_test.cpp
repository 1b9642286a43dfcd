// Insert hides the trace lines and shows them again through the palette, in the 16-colour and
// the 256-colour modes alike: the presented picture shows colour 12 black in between, and
// every other colour and every pixel as before.
#include <gtest/gtest.h>

#include <string>

#include "graphics/drawing.h"
#include "driver/graphics_state.h"
#include "platform/monitor/presenter.h"
#include "platform/boards.h"
#include "shell/entry.h"
#include "input/key_codes.h"
#include "shell/palette_register.h"
#include "shell/pick_point.h"
#include "orbit/display_switches.h"
#include "shell/shell_fixture.h"

namespace {

struct Case {
  const char* name;
  pc::Board board;
  int16_t videoChoice;
  int16_t colors;
};

const Case kCases[] = {
    {"et4000_1024x768x256", pc::ET4000_RECORD.board, -1, 256},
    {"trident_3_800x600x256", shell_test::Sized(pc::TRIDENT_3_RECORD, 512), -1, 256},
    {"vga_640x480x16", pc::VGA_BOARD, 1, 16},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TraceColorTest : public shell_test::ShellTest, public testing::WithParamInterface<Case> {
 protected:
  TraceColorTest() : ShellTest(shell_test::OnBoard(GetParam().board)) {}

  pc::Picture Shown() {
    pc::Picture picture;
    pc::Present(pc_.vga(), picture);
    return picture;
  }

};

constexpr uint32_t LIGHT_RED = 0xFF5151;  // colour 12 of the program palette, 63/20/20

TEST_P(TraceColorTest, InsertShowsColour12BlackAndThenAsBefore) {
  videoChoice = GetParam().videoChoice;
  SetUpScreen();
  // As the start-up keeps it after the set-up.
  tracePaletteValue = ReadPaletteRegister(TRACE_PALETTE_REGISTER);
  ASSERT_EQ(graphicsState.colorCount, GetParam().colors);
  // A trace line as the orbit draws one, across the frame's axes, beside pixels of other colours.
  DrawLine(100, 100, 400, 300, 12, Xor);
  for (int16_t i = 0; i < 16; i++) DrawPixel(int16_t(500 + i), 50, i, Replace);
  const pc::Picture before = Shown();
  const size_t onLine = size_t(200) * before.width + 250;
  ASSERT_EQ(before.indices[onLine], 12);
  ASSERT_EQ(before.rgb[onLine] & 0xFFFFFF, LIGHT_RED);

  // Insert hides them and the pick loop waits on: Enter ends it.
  Type({KEY_INSERT, KEY_ENTER});
  PickPoint();
  ASSERT_EQ(traceLines, 0);
  const pc::Picture hidden = Shown();
  ASSERT_EQ(hidden.indices, before.indices);
  int red = 0, changed = 0;
  for (size_t i = 0; i < hidden.rgb.size(); i++) {
    if (hidden.indices[i] == 12) red += (hidden.rgb[i] & 0xFFFFFF) != 0;
    else changed += hidden.rgb[i] != before.rgb[i];
  }
  EXPECT_EQ(red, 0) << "pixels of colour 12 not shown black";
  EXPECT_EQ(changed, 0) << "pixels of other colours changed";

  // Insert again brings the colour back and processes the point under the mouse.
  Type({KEY_INSERT});
  PickPoint();
  EXPECT_EQ(traceLines, 1);
  EXPECT_EQ(Shown().rgb, before.rgb);
}

INSTANTIATE_TEST_SUITE_P(Modes, TraceColorTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
