// Adapter detection over the boards and memory sizes, and the matching of requested modes.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/mode_fixture.h"
#include "graphics/mode_setup.h"

namespace modes_test {
namespace {

struct DetectionCase {
  // The name becomes the test's suffix through the lambda at the end of the list, so it must be
  // unique and use only characters valid in a test name.
  const char* name;
  pc::Board board;
  // DetectAdapter's return value: 0 when a usable adapter was found, -1 when not.
  int16_t result;
  int16_t adapter;
  // Expected rows in detection order, without the terminating entry whose colors is -1. Entry
  // lists height before width, so a 640x350 row reads 16, 350, 640.
  std::vector<Entry> table;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

class Detection : public AdapterTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(Detection, FindsTheAdapterAndItsModes) {
  const DetectionCase& c = GetParam();
  // Plug resets the program's globals and enters text mode 3, which is why 3 is the mode expected
  // as saved below.
  Plug(c.board);
  EXPECT_EQ(graphicsSystem.DetectAdapter(), c.result);
  EXPECT_EQ(graphicsState.adapter, c.adapter);
  EXPECT_EQ(TableNow(), c.table);
  EXPECT_EQ(BiosModeNow(), 0x03) << "the user's mode is back after the probes";
  EXPECT_EQ(savedBiosMode, 0x0003);
  EXPECT_EQ(driverState.crtcPort, 0x3D4);
  EXPECT_EQ(driverState.statusPort, 0x3DA);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Detection,
    ::testing::Values(
        // 64 KiB cannot hold a 640x350x16 screen: nothing usable, not even probed for a VGA.
        DetectionCase{"Ega64", Ega(64), -1, -1, {}},
        DetectionCase{"Ega128", Ega(128), 0, 1, {{SetUpEga640x350, 16, 350, 640, 128, 1}}},
        DetectionCase{"Ega256", Ega(256), 0, 1, {{SetUpEga640x350, 16, 350, 640, 256, 1}}},
        DetectionCase{"Vga256",
                      Vga(256),
                      0,
                      2,
                      {{SetUpEga640x350, 16, 350, 640, 256, 1},
                       {SetUpVga640x350, 16, 350, 640, 256, 0},
                       {SetUpVga640x480, 16, 480, 640, 256, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdapterTest, VgaProbeSetsTheScanBitAndEgaClearsIt) {
  Plug(Vga(256));
  graphicsSystem.DetectAdapter();
  EXPECT_EQ(driverState.hasVgaScanBit, 2) << "the VGA's memory level";
  Plug(Ega(256));
  graphicsSystem.DetectAdapter();
  EXPECT_EQ(driverState.hasVgaScanBit, 0);
}

TEST_F(AdapterTest, DetectionRebuildsTheTableAndKeepsTheFirstSavedMode) {
  Plug(Vga(256));
  // A mode other than the 3 that Plug sets, so the saved value can be told apart from the starting
  // one.
  SetBiosMode(0x12);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(savedBiosMode, 0x0012);
  // The current mode now differs from the saved one. A second save would record 3; instead the
  // call ends by going back to the saved 12h, as the last check shows.
  SetBiosMode(0x03);
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  EXPECT_EQ(savedBiosMode, 0x0012) << "only the first call saves the mode";
  EXPECT_EQ(TableNow().size(), 3u) << "rebuilt, not appended";
  EXPECT_EQ(BiosModeNow(), 0x12);
}

struct MatchCase {
  int16_t width, height, colors, flags;
  // IsModeAvailable's answer: -1 for a match, 0 for none.
  int16_t available;
  uint16_t memoryKb;  // videoMemoryKb after a match
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << "x" << c.colors << " flags " << c.flags;
}

class Matching : public AdapterTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(Matching, OnAPlainVga) {
  const MatchCase& c = GetParam();
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  // A marker that no table entry holds. A match overwrites it with the entry's 256, while a
  // request without a match must leave the 7 in place.
  graphicsState.videoMemoryKb = 7;
  EXPECT_EQ(graphicsSystem.IsModeAvailable(c.width, c.height, c.colors, c.flags), c.available);
  // The metrics are stored whether or not the mode exists.
  EXPECT_EQ(graphicsState.screenWidth, uint16_t(c.width));
  EXPECT_EQ(graphicsState.screenHeight, uint16_t(c.height));
  EXPECT_EQ(graphicsState.colorCount, c.colors);
  // The flags are stored whole although bit 0 alone selects the entry: a request with 3 matches as
  // 3 & 1 = 1, yet 3 is what stays here.
  EXPECT_EQ(graphicsState.modeFlags, c.flags);
  EXPECT_EQ(graphicsState.videoMemoryKb, c.memoryKb);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Matching,
    ::testing::Values(MatchCase{640, 350, 16, 1, -1, 256},   // the EGA entry
                      MatchCase{640, 350, 16, 0, -1, 256},   // the VGA 350-row entry
                      MatchCase{640, 480, 16, 0, -1, 256},
                      MatchCase{640, 480, 16, 1, 0, 7},      // no EGA entry at 480 rows
                      MatchCase{640, 480, 256, 0, 0, 7},
                      MatchCase{800, 600, 16, 0, 0, 7},
                      MatchCase{640, 350, 16, 3, -1, 256}));  // only bit 0 of the flags counts

TEST_F(AdapterTest, EgaBoardOffersOnlyTheEgaEntry) {
  Plug(Ega(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  // The EGA flag has to agree with the entry in both directions. The single entry here is marked
  // EGA, so the same size asked with flags 0 finds nothing.
  EXPECT_EQ(graphicsSystem.IsModeAvailable(640, 350, 16, 0), 0);
  EXPECT_EQ(graphicsSystem.IsModeAvailable(640, 480, 16, 0), 0);
  EXPECT_EQ(graphicsSystem.IsModeAvailable(640, 350, 16, 1), -1);
}

TEST_F(AdapterTest, NoUsableAdapterMatchesNothing) {
  Plug(Ega(64));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), -1);
  EXPECT_EQ(graphicsSystem.IsModeAvailable(640, 350, 16, 1), 0);
  // SetMode reports failure as -1, whereas -1 from IsModeAvailable means a match; the two results
  // must not be mixed up.
  EXPECT_EQ(graphicsSystem.SetMode(640, 350, 16, 1), -1);
  EXPECT_EQ(BiosModeNow(), 0x03);
}

TEST_F(AdapterTest, RestoreBeforeDetectionDoesNothing) {
  Plug(Vga(256));
  SetBiosMode(0x12);
  // Setting the mode above works on the adapter too, so the change mark is cleared to leave
  // RestoreVideoMode as the sole thing observed.
  vga().clearChanged();
  graphicsSystem.RestoreVideoMode();
  EXPECT_EQ(BiosModeNow(), 0x12);
  EXPECT_FALSE(vga().changed());
}

TEST_F(AdapterTest, RestoreReturnsToTheModeSeenAtDetection) {
  Plug(Vga(256));
  ASSERT_EQ(graphicsSystem.DetectAdapter(), 0);
  // Entering 12h must not replace the mode saved by detection, or the restore below would stay in
  // graphics.
  ASSERT_EQ(graphicsSystem.SetMode(640, 480, 16, 0), 0);
  EXPECT_EQ(BiosModeNow(), 0x12);
  graphicsSystem.RestoreVideoMode();
  EXPECT_EQ(BiosModeNow(), 0x03);
}

}  // namespace
}  // namespace modes_test
