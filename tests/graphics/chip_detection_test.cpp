// Detection on every super-VGA board and memory size: the adapter id, the bank-select variant,
// the chip's modes in the table (order, set-up row, screen, memory), the user's mode back after
// the probes; and the BIOSes that refuse the usual Tseng 640x350 mode or report 13h.
#include <gtest/gtest.h>

#include <vector>

#include "driver/packed.h"
#include "graphics/mode_fixture.h"
#include "graphics/mode_setup.h"
#include "graphics/set_up_rows.h"
#include "platform/boards.h"

namespace modes_test {
namespace {

// A chip mode as the table holds it: the set-up row's screen, 256 colours.
Entry ChipEntry(SetUpRowId row, uint16_t memoryKb) {
  // The two tables count differently: setUpRows starts at the first row, so id 1 is element 0,
  // while setUpRoutines takes the id as it is. Dropping the - 1 would pair a row's routine with
  // the next row's screen. An Entry holds the height before the width.
  const SetUpRow& r = setUpRows[row - 1];
  return {setUpRoutines[row], 256, r.height, r.width, memoryKb, 0};
}

// One board at one memory size, with what detection must leave behind for it.
struct ChipCase {
  const char* name;
  const pc::BoardRecord* record;
  unsigned kb;
  AdapterId adapter;
  BankVariant variant;
  // Order matters, because the test compares the whole table as a sequence.
  std::vector<SetUpRowId> rows;  // the chip's entries, in table order
  uint16_t panFlags;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ChipCase& c, std::ostream* os) { *os << c.name; }

pc::Board WithMemory(const pc::BoardRecord& record, unsigned kb) {
  // Works on a copy, so the shared record keeps its own memory size for the tests that follow.
  pc::Board board = record.board;
  board.videoKb = kb;
  return board;
}

class ChipDetection : public AdapterTest, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(ChipDetection, FindsTheChipItsBanksAndTheModesItsMemoryHolds) {
  const ChipCase& c = GetParam();
  Plug(WithMemory(*c.record, c.kb));
  // An assertion rather than an expectation: the checks below read state that a successful
  // detection fills in.
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(graphicsState.adapter, c.adapter);
  EXPECT_EQ(driverState.selectBank, bankSelectVariants[c.variant]);
  EXPECT_EQ(driverState.panFlags, c.panFlags);
  // The three standard modes come first on every board in the cases, so the chip's own entries
  // start at index 3.
  std::vector<Entry> expected = {{SetUpEga640x350, 16, 350, 640, 256, 1},
                                 {SetUpVga640x350, 16, 350, 640, 256, 0},
                                 {SetUpVga640x480, 16, 480, 640, 256, 0}};
  // Each chip entry carries the memory of the whole board, not what its mode needs: at 512 KB even
  // the 640x350 entry says 512.
  for (SetUpRowId row : c.rows) expected.push_back(ChipEntry(row, uint16_t(c.kb)));
  // Vector equality also compares the length, so a mode offered beyond the expected rows fails
  // just as a missing one does.
  EXPECT_EQ(TableNow(), expected);
  EXPECT_EQ(BiosModeNow(), 0x03) << "the user's mode is back after the probes";
}

// At one byte a pixel, 640x350 takes 224,000 bytes and fits 256 KB (262,144); 640x480 takes
// 307,200 and 800x600 takes 480,000, so both need 512 KB; 1024x768 takes 786,432 and needs 1024
// KB. Memory is not the sole limit: Paradise and Trident 2 stop at 640x480 with 512 KB, and Chips
// gains nothing from 1024 KB.
const ChipCase CHIP_CASES[] = {
    {"AheadA256", &pc::AHEAD_A_RECORD, 256, ADAPTER_AHEAD_A, BANK_AHEAD_A,
     {ROW_AHEAD_640X350}, 0x11},
    {"AheadA512", &pc::AHEAD_A_RECORD, 512, ADAPTER_AHEAD_A, BANK_AHEAD_A,
     {ROW_AHEAD_640X350, ROW_AHEAD_640X480, ROW_AHEAD_800X600}, 0x11},
    {"AheadB256", &pc::AHEAD_B_RECORD, 256, ADAPTER_AHEAD_B, BANK_AHEAD_B,
     {ROW_AHEAD_640X350}, 0x11},
    {"AheadB512", &pc::AHEAD_B_RECORD, 512, ADAPTER_AHEAD_B, BANK_AHEAD_B,
     {ROW_AHEAD_640X350, ROW_AHEAD_640X480, ROW_AHEAD_800X600}, 0x11},
    {"AheadB1024", &pc::AHEAD_B_RECORD, 1024, ADAPTER_AHEAD_B, BANK_AHEAD_B,
     {ROW_AHEAD_640X350, ROW_AHEAD_640X480, ROW_AHEAD_800X600, ROW_AHEAD_1024X768}, 0x11},
    {"Ati256", &pc::ATI_RECORD, 256, ADAPTER_ATI, BANK_ATI, {ROW_ATI_640X350}, 0},
    {"Ati512", &pc::ATI_RECORD, 512, ADAPTER_ATI, BANK_ATI,
     {ROW_ATI_640X350, ROW_ATI_640X480, ROW_ATI_800X600}, 0},
    {"Chips256", &pc::CHIPS_RECORD, 256, ADAPTER_CHIPS, BANK_CHIPS, {ROW_CHIPS_640X350}, 0},
    {"Chips512", &pc::CHIPS_RECORD, 512, ADAPTER_CHIPS, BANK_CHIPS,
     {ROW_CHIPS_640X350, ROW_CHIPS_640X480}, 0},
    {"Chips1024", &pc::CHIPS_RECORD, 1024, ADAPTER_CHIPS, BANK_CHIPS,
     {ROW_CHIPS_640X350, ROW_CHIPS_640X480}, 0},
    {"Genoa256", &pc::GENOA_RECORD, 256, ADAPTER_GENOA, BANK_GENOA, {ROW_GENOA_640X350}, 0},
    {"Genoa512", &pc::GENOA_RECORD, 512, ADAPTER_GENOA, BANK_GENOA,
     {ROW_GENOA_640X350, ROW_GENOA_640X480, ROW_GENOA_800X600}, 0},
    {"Paradise256", &pc::PARADISE_RECORD, 256, ADAPTER_PARADISE, BANK_PARADISE,
     {ROW_PARADISE_640X350}, 2},
    {"Paradise512", &pc::PARADISE_RECORD, 512, ADAPTER_PARADISE, BANK_PARADISE,
     {ROW_PARADISE_640X350, ROW_PARADISE_640X480}, 2},
    {"Trident2_256", &pc::TRIDENT_2_RECORD, 256, ADAPTER_TRIDENT_2, BANK_TRIDENT_2,
     {ROW_TRIDENT_640X350}, 0},
    {"Trident2_512", &pc::TRIDENT_2_RECORD, 512, ADAPTER_TRIDENT_2, BANK_TRIDENT_2,
     {ROW_TRIDENT_640X350, ROW_TRIDENT_640X480}, 0},
    {"Trident3_256", &pc::TRIDENT_3_RECORD, 256, ADAPTER_TRIDENT_3, BANK_TRIDENT_3,
     {ROW_TRIDENT_640X350}, 0},
    {"Trident3_512", &pc::TRIDENT_3_RECORD, 512, ADAPTER_TRIDENT_3, BANK_TRIDENT_3,
     {ROW_TRIDENT_640X350, ROW_TRIDENT_640X480, ROW_TRIDENT_800X600}, 0},
    {"Trident3_1024", &pc::TRIDENT_3_RECORD, 1024, ADAPTER_TRIDENT_3, BANK_TRIDENT_3,
     {ROW_TRIDENT_640X350, ROW_TRIDENT_640X480, ROW_TRIDENT_800X600, ROW_TRIDENT_1024X768}, 0},
    {"Et3000_256", &pc::ET3000_RECORD, 256, ADAPTER_ET3000, BANK_ET3000, {ROW_ET3000_640X350}, 2},
    {"Et3000_512", &pc::ET3000_RECORD, 512, ADAPTER_ET3000, BANK_ET3000,
     {ROW_ET3000_640X350, ROW_ET3000_640X480, ROW_ET3000_800X600}, 2},
    {"Et4000_256", &pc::ET4000_RECORD, 256, ADAPTER_ET4000, BANK_ET4000,
     {ROW_ET4000_640X350}, 0x10},
    {"Et4000_512", &pc::ET4000_RECORD, 512, ADAPTER_ET4000, BANK_ET4000,
     {ROW_ET4000_640X350, ROW_ET4000_640X480, ROW_ET4000_800X600}, 0x10},
    {"Et4000_1024", &pc::ET4000_RECORD, 1024, ADAPTER_ET4000, BANK_ET4000,
     {ROW_ET4000_640X350, ROW_ET4000_640X480, ROW_ET4000_800X600, ROW_ET4000_1024X768}, 0x10},
    {"Video7_256", &pc::VIDEO7_RECORD, 256, ADAPTER_VIDEO_SEVEN, BANK_VIDEO_SEVEN,
     {ROW_VIDEO_SEVEN_640X350}, 0},
    {"Video7_512", &pc::VIDEO7_RECORD, 512, ADAPTER_VIDEO_SEVEN, BANK_VIDEO_SEVEN,
     {ROW_VIDEO_SEVEN_640X350, ROW_VIDEO_SEVEN_640X480, ROW_VIDEO_SEVEN_800X600}, 0},
    {"Video7_1024", &pc::VIDEO7_RECORD, 1024, ADAPTER_VIDEO_SEVEN, BANK_VIDEO_SEVEN,
     {ROW_VIDEO_SEVEN_640X350, ROW_VIDEO_SEVEN_640X480, ROW_VIDEO_SEVEN_800X600}, 0},
};

// The case name becomes the end of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, ChipDetection, ::testing::ValuesIn(CHIP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails when a board or memory size is added to the records without a matching row in CHIP_CASES.
TEST(ChipDetectionTable, EveryBoardAndSizeIsInTheTable) {
  for (const pc::BoardRecord* record : pc::BOARDS) {
    // A board without a chip factory has no chip to detect and needs no case.
    if (!record->board.makeChip) continue;
    for (unsigned kb : record->memoryKb) {
      if (kb == 0) continue;
      bool found = false;
      // Records are matched by address, which works because the cases point at the same record
      // objects that BOARDS lists.
      for (const ChipCase& c : CHIP_CASES) found = found || (c.record == record && c.kb == kb);
      EXPECT_TRUE(found) << record->board.name << " " << kb;
    }
  }
}

TEST_F(AdapterTest, TheEt3000InvertsTheRetraceSense) {
  Plug(WithMemory(pc::ET3000_RECORD, 512));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(driverState.retraceSense, 0x08);
}

TEST_F(AdapterTest, VideoSevenDetectionCountsTheFourteenthPairOfList350B) {
  Plug(WithMemory(pc::VIDEO7_RECORD, 512));
  // Detection changes this global count, so the starting value is pinned first: a 14 left by an
  // earlier test would otherwise let the check below pass without detection doing anything.
  ASSERT_EQ(crtcList350B.count, 13);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(crtcList350B.count, 14);
}

pc::Board Et4000With(pc::BiosQuirks quirks) {
  // Static so that the lambda can read it without a capture and after this function has returned.
  // All boards made here share it, so a later call also changes the quirks of an earlier board
  // whose chip is not yet made.
  static pc::BiosQuirks chosen;
  // Assigned apart from the declaration, since a static's initializer runs once and a second call
  // would keep the first call's quirks.
  chosen = quirks;
  return pc::Board{pc::BoardKind::Vga, "et4000", 1024, [] { return pc::MakeET4000Chip(chosen); }};
}

TEST_F(AdapterTest, AnEt4000ThatRefusesMode2DhGets640x350From2Fh) {
  Plug(Et4000With({.refusedMode = 0x2D}));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(tsengModes[0], 0x2F);
  // The table entry is the same as for a BIOS that accepts 2Dh; the replacement shows in
  // tsengModes alone.
  ASSERT_EQ(TableNow().at(3), ChipEntry(ROW_ET4000_640X350, 1024));
  ASSERT_EQ(graphicsSystem.SetMode(640, 350, 256, 0), 0);
  EXPECT_EQ(BiosModeNow(), 0x2F);
  EXPECT_EQ(vga().crtc().displayedScanLines(), 350u) << "list A turns the 400 lines into 350";
  // The VGA horizontal total is stored less 5: 5Fh is 95, so 100 characters of 8 dots, 800 in all
  // around the 640 visible.
  EXPECT_EQ(ReadCrtc(0x00), 0x5F) << "list A's horizontal timing";
}

TEST_F(AdapterTest, ABiosThatReports13hAfterEvery256ColourModeIsTakenAtItsWord) {
  Plug(Et4000With({.reportsMode13h = true}));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  std::vector<Entry> table = TableNow();
  // Three standard modes and the four ET4000 modes that 1024 KB holds; the assertion also guards
  // the index 6 below.
  ASSERT_EQ(table.size(), 7u);
  EXPECT_EQ(table[6], ChipEntry(ROW_ET4000_1024X768, 1024));
  // The reported 13h does not count as a refusal, so the first Tseng mode stays 2Dh and is not
  // replaced by 2Fh.
  EXPECT_EQ(tsengModes[0], 0x2D);
}

}  // namespace
}  // namespace modes_test
