#include "graphics/chip_probes.h"

#include "driver/adapter_io.h"
#include "driver/chip_ids.h"
#include "driver/driver_state.h"
#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "graphics/mode_setup.h"
#include "graphics/set_up_rows.h"
#include "platform/machine.h"

namespace {

constexpr uint16_t ROM_SEGMENT = 0xC000;
constexpr uint16_t KB_PER_BANK = 64;
constexpr uint8_t MODE_13H = 0x13;  // some BIOSes report it after any 256-colour mode

// One chip mode to try: the BIOS mode, the screen, what it needs (64 KiB banks, or KiB for the
// chips whose BIOS reports the memory), and the set-up row that enters it.
struct ChipMode {
  uint8_t mode;
  int16_t width;
  int16_t height;
  uint16_t needed;
  SetUpRowId setUpRow;
};

void InstallBankVariant(BankVariant variant) {
  driverState.selectBank = bankSelectVariants[variant];
}

void Enter(const ChipMode& chipMode, uint16_t memoryKb) {
  AddModeEntry(setUpRoutines[chipMode.setUpRow], 256, chipMode.height, chipMode.width, memoryKb, 0);
}

// BIOS set mode, then get mode: the mode took when the BIOS reports it (or 13h).
bool ModeTakes(uint8_t mode) {
  SetBiosMode(mode);
  Registers r{};
  r.ah = 0x0F;
  callInterrupt(VIDEO_BIOS, r);
  return r.al == mode || r.al == MODE_13H;
}

// Enters the mode when it takes and enough banks answer in it.
void TryMeasured(const ChipMode& chipMode) {
  if (!ModeTakes(chipMode.mode)) return;
  uint16_t banks = MeasureVideoBanks();
  if (banks >= chipMode.needed) Enter(chipMode, uint16_t(banks * KB_PER_BANK));
}

template <int N>
void TryMeasuredModes(const ChipMode (&modes)[N], int count = N) {
  for (int i = 0; i < count; ++i) TryMeasured(modes[i]);
}

uint8_t ReadSequencer(uint8_t index) { return readIndexedRegister(SEQUENCER_PORT, index); }
uint8_t ReadGraphics(uint8_t index) { return readIndexedRegister(GRAPHICS_PORT, index); }

// --- ATI: "31" at C000:0040.
constexpr ChipMode ATI_MODES[] = {{0x61, 640, 350, 4, ROW_ATI_640X350},
                                  {0x62, 640, 480, 6, ROW_ATI_640X480},
                                  {0x63, 800, 600, 8, ROW_ATI_800X600}};

int16_t ProbeAti() {
  if (peekWord(ROM_SEGMENT, 0x40) != 0x3133) return ADAPTER_NONE;
  InstallBankVariant(BANK_ATI);
  TryMeasuredModes(ATI_MODES);
  return ADAPTER_ATI;
}

// --- Genoa: a pointer at C000:0037 to 77h, 11h or 22h, 99h, 66h.
constexpr ChipMode GENOA_MODES[] = {{0x7E, 640, 350, 4, ROW_GENOA_640X350},
                                    {0x5C, 640, 480, 6, ROW_GENOA_640X480},
                                    {0x5E, 800, 600, 8, ROW_GENOA_800X600}};

int16_t ProbeGenoa() {
  uint16_t p = peekByte(ROM_SEGMENT, 0x37);
  uint16_t id = peekWord(ROM_SEGMENT, p);
  if ((id != 0x2277 && id != 0x1177) || peekWord(ROM_SEGMENT, uint16_t(p + 2)) != 0x6699) {
    return ADAPTER_NONE;
  }
  InstallBankVariant(BANK_GENOA);
  TryMeasuredModes(GENOA_MODES);
  return ADAPTER_GENOA;
}

// --- Trident: the version in sequencer 0Bh.
constexpr ChipMode TRIDENT_MODES[] = {{0x5C, 640, 350, 4, ROW_TRIDENT_640X350},
                                      {0x5D, 640, 480, 6, ROW_TRIDENT_640X480},
                                      {0x5E, 800, 600, 8, ROW_TRIDENT_800X600},
                                      {0x62, 1024, 768, 12, ROW_TRIDENT_1024X768}};

int16_t ProbeTrident() {
  uint8_t version = ReadSequencer(0x0B);
  if (version > 0x0F) version = 0;
  if (version < 2) return ADAPTER_NONE;
  const bool second = version == 2;
  InstallBankVariant(second ? BANK_TRIDENT_2 : BANK_TRIDENT_3);
  // Version 2 has no 800x600 or 1024x768 mode.
  TryMeasuredModes(TRIDENT_MODES, second ? 2 : 4);
  return second ? ADAPTER_TRIDENT_2 : ADAPTER_TRIDENT_3;
}

// --- Video Seven: the extension BIOS answers 6F00h with "V7"; the memory comes from 6F07h.
constexpr ChipMode VIDEO_SEVEN_MODES[] = {{0x66, 640, 350, 256, ROW_VIDEO_SEVEN_640X350},
                                          {0x67, 640, 480, 384, ROW_VIDEO_SEVEN_640X480},
                                          {0x69, 800, 600, 512, ROW_VIDEO_SEVEN_800X600}};

// AH of 6F07h: bits 0-6 count 256 KiB blocks of video memory; bit 7 tells the memory type
// (DRAM or VRAM) and is no memory.
constexpr uint16_t VIDEO_SEVEN_KB_PER_UNIT = 256;
constexpr uint8_t VIDEO_SEVEN_MEMORY_BITS = 0x7F;

bool VideoSevenModeTakes(uint8_t mode) {
  Registers r{};
  r.ax = 0x6F05;
  r.bl = mode;
  callInterrupt(VIDEO_BIOS, r);
  r = Registers{};
  r.ax = 0x6F04;
  callInterrupt(VIDEO_BIOS, r);
  return r.al == mode;
}

int16_t ProbeVideoSeven() {
  Registers r{};
  r.ax = 0x6F00;
  r.bx = 0;
  callInterrupt(VIDEO_BIOS, r);
  if (r.bx != 0x5637) return ADAPTER_NONE;
  r = Registers{};
  r.ax = 0x6F07;
  callInterrupt(VIDEO_BIOS, r);
  const uint16_t memoryKb = uint16_t((r.ah & VIDEO_SEVEN_MEMORY_BITS) * VIDEO_SEVEN_KB_PER_UNIT);
  InstallBankVariant(BANK_VIDEO_SEVEN);
  // The 1280-clock timing of its 350-row mode needs the mode control value as well.
  crtcList350B.count = 14;
  for (const ChipMode& chipMode : VIDEO_SEVEN_MODES) {
    if (VideoSevenModeTakes(chipMode.mode) && memoryKb >= chipMode.needed) {
      Enter(chipMode, memoryKb);
    }
  }
  return ADAPTER_VIDEO_SEVEN;
}

// --- Paradise: PR0A (graphics 09h) reads 0; unlocked, it moves the text window by 4 KiB.
constexpr ChipMode PARADISE_MODES[] = {{0x5E, 640, 350, 4, ROW_PARADISE_640X350},
                                       {0x5F, 640, 480, 6, ROW_PARADISE_640X480}};

void SetParadiseBank(uint8_t bank) { setIndexedRegister(GRAPHICS_PORT, 0x09, bank); }

// Writes `high` through bank 1 and `low` through bank 0 at B800:0000, reads both back and puts
// the old bytes back: true when the two banks held the two bytes apart.
bool ParadiseBanksHold(uint8_t high, uint8_t low) {
  constexpr uint16_t TEXT = VIDEO_SEGMENT_TEXT;
  SetParadiseBank(1);
  uint8_t oldHigh = videoReadByte(TEXT, 0);
  videoWriteByte(TEXT, 0, high);
  SetParadiseBank(0);
  uint8_t oldLow = videoReadByte(TEXT, 0);
  videoWriteByte(TEXT, 0, low);
  SetParadiseBank(1);
  uint8_t readHigh = videoReadByte(TEXT, 0);
  SetParadiseBank(0);
  uint8_t readLow = videoReadByte(TEXT, 0);
  SetParadiseBank(1);
  videoWriteByte(TEXT, 0, oldHigh);
  SetParadiseBank(0);
  videoWriteByte(TEXT, 0, oldLow);
  return readHigh == high && readLow == low;
}

int16_t ProbeParadise() {
  if (ReadGraphics(0x09) != 0) return ADAPTER_NONE;
  setIndexedRegister(GRAPHICS_PORT, 0x0F, 0x05);  // unlock PR0-PR4
  bool first = ParadiseBanksHold(0x34, 0x12);
  bool second = ParadiseBanksHold(0x21, 0x43);
  if (!first || !second) return ADAPTER_NONE;
  driverState.panFlags = 2;
  InstallBankVariant(BANK_PARADISE);
  TryMeasuredModes(PARADISE_MODES);
  return ADAPTER_PARADISE;
}

// --- Chips and Technologies: the global id A5h at 104h in set-up mode, and the 5F00h BIOS.
constexpr ChipMode CHIPS_MODES[] = {{0x78, 640, 350, 256, ROW_CHIPS_640X350},
                                    {0x79, 640, 480, 384, ROW_CHIPS_640X480}};

int16_t ProbeChips() {
  outb(CHIPS_SETUP_PORT, 0x1E);
  uint8_t globalId = inb(CHIPS_GLOBAL_ID_PORT);
  outb(CHIPS_SETUP_PORT, 0x0E);
  if (globalId != 0xA5) return ADAPTER_NONE;
  Registers r{};
  r.ax = 0x5F00;
  r.bx = 0;
  callInterrupt(VIDEO_BIOS, r);
  if (r.al != 0x5F || (r.bl & 0xF0) == 0) return ADAPTER_NONE;
  const uint16_t memoryKb = r.bh == 1 ? 512 : r.bh == 2 ? 1024 : 256;
  InstallBankVariant(BANK_CHIPS);
  // The BIOS reports the memory, so it is compared instead of measured.
  for (const ChipMode& chipMode : CHIPS_MODES) {
    if (ModeTakes(chipMode.mode) && memoryKb >= chipMode.needed) Enter(chipMode, memoryKb);
  }
  return ADAPTER_CHIPS;
}

// --- Tseng: the 640x350 mode is 2Dh on most BIOSes, 2Fh on some.
constexpr uint8_t TSENG_ALTERNATE_350 = 0x2F;

// Tries the first tsengModes number, then 2Fh (kept as the first number when it takes).
bool TsengFirstModeTakes() {
  if (ModeTakes(uint8_t(tsengModes[0]))) return true;
  if (!ModeTakes(TSENG_ALTERNATE_350)) return false;
  tsengModes[0] = TSENG_ALTERNATE_350;
  return true;
}

// Enters the 640x350 mode that TsengFirstModeTakes found (its number is tsengModes[0] now, so
// the entry's own mode number is not tried again) when enough banks answer in it.
void TryTsengFirst(const ChipMode& chipMode, bool took) {
  if (!took) return;
  uint16_t banks = MeasureVideoBanks();
  if (banks >= chipMode.needed) Enter(chipMode, uint16_t(banks * KB_PER_BANK));
}

// ET4000: CRT controller 33h (extended start address) holds what is written.
constexpr ChipMode ET4000_350 = {0x2D, 640, 350, 4, ROW_ET4000_640X350};
constexpr ChipMode ET4000_MODES[] = {{0x2E, 640, 480, 6, ROW_ET4000_640X480},
                                     {0x30, 800, 600, 8, ROW_ET4000_800X600},
                                     {0x38, 1024, 768, 12, ROW_ET4000_1024X768}};

int16_t ProbeEt4000() {
  const uint16_t crtc = driverState.crtcPort;
  uint8_t old = readIndexedRegister(crtc, 0x33);
  setIndexedRegister(crtc, 0x33, 0x0C);
  uint8_t readBack = readIndexedRegister(crtc, 0x33);
  setIndexedRegister(crtc, 0x33, old);
  if (readBack != 0x0C) return ADAPTER_NONE;
  driverState.panFlags = 0x10;
  InstallBankVariant(BANK_ET4000);
  TryTsengFirst(ET4000_350, TsengFirstModeTakes());
  TryMeasuredModes(ET4000_MODES);
  return ADAPTER_ET4000;
}

// ET3000: attribute register 16h keeps bit 4 as written.
constexpr uint16_t ET3000_OLD_BIOS_MODES[3] = {0x1A, 0x1C, 0x1D};

int16_t ProbeEt3000() {
  inb(driverState.statusPort);  // the attribute flip-flop to index
  outb(ATTRIBUTE_PORT, 0x16);
  uint8_t old = inb(ATTRIBUTE_READ_PORT);
  outb(ATTRIBUTE_PORT, uint8_t(old ^ 0x10));
  outb(ATTRIBUTE_PORT, 0x16);
  uint8_t changed = inb(ATTRIBUTE_READ_PORT);
  outb(ATTRIBUTE_PORT, old);
  outb(ATTRIBUTE_PORT, 0x20);  // palette address source on: the screen shows again
  if (changed == old) return ADAPTER_NONE;
  driverState.retraceSense ^= STATUS_RETRACE;
  driverState.panFlags = 2;
  InstallBankVariant(BANK_ET3000);
  bool took = TsengFirstModeTakes();
  if (!took) {
    // Early ET3000 BIOSes number the modes from 1Ah.
    for (int i = 0; i < 3; ++i) tsengModes[i] = ET3000_OLD_BIOS_MODES[i];
    took = ModeTakes(uint8_t(tsengModes[0]));
  }
  TryTsengFirst({uint8_t(tsengModes[0]), 640, 350, 4, ROW_ET3000_640X350}, took);
  TryMeasured({uint8_t(tsengModes[1]), 640, 480, 6, ROW_ET3000_640X480});
  TryMeasured({uint8_t(tsengModes[2]), 800, 600, 8, ROW_ET3000_800X600});
  return ADAPTER_ET3000;
}

// --- Ahead: the enable register (graphics 0Fh) reads back 20h on chip A, 21h on chip B.
constexpr ChipMode AHEAD_MODES[] = {{0x60, 640, 350, 4, ROW_AHEAD_640X350},
                                    {0x61, 640, 480, 6, ROW_AHEAD_640X480},
                                    {0x62, 800, 600, 8, ROW_AHEAD_800X600},
                                    {0x63, 1024, 768, 12, ROW_AHEAD_1024X768}};

int16_t ProbeAhead() {
  setIndexedRegister(GRAPHICS_PORT, 0x0F, 0x20);
  uint8_t readBack = ReadGraphics(0x0F);
  if (readBack != 0x20 && readBack != 0x21) return ADAPTER_NONE;
  const bool chipA = readBack == 0x20;
  driverState.panFlags = 0x11;
  InstallBankVariant(chipA ? BANK_AHEAD_A : BANK_AHEAD_B);
  TryMeasuredModes(AHEAD_MODES);
  return chipA ? ADAPTER_AHEAD_A : ADAPTER_AHEAD_B;
}

// The order matters: a probe must not be fooled by a chip tried after it (the ET3000's
// attribute test passes on an ET4000, which is therefore asked first).
constexpr int16_t (*PROBE_ORDER[])() = {
    ProbeAti,      ProbeGenoa, ProbeTrident, ProbeVideoSeven, ProbeParadise,
    ProbeChips,    ProbeEt4000, ProbeEt3000, ProbeAhead,
};

}  // namespace

