// The display adapter: the register blocks, the video memory and the video BIOS, attached to a
// machine's ports 3B0h-3DFh, its video windows and interrupt 10h. An EGA board is the same
// adapter less what the EGA lacks: the DAC, the colour select register, the register bits only
// the VGA has, the BIOS functions of the VGA and the reading back of its registers.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/board.h"
#include "platform/vga/chip.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/general_registers.h"
#include "platform/vga/graphics_controller.h"
#include "platform/vga/sequencer.h"
#include "platform/vga/video_memory.h"

namespace pc {

class VideoBios;

class Vga : public PortDevice, public VideoWindow {
 public:
  // Attaches the adapter to the machine, writes its ROM and, as the power-on self test does,
  // sets text mode 03h. A super-VGA board brings its chip.
  Vga(Machine& machine, const Board& board, std::unique_ptr<Chip> chip = nullptr);
  ~Vga();
  Vga(const Vga&) = delete;
  Vga& operator=(const Vga&) = delete;

  const Board& board() const { return board_; }
  bool isVga() const { return board_.kind != BoardKind::Ega; }
  // The mode number of the last successful BIOS mode set.
  uint8_t biosMode() const;
  // Moves on every change the display can show: video memory, palette, DAC, CRT controller and
  // the other registers. A host presents a new picture only when it has moved.
  uint64_t changeCount() const { return changeCount_; }
  void noteChange() { ++changeCount_; }

  const Sequencer& sequencer() const { return sequencer_; }
  const GraphicsController& graphicsController() const { return graphics_; }
  const AttributeController& attributeController() const { return attribute_; }
  const Dac& dac() const { return dac_; }
  const Crtc& crtc() const { return crtc_; }
  const GeneralRegisters& generalRegisters() const { return general_; }
  const VideoMemory& videoMemory() const { return memory_; }

  // For the BIOS, which loads registers directly, and for tests that set up a picture.
  Sequencer& sequencer() { return sequencer_; }
  GraphicsController& graphicsController() { return graphics_; }
  AttributeController& attributeController() { return attribute_; }
  Dac& dac() { return dac_; }
  Crtc& crtc() { return crtc_; }
  GeneralRegisters& generalRegisters() { return general_; }
  VideoMemory& videoMemory() { return memory_; }
  Chip* chip() const { return chip_.get(); }

  uint8_t readPort(uint16_t port) override;
  void writePort(uint16_t port, uint8_t value) override;
  uint8_t readVideo(uint32_t linear) override;
  void writeVideo(uint32_t linear, uint8_t value) override;

 private:
  // Where a CPU access through the window lands: the cell address, and the planes it reaches.
  // bankBase: the chip's read or write bank, as the access is a read or a write.
  struct Target {
    bool mapped;
    uint32_t address;
    unsigned writePlanes;
    unsigned readPlane;
  };
  Target decode(uint32_t linear, uint32_t bankBase) const;
  bool crtcPort(uint16_t port) const;

  Board board_;
  VideoMemory memory_;
  Sequencer sequencer_;
  GraphicsController graphics_;
  AttributeController attribute_;
  Dac dac_;
  Crtc crtc_;
  GeneralRegisters general_;
  uint8_t subsystemEnable_ = 0x01;
  std::unique_ptr<Chip> chip_;
  std::unique_ptr<VideoBios> bios_;
  uint64_t changeCount_ = 0;
};

}  // namespace pc
