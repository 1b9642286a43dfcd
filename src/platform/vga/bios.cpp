/*
 * Carries out interrupt 10h calls by loading the adapter's register blocks directly and recording
 * the result in the BIOS data area. A call goes to the board's chip first and reaches the switch
 * on AH only if the chip declines it. Mode sets, at power-on or through AH = 00h, run through
 * setMode, which picks a parameter row and keeps it in current_. Paging and state information work
 * from that row and do nothing until there is one. Functions that alter the display finish by
 * noting the change, so that the picture is converted again.
 */
#include "platform/vga/bios.h"

#include <algorithm>
#include <cstring>

#include "platform/memory/memory.h"
#include "platform/vga/rom.h"
#include "platform/vga/vga.h"

namespace pc {

namespace {

constexpr uint16_t CRTC_COLOR_PORT = 0x3D4;

// BIOS data area fields beside those in memory.h.
constexpr uint32_t BDA_COLUMNS = 0x44A;
constexpr uint32_t BDA_PAGE_SIZE = 0x44C;
constexpr uint32_t BDA_PAGE_START = 0x44E;
constexpr uint32_t BDA_CURSOR_POSITIONS = 0x450;
constexpr uint32_t BDA_CURSOR_TYPE = 0x460;
constexpr uint32_t BDA_ACTIVE_PAGE = 0x462;
constexpr uint32_t BDA_ROWS_MINUS_ONE = 0x484;
constexpr uint32_t BDA_EGA_INFO = 0x487;
constexpr uint32_t BDA_EGA_SWITCHES = 0x488;
constexpr uint32_t BDA_VGA_FLAGS = 0x489;

// The default colour registers of mode 13h: the sixteen colours, sixteen greys, then nine runs
// of 24 hues (three intensities, three saturations) going round from blue, and eight blacks.
std::array<DacColor, 256> DefaultPackedDac() {
  std::array<DacColor, 256> dac{};
  static constexpr uint8_t CGA[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (unsigned i = 0; i < 16; ++i) dac[i] = EgaColor(CGA[i]);
  static constexpr uint8_t GREYS[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (unsigned i = 0; i < 16; ++i) dac[16 + i] = {GREYS[i], GREYS[i], GREYS[i]};
  // Each row holds five steps from a run's lowest component to its highest. A raised first value
  // gives paler hues, a lower last value darker ones.
  static constexpr uint8_t LEVELS[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Each pass below appends 5 + 4 + 4 + 4 + 4 + 3 = 24 entries, so nine passes fill 32 to 247 and
  // the last eight keep their initial value.
  unsigned n = 32;
  for (const auto& l : LEVELS) {
    // The first run goes from {0, 0, 63} at entry 32 to {63, 0, 63} at entry 36 and {63, 0, 0} at
    // entry 40.
    uint8_t r = l[0], g = l[0], b = l[4];
    auto put = [&] { dac[n++] = {r, g, b}; };
    for (int i = 0; i <= 4; ++i) { r = l[i]; put(); }  // red rises
    for (int i = 3; i >= 0; --i) { b = l[i]; put(); }  // blue falls
    for (int i = 1; i <= 4; ++i) { g = l[i]; put(); }  // green rises
    for (int i = 3; i >= 0; --i) { r = l[i]; put(); }  // red falls
    for (int i = 1; i <= 4; ++i) { b = l[i]; put(); }  // blue rises
    // Stops at l[1], since l[0] would repeat the hue the run began with.
    for (int i = 3; i >= 1; --i) { g = l[i]; put(); }  // green falls
  }
  return dac;
}

uint16_t FontFor(const ModeParameters& mode) {
  if (mode.kind == ModeKind::Planar) return mode.charHeight == 14 ? ROM_FONT_8X14 : ROM_FONT_8X16;
  return ROM_FONT_8X8;
}

}  // namespace

VideoBios::VideoBios(Vga& vga, Memory& memory) : vga_(vga), memory_(memory) {}

// The ROM is written before the chip's signature so that the signature lies over it. The mode set
// comes last, as it points vector 43h into that ROM.
void VideoBios::powerOn() {
  WriteVideoRom(memory_, vga_.board().kind);
  if (vga_.chip()) vga_.chip()->writeRomSignature(memory_);
  memory_.storeByte(BDA_EGA_SWITCHES, 0x09);  // enhanced colour display
  setMode(0x03, true);
}

// Counts 64 KiB steps from zero and stops at 3: 64 KiB gives 0, 128 gives 1, and both 256 and 1024
// give 3.
uint8_t VideoBios::memoryCode() const {
  return uint8_t(std::min(3u, vga_.board().videoKb / 64 - 1));
}

void VideoBios::serviceInterrupt(uint8_t, Registers& r) {
  // A chip's BIOS answers its own functions first; its modes go through setMode.
  if (vga_.chip() && vga_.chip()->serviceBios(r)) {
    vga_.noteRegisterChange();  // a chip's functions may load registers past the ports
    return;
  }
  const bool vga = vga_.isVga();
  switch (r.ah) {
    // Bit 7 of AL asks to keep video memory: 83h sets mode 03h without clearing. A refusal is not
    // reported; the caller can learn of it through AH = 0Fh.
    case 0x00: setMode(r.al & 0x7F, !(r.al & 0x80)); break;
    case 0x05: setPage(r.al); break;
    case 0x0F:
      // Bit 7 comes from the data area, where the mode set left it, so a mode set with AL = 83h
      // reads back as 83h.
      r.al = uint8_t(mode_ | (memory_.readByte(BDA_EGA_INFO) & 0x80));
      r.ah = memory_.readByte(BDA_COLUMNS);
      r.bh = memory_.readByte(BDA_ACTIVE_PAGE);
      break;
    case 0x10: palette(r); break;
    case 0x12:
      if (r.bl == 0x10) {
        r.bh = 0x00;  // colour: the CRT controller at 3D4h
        r.bl = memoryCode();
        r.ch = 0x00;
        r.cl = memory_.readByte(BDA_EGA_SWITCHES) & 0x0F;
      }
      break;
    case 0x1A:
      // AL turning from 00h to 1Ah tells the caller that the function exists; an EGA leaves it at
      // 00h.
      if (vga && r.al == 0x00) {
        r.al = 0x1A;
        r.bl = 0x08;  // VGA with a colour display
        r.bh = 0x00;
      }
      break;
    case 0x1B:
      if (vga && r.bx == 0) stateInformation(r);
      break;
    default:
      break;
  }
}

// A chip's row hides a standard one of the same number. setMode keeps the returned pointer in
// current_, so the rows must stay in place after the call.
const ModeParameters* VideoBios::findMode(uint8_t number) const {
  if (Chip* chip = vga_.chip())
    for (const ModeParameters& mode : chip->modes())
      if (mode.mode == number) return &mode;
  return FindMode(vga_.board().kind, number);
}

// On a board with a chip, the chip decides about the standard modes too.
bool VideoBios::accepts(const ModeParameters& mode) const {
  const unsigned kb = vga_.board().videoKb;
  if (Chip* chip = vga_.chip()) return chip->acceptsMode(mode, kb);
  return mode.memoryKb <= kb;
}

bool VideoBios::setMode(uint8_t number, bool clear) {
  const ModeParameters* mode = findMode(number);
  // A mode the board cannot show (its memory cannot hold it) is refused like an unknown one:
  // nothing changes.
  if (!mode || !accepts(*mode)) return false;
  // Assigned only after the refusal test, so a refused mode leaves both describing what is still
  // on the screen.
  current_ = mode;
  mode_ = number;
  loadRegisters(*mode);
  if (vga_.isVga()) loadDefaultDac(*mode);
  if (clear) clearMemory(*mode);
  updateDataArea(*mode, clear);
  // Follows the standard registers, so that the chip's settings come on top, and precedes
  // updateDecode(), which needs the banks as the chip leaves them.
  if (Chip* chip = vga_.chip()) chip->finishMode(*mode);
  vga_.updateDecode();
  vga_.noteChange();
  vga_.noteRegisterChange();
  return true;
}

void VideoBios::loadRegisters(const ModeParameters& mode) {
  vga_.generalRegisters().setMiscOutput(mode.miscOutput);
  Sequencer& sequencer = vga_.sequencer();
  sequencer.set(Sequencer::RESET, 0x03);
  // The table leaves out the reset register, so its entry 0 belongs to index 1.
  for (unsigned i = 0; i < mode.sequencer.size(); ++i) sequencer.set(uint8_t(i + 1), mode.sequencer[i]);
  Crtc& crtc = vga_.crtc();
  for (unsigned i = 0; i < mode.crtc.size(); ++i) crtc.set(uint8_t(i), mode.crtc[i]);
  GraphicsController& graphics = vga_.graphicsController();
  for (unsigned i = 0; i < mode.graphics.size(); ++i) graphics.set(uint8_t(i), mode.graphics[i]);
  AttributeController& attribute = vga_.attributeController();
  // set() bypasses the palette lock, so the palette loads even while the display still owns it
  // from the previous mode.
  for (unsigned i = 0; i < mode.attribute.size(); ++i) attribute.set(i, mode.attribute[i]);
  // Removes what a program left there, since colorFor() merges these bits into its result. An EGA
  // drops the store, 14h being outside its register count.
  attribute.set(AttributeController::COLOR_SELECT, 0);
  attribute.resetFlipFlop();
  attribute.setPaletteVisible(true);
}

void VideoBios::loadDefaultDac(const ModeParameters& mode) {
  Dac& dac = vga_.dac();
  dac.setPixelMask(0xFF);
  if (mode.kind == ModeKind::Packed) {
    static const std::array<DacColor, 256> packed = DefaultPackedDac();
    for (unsigned i = 0; i < 256; ++i) dac.set(i, packed[i]);
    return;
  }
  // With colour select at 0 the 6-bit palette values stay below 64, so only the first 64 entries
  // need colours.
  for (unsigned i = 0; i < 256; ++i) dac.set(i, i < 64 ? EgaColor(i) : DacColor{0, 0, 0});
}

void VideoBios::clearMemory(const ModeParameters& mode) {
  VideoMemory& memory = vga_.videoMemory();
  memory.clear();
  // Zeros are enough for a graphics screen, but a text cell with attribute 00h would show later
  // characters black on black.
  if (mode.kind != ModeKind::Text) return;
  // Blank cells: a space in plane 0, light grey on black in plane 1.
  for (uint32_t address = 0; address < memory.cellCount(); ++address) memory.setCell(address, 0x0720);
}

void VideoBios::updateDataArea(const ModeParameters& mode, bool clear) {
  memory_.storeByte(BDA_VIDEO_MODE, mode.mode);
  memory_.storeWord(BDA_COLUMNS, mode.columns);
  memory_.storeWord(BDA_PAGE_SIZE, mode.pageBytes);
  memory_.storeWord(BDA_PAGE_START, 0);
  // All eight slots are reset, however many pages the mode has.
  for (unsigned page = 0; page < 8; ++page) memory_.storeWord(BDA_CURSOR_POSITIONS + 2 * page, 0);
  memory_.storeWord(BDA_CURSOR_TYPE, 0x0607);
  memory_.storeByte(BDA_ACTIVE_PAGE, 0);
  memory_.storeWord(BDA_CRTC_PORT, CRTC_COLOR_PORT);
  memory_.storeByte(BDA_ROWS_MINUS_ONE, uint8_t(mode.rows - 1));
  memory_.storeWord(BDA_CHARACTER_HEIGHT, mode.charHeight);
  // Bit 7: the last mode set kept video memory; bits 5-6: the memory code.
  memory_.storeByte(BDA_EGA_INFO, uint8_t((clear ? 0 : 0x80) | memoryCode() << 5));
  memory_.storeByte(BDA_VGA_FLAGS, vga_.isVga() ? 0x11 : 0x00);
  memory_.setVector(0x43, VIDEO_ROM_SEGMENT, FontFor(mode));
}

// Moves the display start and leaves video memory alone. A page out of range is ignored.
void VideoBios::setPage(uint8_t page) {
  if (!current_) return;
  const uint32_t cellsPerPage = current_->pageBytes;
  // The limit is the smaller of the mode's page count and this quotient, which is raised to at
  // least 1 so that a page larger than memory does not rule out page 0. No mode row may have
  // pageBytes 0.
  const uint32_t fit = vga_.videoMemory().cellCount() / cellsPerPage;
  if (page >= std::min<uint32_t>(current_->pages, std::max<uint32_t>(fit, 1))) return;
  const uint32_t start = page * cellsPerPage;
  memory_.storeByte(BDA_ACTIVE_PAGE, page);
  // The data area takes the byte offset: with text pages of 1000h bytes, page 1 stores 1000h here
  // while the CRT controller gets 0800h.
  memory_.storeWord(BDA_PAGE_START, uint16_t(start));
  // The text modes count the start address in characters (two bytes each).
  const uint32_t counter = current_->kind == ModeKind::Text ? start / 2 : start;
  Crtc& crtc = vga_.crtc();
  crtc.set(Crtc::START_HIGH, uint8_t(counter >> 8));
  crtc.set(Crtc::START_LOW, uint8_t(counter));
  vga_.noteChange();
  vga_.noteRegisterChange();
}

// Cases that break are stores and go on to the shared tail. Those that return only read or were
// declined, and leave the flip-flop and the change stamps alone.
void VideoBios::palette(Registers& r) {
  const bool vga = vga_.isVga();
  AttributeController& attribute = vga_.attributeController();
  Dac& dac = vga_.dac();
  auto* buffer = static_cast<uint8_t*>(r.buffer);
  switch (r.al) {
    case 0x00: attribute.set(r.bl, r.bh); break;
    case 0x01: attribute.set(AttributeController::OVERSCAN, r.bh); break;
    case 0x02:
      if (!buffer) return;
      // The buffer holds 17 bytes. The last is overscan, register 11h, so it is stored apart from
      // the loop, which would put it into mode control at 10h.
      for (unsigned i = 0; i < 16; ++i) attribute.set(i, buffer[i]);
      attribute.set(AttributeController::OVERSCAN, buffer[16]);
      break;
    case 0x03: {
      // Reads the register first so that only the blink bit changes.
      uint8_t control = attribute[AttributeController::MODE_CONTROL];
      attribute.set(AttributeController::MODE_CONTROL,
                    uint8_t(r.bl ? control | 0x08 : control & ~0x08));
      break;
    }
    case 0x07:
      if (vga && (r.bl & 0x1F) <= AttributeController::COLOR_SELECT) r.bh = attribute[r.bl];
      return;
    case 0x08:
      if (vga) r.bh = attribute[AttributeController::OVERSCAN];
      return;
    case 0x09:
      if (!vga || !buffer) return;
      for (unsigned i = 0; i < 16; ++i) buffer[i] = attribute[i];
      buffer[16] = attribute[AttributeController::OVERSCAN];
      return;
    case 0x10:
      if (!vga) return;
      dac.set(r.bx, {r.dh, r.ch, r.cl});
      break;
    case 0x12:
      if (!vga || !buffer) return;
      // A count above 256 is cut, so at most 768 bytes are read. Colour i starts at byte 3 * i:
      // colour 2 takes bytes 6 to 8.
      for (unsigned i = 0; i < std::min<unsigned>(r.cx, 256); ++i)
        dac.set(r.bx + i, {buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]});
      break;
    case 0x15:
      if (!vga) return;
      r.dh = dac[r.bx].red;
      r.ch = dac[r.bx].green;
      r.cl = dac[r.bx].blue;
      return;
    case 0x17:
      if (!vga || !buffer) return;
      for (unsigned i = 0; i < std::min<unsigned>(r.cx, 256); ++i) {
        const DacColor& color = dac[r.bx + i];
        buffer[3 * i] = color.red;
        buffer[3 * i + 1] = color.green;
        buffer[3 * i + 2] = color.blue;
      }
      return;
    default:
      return;
  }
  // As the BIOS leaves the attribute controller: flip-flop at index, palette shown.
  attribute.resetFlipFlop();
  // From here port writes to the palette registers are ignored until a program clears bit 5 of the
  // index.
  attribute.setPaletteVisible(true);
  vga_.noteChange();
  vga_.noteRegisterChange();
}

// AL becomes 1Bh only at the end, so a call without a buffer or a current mode returns with AL
// unchanged.
void VideoBios::stateInformation(Registers& r) {
  auto* buffer = static_cast<uint8_t*>(r.buffer);
  if (!buffer || !current_) return;
  // The caller must supply all 64 bytes; fields not filled below read as 0.
  std::memset(buffer, 0, 64);
  // Stores the low byte first: 1234h at offset 05h puts 34h in byte 05h and 12h in byte 06h.
  auto word = [buffer](unsigned at, uint16_t value) {
    buffer[at] = uint8_t(value);
    buffer[at + 1] = uint8_t(value >> 8);
  };
  word(0x00, ROM_FUNCTIONALITY_TABLE);
  word(0x02, VIDEO_ROM_SEGMENT);
  buffer[0x04] = mode_;
  word(0x05, current_->columns);
  word(0x07, current_->pageBytes);
  // Page start, cursors and active page come from the data area because they can change after the
  // mode set, unlike the row in current_.
  word(0x09, memory_.readWord(BDA_PAGE_START));
  for (unsigned i = 0; i < 8; ++i) word(0x0B + 2 * i, memory_.readWord(BDA_CURSOR_POSITIONS + 2 * i));
  word(0x1B, memory_.readWord(BDA_CURSOR_TYPE));
  buffer[0x1D] = memory_.readByte(BDA_ACTIVE_PAGE);
  word(0x1E, CRTC_COLOR_PORT);
  // The full row count, where the data area holds one less.
  buffer[0x22] = current_->rows;
  word(0x23, current_->charHeight);
  buffer[0x25] = 0x08;  // active display: VGA, colour
  word(0x27, current_->colors);
  buffer[0x29] = current_->pages;
  buffer[0x2A] = current_->scanLineCode;
  buffer[0x31] = memoryCode();
  r.al = 0x1B;
}

}  // namespace pc
