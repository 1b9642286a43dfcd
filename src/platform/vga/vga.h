// The display adapter: the register blocks, the video memory and the video BIOS, attached to a
// machine's ports 3B0h-3DFh, its video windows and interrupt 10h. An EGA board is the same
// adapter less what the EGA lacks: the DAC, the colour select register, the register bits only
// the VGA has, the BIOS functions of the VGA and the reading back of its registers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/bus/devices.h"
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

class Machine;
class VideoBios;
class VideoRun;

class Vga final : public PortDevice {
 public:

  // Attaches the adapter to the machine, writes its ROM and, as the power-on self test does,
  // sets text mode 03h. A super-VGA board brings its chip (from the board's record, or given).
  Vga(Machine& machine, const Board& board, std::unique_ptr<Chip> chip = nullptr);
  ~Vga();
  Vga(const Vga&) = delete;
  Vga& operator=(const Vga&) = delete;

  const Board& board() const { return board_; }
  bool isVga() const { return board_.kind != BoardKind::Ega; }
  // The mode number of the last successful BIOS mode set.
  uint8_t biosMode() const;
  // Set by every change the display can show: video memory, palette, DAC, CRT controller and
  // the other registers. The host clears it when it presents, and presents again only once it
  // is set: a flag, so that a write costs one independent store.
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false; }
  void noteChange() { changed_ = true; }
  // A register the picture depends on changed (palette, DAC, geometry, display start, mode):
  // every row of the picture is to be converted again. Video memory marks its own changes.
  void noteRegisterChange() { memory_.changes().markAll(); }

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
  // A word output to an index port (3C4h, 3CEh, 3B4h/3D4h): the index, then its register.
  // The graphics controller's registers steer only the CPU's accesses, never the picture, and
  // drawing writes them all the time: they take the short way.
  [[gnu::always_inline]] void writeIndexed(uint16_t port, uint8_t index, uint8_t value) {
    if (port == 0x3CE && graphics_.decodes(index)) {
      graphics_.setIndex(index);
      graphics_.set(index, value);
      if (index == GraphicsController::READ_MAP_SELECT || index == GraphicsController::MISCELLANEOUS)
        updateDecode();
      return;
    }
    writePort(port, index);
    writePort(uint16_t(port + 1), value);
  }

  // Accesses through the video windows, by linear address (A0000h-BFFFFh), as the decode
  // state has worked them out.
  [[gnu::always_inline]] uint8_t readVideo(uint32_t linear) {
    uint32_t offset = linear - decode_.windowStart;
    if (offset >= decode_.windowSize) [[unlikely]]
      return OPEN_BUS;
    offset += decode_.readBank;
    return graphics_.read(memory_, decode_.cell(offset), decode_.readPlane[offset & decode_.laneMask]);
  }
  [[gnu::always_inline]] void writeVideo(uint32_t linear, uint8_t value) {
    uint32_t offset = linear - decode_.windowStart;
    if (offset >= decode_.windowSize) [[unlikely]]
      return;
    offset += decode_.writeBank;
    graphics_.write(memory_, decode_.cell(offset), value, decode_.writePlanes[offset & decode_.laneMask]);
    noteChange();
  }

  // Works the decode state out again from the registers and the chip's banks. Port writes do
  // this themselves; the BIOS, which loads registers directly, calls it after a mode set.
  void updateDecode();

 private:
  // A run holds a copy of the decode state and the data path while it draws.
  friend class VideoRun;

  // How the window's offsets reach the planes: one cell per address (planar), even and odd
  // addresses to planes 0/2 and 1/3 (odd/even), or address bits 0-1 choosing the plane of
  // packed pixels (chain-4). The addressing is held as tables indexed by the offset's low
  // bits (its lane), so that an access takes no branch on it.
  struct Decode {
    uint32_t windowStart = 0xA0000;
    uint32_t windowSize = 0x20000;
    uint32_t readBank = 0, writeBank = 0;
    // The cell of an offset: (offset >> cellShift) & cellMask, the mask also reducing it to
    // the memory's size.
    uint32_t cellShift = 0;
    uint32_t cellMask = 0;
    // The offset bits that choose a lane: 0 planar, 1 odd/even, 3 chain-4.
    uint32_t laneMask = 0;
    // Per lane: the planes a write reaches, as Expand of the map mask narrowed to the lane's
    // planes, and the plane a read in read mode 0 answers.
    std::array<uint32_t, 4> writePlanes{~0u, ~0u, ~0u, ~0u};
    std::array<uint8_t, 4> readPlane{};
    // The same tables as a video run holds them, without an index: lane l's write planes are
    // planes & lanePlanes << 8 * l, its read plane readPlane[0] + l.
    uint32_t planes = ~0u;
    uint32_t lanePlanes = ~0u;
    uint32_t cell(uint32_t offset) const { return (offset >> cellShift) & cellMask; }
  };

  bool crtcPort(uint16_t port) const;
  // A write the chip took: its banks may have moved. What it changes of the picture comes
  // through its geometry, which the presenter compares frame by frame, so a bank switch
  // leaves the picture's rows alone.
  void chipWrote() {
    updateDecode();
    noteChange();
  }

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
  Decode decode_;
  bool changed_ = true;
};

}  // namespace pc
