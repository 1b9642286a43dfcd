#include "platform/vga/vga.h"

#include "platform/vga/bios.h"

namespace pc {

namespace {
// Window bounds per graphics-controller memory map select.
constexpr uint32_t WINDOW_START[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t WINDOW_SIZE[4] = {0x20000, 0x10000, 0x8000, 0x8000};
}  // namespace

Vga::Vga(Machine& machine, const Board& board, std::unique_ptr<Chip> chip)
    : board_(board),
      memory_(board.videoKb),
      sequencer_(board.kind),
      attribute_(board.kind),
      crtc_(board.kind),
      chip_(std::move(chip)),
      bios_(std::make_unique<VideoBios>(*this, machine.memory())) {
  machine.attachPorts(0x3B0, 0x3DF, *this);
  machine.attachVideo(*this);
  machine.attachInterrupt(0x10, *bios_);
  bios_->powerOn();
}

Vga::~Vga() = default;

uint8_t Vga::biosMode() const { return bios_->mode(); }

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
          attribute_.resetFlipFlop();
          value = general_.readInputStatus1();
          break;
        default: break;
      }
  }
  return value.value_or(Machine::OPEN_BUS);
}

void Vga::writePort(uint16_t port, uint8_t value) {
  if (chip_ && chip_->writePort(port, value)) {
    noteChange();
    return;
  }
  const bool vga = isVga();
  switch (port) {
    case 0x3C0: attribute_.writePort(value); break;
    case 0x3C2: general_.setMiscOutput(value); break;
    case 0x3C3: if (vga) subsystemEnable_ = value & 0x01; break;
    case 0x3C4: sequencer_.setIndex(value); break;
    case 0x3C5:
      if (!sequencer_.writeData(value) && chip_)
        chip_->writeExtension(RegisterBlock::Sequencer, sequencer_.index(), value);
      break;
    case 0x3C6: if (vga) dac_.setPixelMask(value); break;
    case 0x3C7: if (vga) dac_.setReadIndex(value); break;
    case 0x3C8: if (vga) dac_.setWriteIndex(value); break;
    case 0x3C9: if (vga) dac_.writeData(value); break;
    case 0x3CE: graphics_.setIndex(value); break;
    case 0x3CF:
      if (!graphics_.writeData(value) && chip_)
        chip_->writeExtension(RegisterBlock::GraphicsController, graphics_.index(), value);
      break;
    default:
      if (!crtcPort(port)) return;
      switch (port & 0x0F) {
        case 0x4: crtc_.setIndex(value); break;
        case 0x5:
          if (!crtc_.writeData(value) && chip_)
            chip_->writeExtension(RegisterBlock::Crtc, crtc_.index(), value);
          break;
        case 0xA: general_.setFeatureControl(value); break;
        default: return;
      }
  }
  noteChange();
}

Vga::Target Vga::decode(uint32_t linear, uint32_t bankBase) const {
  const unsigned map = graphics_.memoryMap();
  const uint32_t offset = linear - WINDOW_START[map];
  if (linear < WINDOW_START[map] || offset >= WINDOW_SIZE[map]) return {false, 0, 0, 0};
  const unsigned mapMask = sequencer_.mapMask();
  if (sequencer_.chain4()) {
    // Packed pixels: address bits 0-1 choose the plane, the rest the cell.
    uint32_t address = offset + bankBase;
    return {true, address >> 2, mapMask & (1u << (address & 3)), address & 3};
  }
  if (sequencer_.oddEven()) {
    unsigned odd = offset & 1;
    return {true, offset & ~1u, mapMask & (odd ? 0x0Au : 0x05u), (graphics_.readMap() & 2) | odd};
  }
  return {true, offset, mapMask, graphics_.readMap()};
}

uint8_t Vga::readVideo(uint32_t linear) {
  const Target target = decode(linear, chip_ ? chip_->readBankBase() : 0);
  if (!target.mapped) return Machine::OPEN_BUS;
  return graphics_.read(memory_, target.address, target.readPlane);
}

void Vga::writeVideo(uint32_t linear, uint8_t value) {
  const Target target = decode(linear, chip_ ? chip_->writeBankBase() : 0);
  if (!target.mapped) return;
  graphics_.write(memory_, target.address, value, target.writePlanes);
  noteChange();
}

}  // namespace pc
