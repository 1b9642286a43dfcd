// A simulated PC with an EGA or a VGA board in its 640-pixel 16-colour mode, entered through
// the program's own detection and SetMode, so the driver state, the drawing state and the
// routine set are those the program runs with. Pixels
// are read back from the adapter's video memory through its own read path (read mode 0, one
// plane at a time), never through the routines under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/planar_routines.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "driver/cursor.h"
#include "platform/machine.h"
#include "platform/machine.h"
#include "platform/vga/board.h"
#include "platform/vga/vga.h"

namespace drivertest {

struct BoardCase {
  const char* name;
  pc::Board board;
  uint8_t biosMode;  // 10h: 640x350, 12h: 640x480
  uint16_t rows;
};

inline const BoardCase EGA_350{"Ega350", pc::EGA_BOARD, 0x10, 350};
inline const BoardCase VGA_480{"Vga480", pc::VGA_BOARD, 0x12, 480};
inline const BoardCase VGA_350{"Vga350", pc::VGA_BOARD, 0x10, 350};

inline std::string BoardName(const testing::TestParamInfo<BoardCase>& info) {
  return info.param.name;
}

// The screen's four planes, as one colour index per pixel.
using Picture = std::vector<uint8_t>;

class PlanarMachine {
 public:
  explicit PlanarMachine(const BoardCase& board)
      : board_(board), active_(machine_), vga_(machine_, board.board) {
    // The mode is entered as the program enters it: detection, then SetMode with the EGA flag
    // on the EGA board. SetMode fills the driver and drawing state and the routine set.
    EXPECT_EQ(graphicsSystem.DetectAdapter(), 0);
    int16_t flags = board.board.kind == pc::BoardKind::Ega ? MODE_FLAG_EGA : 0;
    EXPECT_EQ(graphicsSystem.SetMode(640, int16_t(board.rows), 16, flags), 0);
    EXPECT_EQ(biosMode(), board.biosMode);
    EXPECT_EQ(graphicsState.driver.putPixel, planarRoutines.putPixel);
    graphicsState.writeMode = Replace;
    graphicsState.glyphMask = 0xFFFF;
    // Hidden, as before the pick loop first shows it: the bracket of the routines draws nothing.
    cursorState.hideCount = 1;
  }

  static uint8_t biosMode() {
    Registers r{};
    r.ah = 0x0F;
    callInterrupt(0x10, r);
    return r.al;
  }

  pc::Machine& machine() { return machine_; }
  pc::Vga& vga() { return vga_; }
  uint16_t rows() const { return board_.rows; }
  bool isVga() const { return board_.board.kind == pc::BoardKind::Vga; }

  // The plane bytes at one offset, read through the adapter with read mode 0.
  static uint8_t PlaneByte(int plane, uint16_t offset) {
    outw(0x3CE, uint16_t(plane << 8 | 4));
    uint8_t value = videoReadByte(0xA000, offset);
    outw(0x3CE, 0x0004);
    return value;
  }

  static int Pixel(int x, int y) {
    uint16_t offset = uint16_t(y * 80 + x / 8);
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    int color = 0;
    for (int plane = 3; plane >= 0; --plane) {
      color = color * 2 + ((PlaneByte(plane, offset) & bit) ? 1 : 0);
    }
    return color;
  }

  // Every plane byte of `rows` rows from offset 0, plane 0 first.
  static std::vector<uint8_t> PlaneBytes(uint32_t bytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes * 4);
    for (int plane = 0; plane < 4; ++plane) {
      outw(0x3CE, uint16_t(plane << 8 | 4));
      for (uint32_t i = 0; i < bytes; ++i) out.push_back(videoReadByte(0xA000, uint16_t(i)));
    }
    outw(0x3CE, 0x0004);
    return out;
  }

  Picture Screen() const {
    Picture picture(640u * rows());
    std::vector<uint8_t> planes = PlaneBytes(80u * rows());
    const uint32_t planeSize = 80u * rows();
    for (uint32_t y = 0; y < rows(); ++y) {
      for (uint32_t x = 0; x < 640; ++x) {
        uint32_t offset = y * 80 + x / 8;
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        uint8_t color = 0;
        for (int plane = 0; plane < 4; ++plane) {
          if (planes[plane * planeSize + offset] & bit) color |= uint8_t(1 << plane);
        }
        picture[y * 640 + x] = color;
      }
    }
    return picture;
  }

  // A background where neighbouring pixels differ in every plane pattern: colour (x + 3y) & 15,
  // written byte by byte through each plane's map mask.
  void PaintPattern() const {
    for (int plane = 0; plane < 4; ++plane) {
      outw(0x3C4, uint16_t((1 << plane) << 8 | 2));
      for (uint32_t y = 0; y < rows(); ++y) {
        for (uint32_t byte = 0; byte < 80; ++byte) {
          uint8_t bits = 0;
          for (uint32_t i = 0; i < 8; ++i) {
            uint32_t color = (byte * 8 + i + 3 * y) & 15;
            if (color & (1u << plane)) bits |= uint8_t(0x80 >> i);
          }
          videoWriteByte(0xA000, uint16_t(y * 80 + byte), bits);
        }
      }
    }
    outw(0x3C4, 0x0F02);
  }

  static int PatternColor(int x, int y) { return (x + 3 * y) & 15; }

  static uint8_t GraphicsRegister(uint8_t index) {
    outb(0x3CE, index);
    return inb(0x3CF);
  }
  static uint8_t SequencerRegister(uint8_t index) {
    outb(0x3C4, index);
    return inb(0x3C5);
  }

  // Bit mask FFh, mode 0, function replace, enable set/reset 0, map mask 0Fh (a VGA's registers
  // read back; an EGA's are write-only).
  void ExpectConventionalState() const {
    if (!isVga()) return;
    EXPECT_EQ(GraphicsRegister(8), 0xFF);
    EXPECT_EQ(GraphicsRegister(5) & 0x0B, 0);  // write mode 0, read mode 0
    EXPECT_EQ(GraphicsRegister(3), 0);
    EXPECT_EQ(GraphicsRegister(1), 0);
    EXPECT_EQ(SequencerRegister(2) & 0x0F, 0x0F);
  }

 private:
  BoardCase board_;
  pc::Machine machine_;
  pc::ActiveMachine active_;
  pc::Vga vga_;
};

// Each test of a family runs on both boards.
class OnBothBoards : public testing::TestWithParam<BoardCase> {
 protected:
  void SetUp() override { pc_ = std::make_unique<PlanarMachine>(GetParam()); }
  PlanarMachine& pc() const { return *pc_; }

 private:
  std::unique_ptr<PlanarMachine> pc_;
};

}  // namespace drivertest
