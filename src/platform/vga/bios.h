// The video BIOS, interrupt 10h: set and get mode, display page, the palette and colour
// register functions, EGA information (12h, BL = 10h) and, on the VGA, the display combination
// (1Ah) and the functionality and state information (1Bh). It keeps the BIOS data area's video
// fields and the font vector 43h up to date. Functions a board's BIOS lacks leave the
// registers as they were, as an unknown function does.
#pragma once

#include <cstdint>

#include "platform/bus/devices.h"
#include "platform/memory/memory.h"
#include "platform/vga/mode_tables.h"

namespace pc {

class Vga;

class VideoBios final : public InterruptService {
 public:
  VideoBios(Vga& vga, Memory& memory);

  // What the power-on self test leaves: the ROM, the vectors, text mode 03h.
  void powerOn();
  uint8_t mode() const { return mode_; }

  void serviceInterrupt(uint8_t number, Registers& r) override;

 private:
  // The one set-mode path: the chip's modes first, then the standard table.
  bool setMode(uint8_t mode, bool clear);
  const ModeParameters* findMode(uint8_t mode) const;
  bool accepts(const ModeParameters& mode) const;
  void loadRegisters(const ModeParameters& mode);
  void loadDefaultDac(const ModeParameters& mode);
  void clearMemory(const ModeParameters& mode);
  void updateDataArea(const ModeParameters& mode, bool clear);
  void setPage(uint8_t page);
  void palette(Registers& r);
  void stateInformation(Registers& r);
  uint8_t memoryCode() const;

  Vga& vga_;
  Memory& memory_;
  const ModeParameters* current_ = nullptr;
  uint8_t mode_ = 0x03;
};

}  // namespace pc
