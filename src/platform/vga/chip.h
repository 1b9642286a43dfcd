// The place where a super-VGA chip plugs into the standard adapter. A plain EGA or VGA has no
// chip; each super-VGA board brings one that answers the ports, indices, BIOS functions and
// bank decoding only that chip has. Everything a chip leaves unanswered falls back to the
// standard behaviour, so a probe for another chip fails cleanly.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace pc {

class Memory;

// The indexed register blocks an extension register can live in.
enum class RegisterBlock { Sequencer, GraphicsController, Crtc, Attribute };

class Chip {
 public:
  virtual ~Chip() = default;

  // Extension registers behind a standard index port; nullopt = not one of the chip's.
  virtual std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) = 0;
  virtual bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) = 0;
  // Ports of the chip's own (bank registers, enable ports); nullopt = not the chip's.
  virtual std::optional<uint8_t> readPort(uint16_t port) = 0;
  virtual bool writePort(uint16_t port, uint8_t value) = 0;

  // Byte offsets into video memory at which the 64 KiB window at A000h reads and writes in the
  // packed 256-colour modes.
  virtual uint32_t readBankBase() const = 0;
  virtual uint32_t writeBankBase() const = 0;

  // The chip's signature bytes in the video BIOS ROM at C000h.
  virtual void writeRomSignature(Memory& memory) const = 0;
  // The chip's int 10h functions (its mode numbers, 6Fxxh, 5F00h); false = not handled.
  virtual bool serviceBios(Registers& registers) = 0;
};

}  // namespace pc
