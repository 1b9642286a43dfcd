// A simulated PC with a super-VGA board in a 256-colour mode, entered through the program's
// own detection and SetMode, so the bank-select variant, the driver state and the routine set
// are those the program runs with. Pixels are read back from the board's video memory by
// linear address (pixel n of the packed modes is byte n), never through the routines under
// test, so a bank variant that programs the chip wrongly shows as pixels in the wrong place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/packed.h"
#include "driver/packed_routines.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "platform/boards.h"
#include "platform/vga/vga.h"
#include "support/program_graphics.h"

namespace packedtest {

struct PackedCase {
  const char* name;
  const pc::BoardRecord* record;
  unsigned kb;
  BankVariant variant;
  int16_t width, height;
};

inline std::string CaseName(const testing::TestParamInfo<PackedCase>& info) { return info.param.name; }

// Every bank variant in a 640x480x256 mode (640 bytes a row, so row 102 crosses the first bank
// boundary), 512 KiB each.
inline const PackedCase EVERY_VARIANT[] = {
    {"AheadA", &pc::AHEAD_A_RECORD, 512, BANK_AHEAD_A, 640, 480},
    {"AheadB", &pc::AHEAD_B_RECORD, 512, BANK_AHEAD_B, 640, 480},
    {"Ati", &pc::ATI_RECORD, 512, BANK_ATI, 640, 480},
    {"Chips", &pc::CHIPS_RECORD, 512, BANK_CHIPS, 640, 480},
    {"Paradise", &pc::PARADISE_RECORD, 512, BANK_PARADISE, 640, 480},
    {"Trident2", &pc::TRIDENT_2_RECORD, 512, BANK_TRIDENT_2, 640, 480},
    {"Trident3", &pc::TRIDENT_3_RECORD, 512, BANK_TRIDENT_3, 640, 480},
    {"Et3000", &pc::ET3000_RECORD, 512, BANK_ET3000, 640, 480},
    {"Et4000", &pc::ET4000_RECORD, 512, BANK_ET4000, 640, 480},
    {"Video7", &pc::VIDEO7_RECORD, 512, BANK_VIDEO_SEVEN, 640, 480},
    {"Genoa", &pc::GENOA_RECORD, 512, BANK_GENOA, 640, 480},
};

class PackedMachine {
 public:
  explicit PackedMachine(const PackedCase& c) : active_(machine_), vga_(machine_, Sized(c)) {
    ResetProgramGraphics();
    EXPECT_EQ(graphicsSystem.DetectAdapter(), 0);
    EXPECT_EQ(driverState.selectBank, bankSelectVariants[c.variant]);
    EXPECT_EQ(graphicsSystem.SetMode(c.width, c.height, 256, 0), 0);
    EXPECT_EQ(graphicsState.driver.putPixel, packedRoutines.putPixel);
    graphicsState.writeMode = Replace;
    graphicsState.glyphMask = 0xFFFF;
    cursorState.hideCount = 1;  // hidden: the routines' own brackets draw nothing
  }

  static pc::Board Sized(const PackedCase& c) {
    pc::Board board = c.record->board;
    board.videoKb = c.kb;
    return board;
  }

  pc::Vga& vga() { return vga_; }
  uint8_t Byte(uint32_t linear) const { return vga_.videoMemory().byte(linear); }
  uint8_t Pixel(int x, int y) const { return Byte(uint32_t(y) * driverState.bytesPerLine + uint32_t(x)); }
  void SetPixel(int x, int y, uint8_t value) {
    vga_.videoMemory().setByte(uint32_t(y) * driverState.bytesPerLine + uint32_t(x), value);
  }

  // Colour (x + 7y) & 255 everywhere on the screen, written straight into memory.
  void PaintPattern() {
    for (int y = 0; y < graphicsState.screenHeight; ++y)
      for (int x = 0; x < graphicsState.screenWidth; ++x) SetPixel(x, y, PatternColor(x, y));
  }
  static uint8_t PatternColor(int x, int y) { return uint8_t(x + 7 * y); }

  std::vector<uint8_t> Memory() const {
    auto bytes = vga_.videoMemory().bytes();
    return {bytes.begin(), bytes.end()};
  }

 private:
  pc::Machine machine_;
  pc::ActiveMachine active_;
  pc::Vga vga_;
};

class OnEveryVariant : public testing::TestWithParam<PackedCase> {
 protected:
  void SetUp() override { pc_ = std::make_unique<PackedMachine>(GetParam()); }
  PackedMachine& pc() const { return *pc_; }

 private:
  std::unique_ptr<PackedMachine> pc_;
};

}  // namespace packedtest
