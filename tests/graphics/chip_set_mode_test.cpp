// Entering the super-VGA modes: the chip's BIOS mode, the picture the presenter shows (so the
// 350-row lists really give 350 rows and the chip's width comes through), the routine set, the
// banks and page the memory allows, the chip-specific writes and the display-start fields.
#include <gtest/gtest.h>

#include "driver/packed_routines.h"
#include "graphics/mode_fixture.h"
#include "graphics/set_up_rows.h"
#include "platform/monitor/presenter.h"
#include "platform/boards.h"

namespace modes_test {
namespace {

struct ChipModeCase {
  const char* name;
  const pc::BoardRecord* record;
  unsigned kb;
  int16_t width, height;
  uint8_t biosMode;
  uint8_t lastBank;
  uint16_t singlePage;
  uint16_t startUnitsPerRow;
  DisplayStartKind displayStartKind;
};

void PrintTo(const ChipModeCase& c, std::ostream* os) { *os << c.name; }

class ChipSetMode : public AdapterTest, public ::testing::WithParamInterface<ChipModeCase> {};

TEST_P(ChipSetMode, EntersTheChipModeWithItsBanksAndPicture) {
  const ChipModeCase& c = GetParam();
  pc::Board board = c.record->board;
  board.videoKb = c.kb;
  Plug(board);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(c.width, c.height, 256, 0), 0);
  EXPECT_EQ(vga().biosMode(), c.biosMode);
  EXPECT_EQ(graphicsState.driver.hLine, packedRoutines.hLine);
  EXPECT_EQ(graphicsState.color, 254);
  EXPECT_EQ(graphicsState.charHeight, c.height == 350 ? 14 : 16) << "the standard mode's font";
  EXPECT_EQ(driverState.bytesPerLine, uint16_t(c.width));
  EXPECT_EQ(driverState.lastBank, c.lastBank);
  EXPECT_EQ(driverState.singlePage, c.singlePage);
  EXPECT_EQ(driverState.startUnitsPerRow, c.startUnitsPerRow);
  EXPECT_EQ(driverState.displayStartKind, c.displayStartKind);
  EXPECT_EQ(ReadAttribute(0x11), 0xFF) << "the border shows register 255";
  EXPECT_EQ((ReadAttribute(0x10) & 0x20) != 0, c.singlePage != 0) << "split kept unpanned";