int16_t ProbeSuperVga() {
  for (auto probe : PROBE_ORDER) {
    int16_t id = probe();
    if (id != ADAPTER_NONE) return id;
  }
  return ADAPTER_NONE;
}

uint16_t MeasureVideoBanks() {
  constexpr uint16_t WINDOW = VIDEO_SEGMENT_GRAPHICS;
  constexpr uint8_t MARK[4] = {0x52, 0x47, 0x47, 0x45};
  constexpr int MARKED_BANKS = 16;
  for (int bank = MARKED_BANKS - 1; bank >= 0; --bank) {
    driverState.selectBank(uint8_t(bank));
    videoWriteByte(WINDOW, 6, uint8_t(bank));
  }
  for (uint16_t i = 0; i < 4; ++i) videoWriteByte(WINDOW, i, MARK[i]);
  uint16_t count = 1;
  for (int bank = 1; bank < MARKED_BANKS; ++bank) {
    driverState.selectBank(uint8_t(bank));
    if (videoReadByte(WINDOW, 6) != bank) break;
    bool wrapped = true;
    for (uint16_t i = 0; i < 4; ++i) wrapped = wrapped && videoReadByte(WINDOW, i) == MARK[i];
    if (wrapped) break;
    videoWriteWord(WINDOW, 4, 0xAA55);
    if (videoReadWord(WINDOW, 4) != 0xAA55) break;
    videoWriteWord(WINDOW, 4, 0x55AA);
    if (videoReadWord(WINDOW, 4) != 0x55AA) break;
    ++count;
  }
  return count;
}
