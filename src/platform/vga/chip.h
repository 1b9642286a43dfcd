// The place where a super-VGA chip plugs into the standard adapter. A plain EGA or VGA has no
// chip; each super-VGA board brings one that answers the ports, indices, BIOS functions, modes
// and bank decoding only that chip has. Everything a chip leaves unanswered falls back to the
// standard behaviour, so a probe for another chip fails cleanly.
//
// The hooks, and when the adapter calls them:
// - claimedPorts(): read once when the adapter is built. The adapter attaches these ranges to
//   itself besides 3B0h-3DFh (46E8h, 103h, 104h lie outside it) and passes every access to
//   them, like every access in 3B0h-3DFh, to readPort()/writePort() first.
// - readExtension()/writeExtension(): an index of the sequencer, the graphics controller, the
//   CRT controller or the attribute controller that the standard block does not decode.
// - banks(): the read and the write bank, as byte offsets added to the offset into the video
//   window before the access is decoded (planar, odd/even or chain-4 alike), so a bank reaches
//   every access the chip decodes, in text modes too. The adapter asks for them only when its
//   decode state is worked out again: after every write the chip took (writePort() or
//   writeExtension() returning true) and after every mode set. No call is made per access, so
//   banks() must follow from the chip's registers alone.
// - modes(), acceptsMode(), finishMode(): the one set-mode path of the video BIOS. A mode
//   number is looked up in the chip's list first, then in the standard table; acceptsMode()
//   decides whether the board takes it (by default: its memory holds the mode); the standard
//   registers of the row are loaded, the DAC, memory and BIOS data area set up as for any
//   mode, and finishMode() then programs the chip's extension registers for the mode.
// - geometry(): asked by the presenter for every frame; a chip mode whose width, pitch, start
//   or height lie in extension registers answers them here, in the units of the standard CRT
//   controller (address-counter steps), and nullopt leaves the standard geometry.
// - writeRomSignature(): the chip's bytes in the video ROM at C000h, at power-on.
// - serviceBios(): the chip's own int 10h functions (6Fxxh, 5F00h, ...), asked before the
//   standard BIOS; mode sets (AH = 00h) belong to the set-mode path above, not here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/bus/registers.h"
#include "platform/vga/mode_tables.h"

namespace pc {

class Memory;
class Vga;

// The indexed register blocks an extension register can live in. Extended is a chip's own
// index/data pair beside the standard blocks (the adapter never asks a chip for it).
enum class RegisterBlock { Sequencer, GraphicsController, Crtc, Attribute, Extended };

struct PortRange {
  uint16_t first, last;
};

// Byte offsets into video memory at which the window's offset 0 reads and writes.
struct Banks {
  uint32_t read = 0;
  uint32_t write = 0;
};

// The frame as a chip mode lays it out; height 0 keeps the standard vertical count.
struct DisplayGeometry {
  int width;
  int height;
  unsigned pitch;  // address-counter steps per row
  unsigned start;  // address counter at the top left
};

class Chip {
 public:
  virtual ~Chip() = default;

  virtual std::span<const PortRange> claimedPorts() const { return {}; }

  // Extension registers behind a standard index port; nullopt = not one of the chip's.
  virtual std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) = 0;
  virtual bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) = 0;
  // Ports of the chip's own (bank registers, enable ports); nullopt = not the chip's.
  virtual std::optional<uint8_t> readPort(uint16_t port) = 0;
  virtual bool writePort(uint16_t port, uint8_t value) = 0;

  virtual Banks banks() const = 0;

  virtual std::span<const ModeParameters> modes() const { return {}; }
  virtual bool acceptsMode(const ModeParameters& mode, unsigned videoKb) const {
    return mode.memoryKb <= videoKb;
  }
  virtual void finishMode(const ModeParameters&) {}

  virtual std::optional<DisplayGeometry> geometry(const Vga&) const { return std::nullopt; }

  // The chip's signature bytes in the video BIOS ROM at C000h.
  virtual void writeRomSignature(Memory& memory) const = 0;
  // The chip's int 10h functions; false = not handled.
  virtual bool serviceBios(Registers& registers) = 0;
};

}  // namespace pc
