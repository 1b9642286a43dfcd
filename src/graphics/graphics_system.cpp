#include "graphics/graphics_system.h"

#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/packed_routines.h"
#include "driver/planar_routines.h"
#include "graphics/chip_probes.h"
#include "driver/graphics_state.h"
#include "graphics/mode_setup.h"
#include "graphics/routine_sets.h"
#include "input/mouse.h"
#include "platform/machine.h"

ModeEntry modeTable[MODE_TABLE_SIZE] = {MODE_TABLE_END};
int16_t savedBiosMode = SAVED_BIOS_MODE_AT_LOAD;
std::array<uint16_t, 3> tsengModes = TSENG_MODES_AT_LOAD;

namespace {


// Memory levels count 128 KiB.
constexpr uint16_t KB_PER_LEVEL = 128;

int modeCount = 0;

void ClearModeTable() {
  modeCount = 0;
  modeTable[0] = MODE_TABLE_END;
}

// The EGA information call leaves BL alone when there is no EGA (or VGA) BIOS. A monochrome
// EGA or one with 64 KiB cannot hold the 640x350x16 screen. Returns the memory level, 0 when
// there is no usable EGA.
uint16_t ProbeEga() {
  Registers r{};
  r.ah = 0x12;
  r.bl = 0x10;
  callInterrupt(VIDEO_BIOS, r);
  driverState.hasVgaScanBit = 0;
  if (r.bl == 0x10) return 0;
  if (r.bh != 0 || r.bl == 0) return 0;
  return r.bl == 3 ? 2 : 1;
}

// The functionality call exists on a VGA BIOS only; the static table it points to says
// whether mode 12h is supported. Returns the memory level, 0 when it is not a VGA.
uint16_t ProbeVga() {
  uint8_t state[64] = {};
  Registers r{};
  r.ax = 0x1B00;
  r.bx = 0;
  r.di = 0;
  r.buffer = state;
  callInterrupt(VIDEO_BIOS, r);
  uint16_t level = 0;
  if (r.al == 0x1B) {
    uint16_t tableOffset = uint16_t(state[0] | state[1] << 8);
    uint16_t tableSegment = uint16_t(state[2] | state[3] << 8);
    const uint8_t* staticTable = resolveFarPointer(tableSegment, tableOffset);
    constexpr uint8_t MODE_12H_SUPPORTED = 0x04;
    if (staticTable[2] & MODE_12H_SUPPORTED) level = state[0x31] >= 3 ? 2 : 1;
  }
  driverState.hasVgaScanBit = level;
  return level;
}

void SetBiosModeWord(uint16_t modeWord) {
  Registers r{};
  r.ax = modeWord;
  callInterrupt(VIDEO_BIOS, r);
}

const ModeEntry* FindMode() {
  int16_t egaOnly = int16_t(graphicsState.modeFlags & MODE_FLAG_EGA);
  for (const ModeEntry* entry = modeTable; entry->colors != -1; ++entry) {
    if (entry->colors == graphicsState.colorCount &&
        entry->height == int16_t(graphicsState.screenHeight) &&
        entry->width == int16_t(graphicsState.screenWidth) && entry->egaOnly == egaOnly) {
      return entry;
    }
  }
  return nullptr;
}

void StoreMetrics(int16_t width, int16_t height, int16_t colors, int16_t flags) {
  graphicsState.screenWidth = uint16_t(width);
  graphicsState.screenHeight = uint16_t(height);
  graphicsState.colorCount = colors;
  graphicsState.modeFlags = flags;
}

}  // namespace

// The table has room for every mode a board can offer: one EGA, two VGA and four chip modes.
void AddModeEntry(void (*setUp)(), int16_t colors, int16_t height, int16_t width,
                  uint16_t memoryKb, int16_t egaOnly) {
  if (modeCount >= MODE_TABLE_SIZE - 1) return;
  modeTable[modeCount] = {setUp, colors, height, width, memoryKb, egaOnly};
  ++modeCount;
  modeTable[modeCount] = MODE_TABLE_END;
}

GraphicsSystem::GraphicsSystem() {
  graphicsState.adapter = -1;
  graphicsState.writeMode = Replace;
  graphicsState.glyphMask = 0xFFFF;
  graphicsState.charHeight = 16;
  graphicsState.charWidth = 8;
}

int16_t GraphicsSystem::DetectAdapter() {
  if (savedBiosMode == -1) {
    Registers r{};
    r.ah = 0x0F;
    callInterrupt(VIDEO_BIOS, r);
    savedBiosMode = int16_t(r.al);  // function 00h in the high byte
    driverState.crtcPort = peekWord(0x0040, 0x0063);
    driverState.statusPort = uint16_t(driverState.crtcPort + 6);
  }
  ClearModeTable();
  int16_t id = ADAPTER_NONE;

  uint16_t egaLevel = ProbeEga();
  if (egaLevel != 0) {
    id = ADAPTER_EGA;
    AddModeEntry(SetUpEga640x350, 16, 350, 640, uint16_t(egaLevel * KB_PER_LEVEL), 1);
    uint16_t vgaLevel = ProbeVga();
    if (vgaLevel != 0) {
      id = ADAPTER_VGA;
      uint16_t memoryKb = uint16_t(vgaLevel * KB_PER_LEVEL);
      AddModeEntry(SetUpVga640x350, 16, 350, 640, memoryKb, 0);
      AddModeEntry(SetUpVga640x480, 16, 480, 640, memoryKb, 0);
      int16_t chip = ProbeSuperVga();
      if (chip != ADAPTER_NONE) id = chip;
    }
  }

  graphicsState.adapter = id;
  SetBiosModeWord(uint16_t(savedBiosMode));
  return id != ADAPTER_NONE ? 0 : -1;
}

int16_t GraphicsSystem::IsModeAvailable(int16_t width, int16_t height, int16_t colors,
                                        int16_t flags) {
  StoreMetrics(width, height, colors, flags);
  const ModeEntry* entry = FindMode();
  if (entry == nullptr) return 0;
  graphicsState.videoMemoryKb = entry->memoryKb;
  return -1;
}

int16_t GraphicsSystem::SetMode(int16_t width, int16_t height, int16_t colors, int16_t flags) {
  StoreMetrics(width, height, colors, flags);
  const ModeEntry* entry = FindMode();
  if (entry == nullptr) return -1;
  graphicsState.videoMemoryKb = entry->memoryKb;
  entry->setUp();
  FillDriverTable(planarRoutines, packedRoutines);
  graphicsState.color = graphicsState.colorCount == 256 ? 254 : 15;
  graphicsState.textBackground = 0;
  SetMouseLimits(0, 0, int16_t(graphicsState.screenWidth - 1),
                 int16_t(graphicsState.screenHeight - 1));
  return 0;
}

void GraphicsSystem::RestoreVideoMode() {
  if (savedBiosMode != -1) SetBiosModeWord(uint16_t(savedBiosMode));
}

// graphicsState is zero-initialised before any constructor runs, so the stores of the
// constructor are never overwritten, whatever the order of the units.
GraphicsSystem graphicsSystem;
