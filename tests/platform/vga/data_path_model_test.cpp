// The adapter's CPU accesses against a plain model of the data path, worked out from the
// register values at every access: planar, odd/even and chain-4 addressing, write modes 0-3
// with every function, rotate, set/reset and enable set/reset, bit masks, map masks, read map
// and read modes 0 and 1, on random memory. The adapter works most of this out when a
// register is written; the model works it out each time, so the two agree only if every
// register write reaches the decode state.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/vga/adapter_fixture.h"

namespace {

using vga_test::Adapter;

struct Addressing {
  const char* name;
  uint8_t memoryMode;  // sequencer register 4
  uint8_t oddEvenMode;  // graphics controller mode register bit 4
};

constexpr std::array<Addressing, 3> ADDRESSINGS = {{
    {"Planar", 0x06, 0x00},
    {"OddEven", 0x02, 0x10},
    {"Chain4", 0x0E, 0x00},
}};

// The register state of one case; the rest of the case's registers come from its seed.
struct DataPathCase {
  Addressing addressing;
  uint8_t writeMode;
  uint8_t function;
};

std::string Name(const DataPathCase& c) {
  static const char* const FUNCTIONS[] = {"Replace", "And", "Or", "Xor"};
  return std::string(c.addressing.name) + "Mode" + std::to_string(c.writeMode) + FUNCTIONS[c.function];
}
void PrintTo(const DataPathCase& c, std::ostream* os) { *os << Name(c); }

// The registers that steer an access, and the model's answers from them.
struct Model {
  uint8_t setReset, enableSetReset, colorCompare, rotate, function, readMap, writeMode;
  bool readCompare;
  uint8_t dontCare, bitMask, mapMask;
  Addressing addressing;

  static uint8_t Rotate(uint8_t value, unsigned count) {
    return count == 0 ? value : uint8_t(value >> count | value << (8 - count));
  }

  // Cell and plane of a window offset for a read in read mode 0.
  void locate(uint32_t offset, uint32_t& cell, unsigned& plane) const {
    if (addressing.memoryMode & 0x08) {
      cell = offset >> 2, plane = offset & 3;
    } else if (!(addressing.memoryMode & 0x04)) {
      cell = offset & ~1u, plane = (readMap & 2) | (offset & 1);
    } else {
      cell = offset, plane = readMap;
    }
  }
  unsigned writePlanes(uint32_t offset) const {
    if (addressing.memoryMode & 0x08) return mapMask & (1u << (offset & 3));
    if (!(addressing.memoryMode & 0x04)) return mapMask & (offset & 1 ? 0x0Au : 0x05u);
    return mapMask;
  }

  uint8_t read(const std::array<uint8_t, 4>& latches, unsigned plane) const {
    if (!readCompare) return latches[plane];
    uint8_t result = 0xFF;
    for (unsigned p = 0; p < 4; ++p) {
      if (!(dontCare >> p & 1)) continue;
      const uint8_t colour = colorCompare >> p & 1 ? 0xFF : 0x00;
      result &= uint8_t(~(latches[p] ^ colour));
    }
    return result;
  }

