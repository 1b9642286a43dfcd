// The video BIOS: mode sets and their defaults, the pages, the palette functions, and the
// answers to the EGA information and functionality calls on each board.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/vga/rom_fonts.h"
#include "platform/vga/adapter_fixture.h"

namespace {

using vga_test::Adapter;

// Calls the video interrupt with the registers not named here at zero, and returns them as the
// BIOS left them. A function that isn't answered therefore shows the caller's own values. Calls
// that need CX or DX fill in Registers themselves.
Registers Call(uint16_t ax, uint16_t bx = 0, void* buffer = nullptr) {
  Registers r{};
  r.ax = ax;
  r.bx = bx;
  r.buffer = buffer;
  callInterrupt(0x10, r);
  return r;
}

// An interrupt vector takes four bytes, offset word first, so vector 43h lies at 0000:010C with
// its segment at 0000:010E.
const uint8_t* FontBehindVector43() {
  return resolveFarPointer(peekWord(0, 0x43 * 4 + 2), peekWord(0, 0x43 * 4));
}

// One mode on one board with the state expected after the mode set. The rows are stored as the
// data area keeps them, one less than the count: 24 means 25 rows.
struct ModeCase {
  std::string name;
  pc::Board board;
  uint8_t mode;
  uint8_t columns, rowsMinusOne, charHeight;
  const uint8_t* font;  // what vector 43h points at
  uint8_t miscOutput, memoryMode, graphicsMisc, attributeMode;
};

// Googletest finds this through the namespace of the type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SetMode : public testing::TestWithParam<ModeCase> {};

TEST_P(SetMode, LoadsTheModeAndUpdatesTheDataArea) {
  const ModeCase& c = GetParam();
  Adapter adapter(c.board);
  pc::Vga& vga = adapter.vga;
  vga.videoMemory().bytes()[100] = 0x5A;  // left over from before: the mode set clears it
  Call(c.mode);
  EXPECT_EQ(vga.biosMode(), c.mode);
  EXPECT_EQ(peekByte(0x40, 0x49), c.mode);
  EXPECT_EQ(peekWord(0x40, 0x4A), c.columns);
  EXPECT_EQ(peekByte(0x40, 0x84), c.rowsMinusOne);
  EXPECT_EQ(peekWord(0x40, 0x63), 0x3D4);
  EXPECT_EQ(peekWord(0x40, 0x85), c.charHeight);
  // The length is 256 glyphs times the rows of the font the vector points at, which is not always
  // the character height of the mode. In mode 03h on the VGA the characters have 16 rows but the
  // vector points at the 8x8 font, so 2048 bytes are compared; 16 rows would run to 4096, past the
  // end of that table.
  EXPECT_EQ(std::memcmp(FontBehindVector43(), c.font, 256u * (c.font == pc::FONT_8X8.data() ? 8 : c.charHeight)), 0);
  EXPECT_EQ(vga.generalRegisters().miscOutput(), c.miscOutput);
  EXPECT_EQ(vga.sequencer()[pc::Sequencer::MEMORY_MODE], c.memoryMode);
  EXPECT_EQ(vga.graphicsController()[pc::GraphicsController::MISCELLANEOUS], c.graphicsMisc);
  EXPECT_EQ(vga.attributeController()[pc::AttributeController::MODE_CONTROL], c.attributeMode);
  // The 16-colour palettes map colour 6 to 14h, which gives brown, while mode 13h maps the
  // registers straight through.
  EXPECT_EQ(vga.attributeController()[6], c.mode == 0x13 ? 0x06 : 0x14);
  EXPECT_TRUE(vga.attributeController().paletteVisible());
  // Text mode is cleared to blanks, so this byte becomes a space there and zero in the graphics
  // modes.
  EXPECT_EQ(vga.videoMemory().bytes()[100], c.mode == 0x03 ? 0x20 : 0x00);
  if (vga.isVga()) {
    // Colour 1 of the 16-colour modes (DAC 1) and entry 40 of the 256-colour default.
    EXPECT_EQ(vga.dac()[1], (pc::DacColor{0, 0, 42}));
    if (c.mode == 0x13) {
      EXPECT_EQ(vga.dac()[40], (pc::DacColor{63, 0, 0}));
    }
  }
  // Function 0Fh must agree with the data area: mode in AL, columns in AH, active page in BH.
  Registers r = Call(0x0F00);
  EXPECT_EQ(r.al, c.mode);
  EXPECT_EQ(r.ah, c.columns);
  EXPECT_EQ(r.bh, 0);
}

// The same mode can differ by board: 03h has 16-row characters on the VGA and 14-row ones on the
// EGA, both with 25 rows. The names given by the last argument become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boards, SetMode,
    testing::Values(
        ModeCase{"Vga03", pc::VGA_BOARD, 0x03, 80, 24, 16, pc::FONT_8X8.data(), 0x67, 0x02, 0x0E, 0x0C},
        ModeCase{"Vga10", pc::VGA_BOARD, 0x10, 80, 24, 14, pc::FONT_8X14.data(), 0xA3, 0x06, 0x05, 0x01},
        ModeCase{"Vga12", pc::VGA_BOARD, 0x12, 80, 29, 16, pc::FONT_8X16.data(), 0xE3, 0x06, 0x05, 0x01},
        ModeCase{"Vga13", pc::VGA_BOARD, 0x13, 40, 24, 8, pc::FONT_8X8.data(), 0x63, 0x0E, 0x05, 0x41},
        ModeCase{"Ega03", pc::EGA_BOARD, 0x03, 80, 24, 14, pc::FONT_8X8.data(), 0xA7, 0x03, 0x0E, 0x08},
        ModeCase{"Ega10", pc::EGA_BOARD, 0x10, 80, 24, 14, pc::FONT_8X14.data(), 0xA7, 0x06, 0x05, 0x01}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(SetMode, BitSevenKeepsVideoMemoryAndIsReported) {
  Adapter adapter;
  Call(0x12);
  // Set after the first mode set, which would have cleared it. Mode 90h is mode 10h with bit 7
  // added; function 0Fh reports that bit until a mode set without it.
  adapter.vga.videoMemory().bytes()[100] = 0x5A;
  Call(0x0090);
  EXPECT_EQ(adapter.vga.videoMemory().bytes()[100], 0x5A);
  EXPECT_EQ(Call(0x0F00).al, 0x90);
  Call(0x0010);
  EXPECT_EQ(Call(0x0F00).al, 0x10);
}

struct RefusalCase {
  pc::Board board;
  uint8_t mode;
  bool taken;
};

// The memory size is part of the name because two of the boards are both called "ega"; without it
// their mode 10h cases would share a name. The mode comes out in decimal, as in ega64Mode16.
std::string Name(const RefusalCase& c) {
  return std::string(c.board.name) + std::to_string(c.board.videoKb) + "Mode" + std::to_string(c.mode);
}
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << Name(c); }

class ModeAvailability : public testing::TestWithParam<RefusalCase> {};

TEST_P(ModeAvailability, ABiosRefusesModesItLacksOrCannotHold) {
  const RefusalCase& c = GetParam();
  Adapter adapter(c.board);
  adapter.vga.videoMemory().bytes()[0] = 0x11;
  Call(c.mode);
  // A refused mode leaves the one the adapter started in, text mode 03h, in force.
  EXPECT_EQ(Call(0x0F00).al, c.taken ? c.mode : 0x03);
  if (!c.taken) {
    EXPECT_EQ(adapter.vga.videoMemory().bytes()[0], 0x11);  // nothing touched
  }
}

// Mode 10h needs 80 * 350 = 28000 bytes in each of four planes, 112000 in all: too much for 64 KB,
// but it fits in 128 KB. The other refusals are modes the board's BIOS doesn't offer, whatever its
// memory.
INSTANTIATE_TEST_SUITE_P(
    Boards, ModeAvailability,
    testing::Values(RefusalCase{{pc::BoardKind::Ega, "ega", 64}, 0x10, false},
                    RefusalCase{{pc::BoardKind::Ega, "ega", 128}, 0x10, true},
                    RefusalCase{pc::EGA_BOARD, 0x12, false}, RefusalCase{pc::EGA_BOARD, 0x13, false},
                    RefusalCase{pc::VGA_BOARD, 0x12, true}, RefusalCase{pc::VGA_BOARD, 0x66, false},
                    RefusalCase{pc::VGA_BOARD, 0x04, false}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return Name(info.param); });

// The memory code counts 64 KB blocks less one, so 64, 128 and 256 KB give 0, 1 and 3.
struct InformationCase {
  pc::Board board;
  uint8_t memoryCode;
  bool answersState;
};

std::string Name(const InformationCase& c) { return c.board.name + std::to_string(c.board.videoKb); }
void PrintTo(const InformationCase& c, std::ostream* os) { *os << Name(c); }

class Information : public testing::TestWithParam<InformationCase> {};

TEST_P(Information, EgaInformationAndFunctionalityState) {
  const InformationCase& c = GetParam();
  Adapter adapter(c.board);
  Registers ega = Call(0x1200, 0x0010);
  EXPECT_EQ(ega.bh, 0x00);  // colour
  EXPECT_EQ(ega.bl, c.memoryCode);

  uint8_t state[64];
  // The filler shows whether the BIOS wrote to the buffer. On a board without function 1Bh it must
  // still be there, and the test stops early, since the pointer read further down would be made of
  // filler.
  std::memset(state, 0xEE, sizeof state);
  Registers r = Call(0x1B00, 0, state);
  if (!c.answersState) {
    EXPECT_EQ(r.al, 0x00);
    EXPECT_EQ(state[0x31], 0xEE);
    return;
  }
  EXPECT_EQ(r.al, 0x1B);
  EXPECT_EQ(state[0x31], c.memoryCode);
  EXPECT_EQ(state[0x04], 0x03);
  // The state begins with a far pointer, low byte first, to a table in the video ROM. Byte 2 of
  // that table covers modes 10h to 17h, one bit each, so mode 12h is bit 2, or 04h.
  const uint16_t offset = uint16_t(state[0] | state[1] << 8), segment = uint16_t(state[2] | state[3] << 8);
  EXPECT_EQ(segment, 0xC000);
  EXPECT_TRUE(peekByte(segment, uint16_t(offset + 2)) & 0x04) << "mode 12h supported";
}

INSTANTIATE_TEST_SUITE_P(Boards, Information,
                         testing::Values(InformationCase{{pc::BoardKind::Ega, "ega", 64}, 0, false},
                                         InformationCase{{pc::BoardKind::Ega, "ega", 128}, 1, false},
                                         InformationCase{pc::EGA_BOARD, 3, false},
                                         InformationCase{pc::VGA_BOARD, 3, true}),
                         [](const testing::TestParamInfo<InformationCase>& info) { return Name(info.param); });

TEST(Palette, SetReadAndBlockFunctionsOnTheVga) {
  Adapter adapter;
  Call(0x12);
  const pc::Vga& vga = adapter.vga;
  Call(0x1000, 0x3F05);  // register 5 := 3Fh
  EXPECT_EQ(vga.attributeController()[5], 0x3F);
  EXPECT_EQ(Call(0x1007, 0x0005).bh, 0x3F);
  uint8_t table[17];
  // Sixteen palette registers and then the border colour, holding 16 down to 0. The last byte must
  // land in register 11h, not in 10h, which is the mode control register.
  for (uint8_t i = 0; i < 17; ++i) table[i] = uint8_t(16 - i);
  Call(0x1002, 0, table);
  EXPECT_EQ(vga.attributeController()[0], 16 & 0x3F);
  EXPECT_EQ(vga.attributeController()[15], 1);
  EXPECT_EQ(vga.attributeController()[0x11], 0);
  // Function 1010h sets one DAC entry: its number in BX, red in DH, green in CH, blue in CL. The
  // three values differ, so a swapped pair shows up when they are read back.
  Registers r{};
  r.ax = 0x1010;
  r.bx = 0x00FF;
  r.dh = 63;
  r.ch = 32;
  r.cl = 1;
  callInterrupt(0x10, r);
  // Writing 3C7h selects the entry to read; three reads of 3C9h then return red, green and blue in
  // that order.
  outb(0x3C7, 0xFF);
  EXPECT_EQ(inb(0x3C9), 63);
  EXPECT_EQ(inb(0x3C9), 32);
  EXPECT_EQ(inb(0x3C9), 1);
  EXPECT_TRUE(vga.attributeController().paletteVisible());
}

TEST(Palette, TheEgaSetsRegistersButHasNoReadBackOrDac) {
  Adapter adapter(pc::EGA_BOARD);
  Call(0x10);
  Call(0x1000, 0x2A01);
  EXPECT_EQ(adapter.vga.attributeController()[1], 0x2A);
  EXPECT_EQ(Call(0x1007, 0x7701).bh, 0x77);  // unanswered: BH as it was
  Registers r{};
  r.ax = 0x1010;
  r.bx = 1;
  r.dh = 63;
  callInterrupt(0x10, r);
  // The entry stays black; had the call been taken, red would be 63.
  EXPECT_EQ(adapter.vga.dac()[1], (pc::DacColor{0, 0, 0}));
}

TEST(Pages, DisplayPageMovesTheStartAddress) {
  // No mode is set first: the test relies on the adapter starting in text mode, which has more
  // than one page.
  Adapter adapter;
  Call(0x0501);
  EXPECT_EQ(adapter.vga.crtc().startAddress(), 0x0800u);  // 4096 bytes = 2048 characters
  EXPECT_EQ(Call(0x0F00).bh, 1);
  Call(0x0500);
  EXPECT_EQ(adapter.vga.crtc().startAddress(), 0u);
  Call(0x12);
  Call(0x0501);  // mode 12h has one page
  EXPECT_EQ(Call(0x0F00).bh, 0);
}

TEST(Rom, FontsComeFromTheConsoleFontsInCodePage437Order) {
  Adapter adapter;
  // 'A' has ink, the space and code 0 none; the 8x16 'A' is taller than the 8x14 one.
  auto ink = [](const uint8_t* glyph, unsigned rows) {
    // Counts the set pixels of one glyph, a byte to a row. A full 8x16 block has 128, hence the
    // limit of 100 used for it below.
    unsigned bits = 0;
    for (unsigned i = 0; i < rows; ++i) bits += unsigned(__builtin_popcount(glyph[i]));
    return bits;
  };
  EXPECT_GT(ink(&pc::FONT_8X16['A' * 16], 16), 10u);
  EXPECT_GT(ink(&pc::FONT_8X14['A' * 14], 14), 10u);
  EXPECT_EQ(ink(&pc::FONT_8X16[' ' * 16], 16), 0u);
  EXPECT_EQ(ink(&pc::FONT_8X16[0], 16), 0u);
  EXPECT_GT(ink(&pc::FONT_8X16[0xDB * 16], 16), 100u);  // the full block of code page 437
  // An option ROM starts with the bytes 55h and AAh, which read as this word with the low byte
  // first.
  EXPECT_EQ(peekWord(0xC000, 0), 0xAA55);
  EXPECT_NE(peekWord(0xC000, 0x40), 0x3133);  // no chip signature on a plain VGA
}

}  // namespace
