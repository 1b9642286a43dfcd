// The adapter's constructor, which plugs it into the machine's backplane (its ports, the video
// windows, interrupt 10h) and powers its BIOS on. It lives beside the machine, which knows its
// adapter statically for its inline calls, so that nothing in vga/ reaches up to machine.h.
#include "platform/machine.h"
#include "platform/vga/bios.h"
#include "platform/vga/vga.h"

namespace pc {

Vga::Vga(Machine& machine, const Board& board, std::unique_ptr<Chip> chip)
    : board_(board),
      memory_(board.videoKb),
      sequencer_(board.kind),
      attribute_(board.kind),
      crtc_(board.kind),
      chip_(chip ? std::move(chip) : board.makeChip ? board.makeChip() : nullptr),
      bios_(std::make_unique<VideoBios>(*this, machine.memory())) {
  updateDecode();
  machine.attachPorts(0x3B0, 0x3DF, *this);
  if (chip_)
    for (const PortRange& range : chip_->claimedPorts()) machine.attachPorts(range.first, range.last, *this);
  machine.attachVideo(*this);
  machine.attachInterrupt(0x10, *bios_);
  bios_->powerOn();
}

}  // namespace pc