  uint8_t planeResult(unsigned p, uint8_t value, uint8_t latch) const {
    if (writeMode == 1) return latch;
    uint8_t data, mask = bitMask;
    const uint8_t setResetByte = setReset >> p & 1 ? 0xFF : 0x00;
    switch (writeMode) {
      case 0: data = enableSetReset >> p & 1 ? setResetByte : Rotate(value, rotate); break;
      case 2: data = value >> p & 1 ? 0xFF : 0x00; break;
      default: data = setResetByte, mask &= Rotate(value, rotate); break;
    }
    switch (function) {
      case 1: data &= latch; break;
      case 2: data |= latch; break;
      case 3: data ^= latch; break;
      default: break;
    }
    return uint8_t((data & mask) | (latch & ~mask));
  }
};

class DataPath : public testing::TestWithParam<DataPathCase> {};

TEST_P(DataPath, AccessesMatchTheModelOnRandomMemory) {
  const DataPathCase& c = GetParam();
  std::mt19937 random(uint32_t(c.writeMode * 4 + c.function) * 3 + uint32_t(c.addressing.memoryMode));
  Adapter adapter;
  vga_test::SetMode(0x12);
  pc::VideoMemory& memory = adapter.vga.videoMemory();
  for (uint8_t& b : memory.bytes()) b = uint8_t(random());
  // Memory map 1: the 64 KiB window at A0000h, in every addressing.
  outw(0x3CE, 0x0506);
  outw(0x3C4, uint16_t(0x04 | c.addressing.memoryMode << 8));

  for (int round = 0; round < 64; ++round) {
    Model m{};
    m.addressing = c.addressing;
    m.writeMode = c.writeMode;
    m.function = c.function;
    m.setReset = uint8_t(random() & 0x0F);
    m.enableSetReset = uint8_t(random() & 0x0F);
    m.colorCompare = uint8_t(random() & 0x0F);
    m.rotate = uint8_t(random() & 7);
    m.readMap = uint8_t(random() & 3);
    m.readCompare = random() & 1;
    m.dontCare = uint8_t(random() & 0x0F);
    m.bitMask = uint8_t(random());
    m.mapMask = uint8_t(random() & 0x0F);
    outw(0x3CE, uint16_t(0x00 | m.setReset << 8));
    outw(0x3CE, uint16_t(0x01 | m.enableSetReset << 8));
    outw(0x3CE, uint16_t(0x02 | m.colorCompare << 8));
    outw(0x3CE, uint16_t(0x03 | (m.rotate | m.function << 3) << 8));
    outw(0x3CE, uint16_t(0x04 | m.readMap << 8));
    outw(0x3CE, uint16_t(0x05 | (m.writeMode | (m.readCompare ? 0x08 : 0) | c.addressing.oddEvenMode) << 8));
    outw(0x3CE, uint16_t(0x07 | m.dontCare << 8));
    outw(0x3CE, uint16_t(0x08 | m.bitMask << 8));
    outw(0x3C4, uint16_t(0x02 | m.mapMask << 8));

    for (int access = 0; access < 16; ++access) {
      const uint16_t offset = uint16_t(random());
      uint32_t cell;
      unsigned plane;
      m.locate(offset, cell, plane);
      std::array<uint8_t, 4> latches{};
      for (unsigned p = 0; p < 4; ++p) latches[p] = memory.planeByte(p, cell);
      ASSERT_EQ(videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset), m.read(latches, plane))
          << "round " << round << ", read at " << offset;

      // The write goes to another offset, with the latches of the read.
      const uint16_t target = uint16_t(random());
      const uint8_t value = uint8_t(random());
      uint32_t targetCell;
      unsigned unused;
      m.locate(target, targetCell, unused);
      std::array<uint8_t, 4> expected{};
      const unsigned planes = m.writePlanes(target);
      for (unsigned p = 0; p < 4; ++p)
        expected[p] = planes >> p & 1 ? m.planeResult(p, value, latches[p]) : memory.planeByte(p, targetCell);
      videoWriteByte(VIDEO_SEGMENT_GRAPHICS, target, value);
      for (unsigned p = 0; p < 4; ++p)
        ASSERT_EQ(memory.planeByte(p, targetCell), expected[p])
            << "round " << round << ", write of " << int(value) << " at " << target << ", plane " << p;
    }
  }
}

std::vector<DataPathCase> AllCases() {
  std::vector<DataPathCase> cases;
  for (const Addressing& addressing : ADDRESSINGS)
    for (uint8_t mode = 0; mode < 4; ++mode)
      for (uint8_t function = 0; function < 4; ++function) cases.push_back({addressing, mode, function});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Vga, DataPath, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<DataPathCase>& info) { return Name(info.param); });

}  // namespace