  // A pixel drawn through the driver shows at its place in the presented picture.
  graphicsState.driver.putPixel(int16_t(c.width - 1), int16_t(c.height - 1), 0x5A);
  pc::Picture picture;
  pc::Present(vga(), picture);
  ASSERT_EQ(picture.width, c.width);
  ASSERT_EQ(picture.height, c.height);
  EXPECT_EQ(picture.indices.back(), 0x5A);
  if (c.height == 350) {
    EXPECT_EQ(vga().crtc().displayedScanLines(), 350u);
    EXPECT_EQ(inb(0x3CC) & 0xC0, 0x80) << "350-line sync polarity";
  }
}

const ChipModeCase CHIP_MODE_CASES[] = {
    {"AheadB800", &pc::AHEAD_B_RECORD, 1024, 800, 600, 0x62, 14, 0, 100, START_AHEAD},
    {"AheadB1024", &pc::AHEAD_B_RECORD, 1024, 1024, 768, 0x63, 12, 1, 128, START_AHEAD},
    {"Ati350With512", &pc::ATI_RECORD, 512, 640, 350, 0x61, 7, 0, 80, START_STANDARD},
    {"Ati350With256", &pc::ATI_RECORD, 256, 640, 350, 0x61, 3, 1, 160, START_STANDARD},
    {"Ati800", &pc::ATI_RECORD, 512, 800, 600, 0x63, 7, 1, 100, START_STANDARD},
    {"Chips350", &pc::CHIPS_RECORD, 512, 640, 350, 0x78, 3, 1, 160, START_STANDARD},
    {"Chips480", &pc::CHIPS_RECORD, 1024, 640, 480, 0x79, 9, 0, 160, START_CHIPS},
    {"Genoa350", &pc::GENOA_RECORD, 512, 640, 350, 0x7E, 3, 1, 160, START_STANDARD},
    {"Genoa480", &pc::GENOA_RECORD, 512, 640, 480, 0x5C, 4, 1, 80, START_STANDARD},
    {"Paradise350", &pc::PARADISE_RECORD, 512, 640, 350, 0x5E, 7, 0, 160, START_STANDARD},
    {"Trident2_480", &pc::TRIDENT_2_RECORD, 512, 640, 480, 0x5D, 4, 1, 160, START_TRIDENT},
    {"Trident3_350", &pc::TRIDENT_3_RECORD, 1024, 640, 350, 0x5C, 7, 0, 160, START_STANDARD},
    {"Trident3_1024", &pc::TRIDENT_3_RECORD, 1024, 1024, 768, 0x62, 12, 1, 256, START_TRIDENT},
    {"Et3000_350", &pc::ET3000_RECORD, 512, 640, 350, 0x2D, 7, 0, 80, START_STANDARD},
    {"Et3000_800", &pc::ET3000_RECORD, 512, 800, 600, 0x30, 7, 1, 100, START_STANDARD},
    {"Et4000_350", &pc::ET4000_RECORD, 1024, 640, 350, 0x2D, 7, 0, 160, START_STANDARD},
    {"Et4000_480", &pc::ET4000_RECORD, 1024, 640, 480, 0x2E, 9, 0, 160, START_ET4000},
    {"Et4000_800", &pc::ET4000_RECORD, 1024, 800, 600, 0x30, 14, 0, 200, START_ET4000},
    {"Et4000_1024", &pc::ET4000_RECORD, 1024, 1024, 768, 0x38, 12, 1, 256, START_ET4000},
    {"Video7_350", &pc::VIDEO7_RECORD, 512, 640, 350, 0x66, 3, 1, 160, START_STANDARD},
    {"Video7_800", &pc::VIDEO7_RECORD, 1024, 800, 600, 0x69, 14, 0, 200, START_STANDARD},
};

INSTANTIATE_TEST_SUITE_P(Rows, ChipSetMode, ::testing::ValuesIn(CHIP_MODE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdapterTest, ChipSpecificWritesOfTheSetUps) {
  // Video Seven: sequencer 06h = EAh enables the extensions, which then read back 1.
  pc::Board video7 = pc::VIDEO7_RECORD.board;
  Plug(video7);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 256, 0), 0);
  outb(0x3C4, 0x06);
  EXPECT_EQ(inb(0x3C5), 1);
  EXPECT_EQ(vga().crtc()[0x17], 0xA3) << "list B's fourteenth pair only in the 350-row row";
  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 256, 0), 0);
  EXPECT_EQ(vga().crtc()[0x17], 0xE3);

  // Chips and Technologies: the extension registers answer once 103h bit 7 is set.
  Plug(pc::CHIPS_RECORD.board);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(inb(0x3D6), 0xFF) << "not decoded before the set-up enables them";
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 256, 0), 0);
  outb(0x3D6, 0x10);
  EXPECT_EQ(inb(0x3D6), 0x10);
}

}  // namespace
}  // namespace modes_test

namespace modes_test {
namespace {

// The Trident 8900 with its alternate clock bit (new-mode sequencer 0Dh bit 0): the 640x480
// set-up reprograms the clock and the timing, and its start then counts 80 units a row, which
// needs no high start bit.
TEST_F(AdapterTest, TheTrident8900ClockFixOf640x480) {
  Plug(pc::TRIDENT_3_RECORD.board);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  outb(0x3C4, 0x0B);
  (void)inb(0x3C5);  // new-mode registers
  outw(0x3C4, 0x010D);
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 256, 0), 0);
  EXPECT_EQ(inb(0x3CC), 0xE3);
  EXPECT_EQ(ReadCrtc(0x13), 0x28);
  EXPECT_EQ(ReadCrtc(0x00), 0x5F);
  EXPECT_EQ(driverState.startUnitsPerRow, 80);
  EXPECT_EQ(driverState.displayStartKind, START_STANDARD);
  outb(0x3C4, 0x0D);
  EXPECT_EQ(inb(0x3C5), 0x00) << "read back in the new mode after the version read";
}

}  // namespace
}  // namespace modes_test

