/*
 * Answers the CPU's port reads and writes for the display adapter and turns the register contents
 * into the decode state that video memory accesses use. A port access goes first to the chip, if
 * there is one, then to the standard register blocks, and an index those blocks do not decode is
 * offered to the chip again as an extension. Writes that can move the window, the planes or the
 * banks end in updateDecode, because readVideo and writeVideo look only at the worked-out copy.
 * Changes to the picture are reported separately, through the change map and the changed flag.
 */
#include "platform/vga/vga.h"

#include "platform/vga/bios.h"

namespace pc {

namespace {
// Window bounds per graphics-controller memory map select.
constexpr uint32_t WINDOW_START[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t WINDOW_SIZE[4] = {0x20000, 0x10000, 0x8000, 0x8000};
}  // namespace

// Defined here because VideoBios is only forward-declared in the header, and the unique_ptr
// holding it needs the complete type to delete it.
Vga::~Vga() = default;

uint8_t Vga::biosMode() const { return bios_->mode(); }

// Recomputes every field from the current registers, so it can be called at any time and repeated
// without harm. Code that loads registers directly must call it afterwards, or accesses keep the
// old addressing.
void Vga::updateDecode() {
  const unsigned map = graphics_.memoryMap();
  decode_.windowStart = WINDOW_START[map];
  decode_.windowSize = WINDOW_SIZE[map];
  const uint32_t planes = GraphicsController::Expand(sequencer_.mapMask());
  const uint8_t readMap = uint8_t(graphics_.readMap() & 3);
  for (unsigned lane = 0; lane < 4; ++lane) {
    // Chain-4 is tested first and wins when the odd/even condition holds as well; the conditional
    // expressions below keep the same order, so tables, masks and shift agree.
    if (sequencer_.chain4()) {
      // The shift binds before the mask: lane 2 gives 0x00FF0000, so a write there reaches plane 2
      // alone, and nothing if the map mask excludes that plane.
      decode_.writePlanes[lane] = planes & 0xFFu << lane * 8;
      decode_.readPlane[lane] = uint8_t(lane);
    } else if (sequencer_.oddEven()) {
      decode_.writePlanes[lane] = planes & (lane & 1 ? 0xFF00FF00u : 0x00FF00FFu);
      // The lane replaces bit 0 of the read map: with read map 3, even offsets read plane 2 and
      // odd ones plane 3.
      decode_.readPlane[lane] = uint8_t((readMap & 2) | (lane & 1));
    } else {
      decode_.writePlanes[lane] = planes;
      decode_.readPlane[lane] = readMap;
    }
  }
  decode_.laneMask = sequencer_.chain4() ? 3 : sequencer_.oddEven() ? 1 : 0;
  decode_.planes = planes;
  // Must match the writePlanes table when shifted by the lane: 0x00FF00FF << 8 is 0xFF00FF00, the
  // odd lane's planes.
  decode_.lanePlanes = sequencer_.chain4() ? 0x000000FFu : sequencer_.oddEven() ? 0x00FF00FFu : ~0u;
  decode_.cellShift = sequencer_.chain4() ? 2 : 0;
  // Odd/even drops offset bit 0, so offsets 0x10 and 0x11 share cell 0x10 and differ only in
  // planes. Chain-4 has already shifted its lane bits out: offset 0x13 is lane 3 of cell 4.
  decode_.cellMask = memory_.cellMask() & (!sequencer_.chain4() && sequencer_.oddEven() ? ~1u : ~0u);
  const Banks banks = chip_ ? chip_->banks() : Banks{};
  decode_.readBank = banks.read;
  decode_.writeBank = banks.write;
}

// Only one of the two ranges answers at a time, chosen by the current miscellaneous output; a port
// in the other reads as open bus and ignores writes.
bool Vga::crtcPort(uint16_t port) const {
  return (port & 0xFFF0) == (general_.colorPorts() ? 0x3D0 : 0x3B0);
}

uint8_t Vga::readPort(uint16_t port) {
  if (chip_)
    if (auto value = chip_->readPort(port)) return *value;
  const bool vga = isVga();
  std::optional<uint8_t> value;
  switch (port) {
    case 0x3C0: if (vga) value = attribute_.indexRegister(); break;
    case 0x3C1:
      if (vga) {
        value = attribute_.readData();
        // Bits above the five index bits are stripped, as the index register also carries the
        // palette address source.
        if (!value && chip_) value = chip_->readExtension(RegisterBlock::Attribute, attribute_.indexRegister() & 0x1F);
      }
      break;
    case 0x3C2: value = general_.inputStatus0(); break;
    case 0x3C3: if (vga) value = subsystemEnable_; break;
    case 0x3C4: if (vga) value = sequencer_.index(); break;
    case 0x3C5:
      if (vga) {
        value = sequencer_.readData();
        if (!value && chip_) value = chip_->readExtension(RegisterBlock::Sequencer, sequencer_.index());
      }
      break;
    case 0x3C6: if (vga) value = dac_.pixelMask(); break;
    case 0x3C7: if (vga) value = dac_.state(); break;
    case 0x3C8: if (vga) value = dac_.writeIndex(); break;
    case 0x3C9: if (vga) value = dac_.readData(); break;
    case 0x3CA: if (vga) value = general_.featureControl(); break;
    case 0x3CC: if (vga) value = general_.miscOutput(); break;
    case 0x3CE: if (vga) value = graphics_.index(); break;
    case 0x3CF:
      if (vga) {
        value = graphics_.readData();
        if (!value && chip_) value = chip_->readExtension(RegisterBlock::GraphicsController, graphics_.index());
      }
      break;
    default:
      if (!crtcPort(port)) break;
      switch (port & 0x0F) {
        case 0x4: if (vga) value = crtc_.index(); break;
        case 0x5:
          // The EGA reads back only the cursor location.
          if (vga || crtc_.index() == Crtc::CURSOR_HIGH || crtc_.index() == Crtc::CURSOR_LOW)
            value = crtc_.readData();
          if (!value && vga && chip_) value = chip_->readExtension(RegisterBlock::Crtc, crtc_.index());
          break;
        case 0xA:
          // Reading the status has a side effect on either board kind: the next write to 3C0h is
          // taken as an index.
          attribute_.resetFlipFlop();
          value = general_.readInputStatus1();
          break;
        default: break;
      }
  }
  return value.value_or(OPEN_BUS);
}

void Vga::writePort(uint16_t port, uint8_t value) {
  if (chip_ && chip_->writePort(port, value)) return chipWrote();
  const bool vga = isVga();
  switch (port) {
    case 0x3C0: {
      // The data half of an index the standard controller lacks goes to the chip.
      const uint8_t index = attribute_.indexRegister() & 0x1F;
      if (!attribute_.writePort(value) && chip_ && chip_->writeExtension(RegisterBlock::Attribute, index, value))
        return chipWrote();
      // Palette, mode control, overscan, plane enable, panning and the palette address source.
      noteRegisterChange();
      break;
    }
    case 0x3C2:
      // Some chips take a bank bit from the page bit (bit 5). The picture takes nothing from
      // this register.
      general_.setMiscOutput(value);
      // Only a chip's banks can depend on this register; the CRT controller's port range is looked
      // up afresh on each access.
      if (chip_) updateDecode();
      break;
    case 0x3C3: if (vga) subsystemEnable_ = value & 0x01; break;
    // Selecting an index shows nothing, so it returns past the noteChange at the end.
    case 0x3C4: sequencer_.setIndex(value); return;
    case 0x3C5:
      if (!sequencer_.writeData(value)) {
        if (chip_ && chip_->writeExtension(RegisterBlock::Sequencer, sequencer_.index(), value)) return chipWrote();
        return;
      }
      updateDecode();
      // The map mask only steers writes, and drawing sets it all the time.
      if (sequencer_.index() != Sequencer::MAP_MASK) noteRegisterChange();
      break;
    case 0x3C6:
      if (vga) dac_.setPixelMask(value);
      noteRegisterChange();
      break;
    case 0x3C7: if (vga) dac_.setReadIndex(value); break;
    case 0x3C8: if (vga) dac_.setWriteIndex(value); break;
    case 0x3C9:
      if (vga) dac_.writeData(value);
      noteRegisterChange();
      break;
    case 0x3CE: graphics_.setIndex(value); return;
    case 0x3CF:
      if (!graphics_.writeData(value)) {
        if (chip_ && chip_->writeExtension(RegisterBlock::GraphicsController, graphics_.index(), value))
          return chipWrote();
        return;
      }
      // The graphics controller steers the CPU's accesses only, not the picture.
      updateDecode();
      return;
    default:
      if (!crtcPort(port)) return;
      switch (port & 0x0F) {
        case 0x4: crtc_.setIndex(value); return;
        case 0x5:
          if (!crtc_.writeData(value)) {
            if (chip_ && chip_->writeExtension(RegisterBlock::Crtc, crtc_.index(), value)) return chipWrote();
            return;
          }
          noteRegisterChange();
          break;
        case 0xA: general_.setFeatureControl(value); break;
        default: return;
      }
  }
  // Reached by the cases that break. Still needed after noteRegisterChange, which marks the rows
  // in the change map but does not set the changed flag.
  noteChange();
}

}  // namespace pc