namespace modes_test {
namespace {

// A PC of its own for each board: the video ROM of one board's chip does not stay in the next.
struct BoardPc {
  explicit BoardPc(const pc::Board& board) : vga(machine, board) {
    ResetProgramGraphics();
    SetBiosMode(0x03);
  }
  pc::Machine machine;
  pc::ActiveMachine active{machine};
  pc::Vga vga;
};

// The standard modes on every board and size: a chip's bank registers belong to its own modes,
// so the text screen and the 16-colour pictures show what the CPU writes through the window,
// before detection, in the program's 16-colour modes, and after the user's mode is back.
TEST(ChipBoards, TheStandardModesShowWhatIsWrittenOnEveryBoard) {
  for (const pc::BoardRecord* record : pc::BOARDS) {
    for (unsigned kb : record->memoryKb) {
      if (kb == 0) continue;
      pc::Board board = record->board;
      board.videoKb = kb;
      BoardPc pc(board);
      SCOPED_TRACE(std::string(board.name) + " " + std::to_string(kb));
      auto textShows = [&](uint8_t code) {
        videoWriteByte(0xB800, 0, code);
        return (pc.vga.videoMemory().cell(0) & 0xFF) == code;
      };
      EXPECT_TRUE(textShows('Q')) << "the text screen at power-on";
      if (graphicsSystem.DetectAdapter() != 0) continue;  // a 64 KiB EGA
      for (int16_t height : {350, 480}) {
        const int16_t ega = board.kind == pc::BoardKind::Ega ? 1 : 0;
        if (graphicsSystem.SetMode(640, height, 16, ega) != 0) continue;
        cursorState.hideCount = 1;
        graphicsState.driver.putPixel(0, 0, 12);
        graphicsState.driver.putPixel(639, int16_t(height - 1), 9);
        pc::Picture picture;
        pc::Present(pc.vga, picture);
        ASSERT_EQ(picture.height, height);
        EXPECT_EQ(picture.indices.front(), 12) << "640x" << height << "x16";
        EXPECT_EQ(picture.indices.back(), 9) << "640x" << height << "x16";
      }
      graphicsSystem.RestoreVideoMode();
      EXPECT_TRUE(textShows('R')) << "the text screen after the user's mode is back";
    }
  }
}

}  // namespace
}  // namespace modes_test

namespace modes_test {
namespace {

// Each chip's 640x350x256 set-up writes its own 350-row list after the chip mode: list A's
// 640-pixel horizontal timing or list B's 1280-clock one.
TEST(ChipBoards, EachChipsThreeHundredFiftyRowEntryWritesItsList) {
  const struct {
    const pc::BoardRecord* record;
    char list;
  } cases[] = {{&pc::AHEAD_A_RECORD, 'A'}, {&pc::ATI_RECORD, 'A'},      {&pc::GENOA_RECORD, 'B'},
               {&pc::TRIDENT_2_RECORD, 'B'}, {&pc::VIDEO7_RECORD, 'B'}, {&pc::PARADISE_RECORD, 'A'},
               {&pc::CHIPS_RECORD, 'B'},   {&pc::ET3000_RECORD, 'A'},   {&pc::ET4000_RECORD, 'A'}};
  for (const auto& c : cases) {
    BoardPc pc(c.record->board);
    SCOPED_TRACE(c.record->board.name);
    ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
    ASSERT_EQ(graphicsSystem.SetMode(640, 350, 256, 0), 0);
    EXPECT_EQ(ReadCrtc(0x00), c.list == 'A' ? 0x5F : 0xC6) << "list " << c.list;
    EXPECT_EQ(ReadCrtc(0x04), c.list == 'A' ? 0x54 : 0xAA) << "list " << c.list;
    EXPECT_EQ(pc.vga.crtc().displayedScanLines(), 350u);
  }
}

}  // namespace
}  // namespace modes_test
