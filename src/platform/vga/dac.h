// The colour DAC (3C6h pixel mask, 3C7h read index / state, 3C8h write index, 3C9h data): 256
// colour registers of three 6-bit components, reached one component at a time with the index
// stepping on after each full triplet.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct DacColor {
  uint8_t red, green, blue;  // 0-63
  bool operator==(const DacColor&) const = default;
};

// The 64 colours of the EGA's rgbRGB lines as DAC values: bits 2-0 red, green, blue at 2/3
// intensity, bits 5-3 the same at 1/3. The VGA's default colour registers hold them too.
constexpr DacColor EgaColor(unsigned value) {
  auto level = [value](unsigned primary, unsigned secondary) {
    return uint8_t((value >> primary & 1) * 0x2A + (value >> secondary & 1) * 0x15);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

class Dac {
 public:
  void setWriteIndex(uint8_t index) { writeIndex_ = index; writePhase_ = 0; reading_ = false; }
  void setReadIndex(uint8_t index) { readIndex_ = index; readPhase_ = 0; reading_ = true; }
  uint8_t writeIndex() const { return writeIndex_; }
  // 3C7h read: 3 after a read index was set, 0 after a write index.
  uint8_t state() const { return reading_ ? 0x03 : 0x00; }

  void writeData(uint8_t value);
  uint8_t readData();

  uint8_t pixelMask() const { return pixelMask_; }
  void setPixelMask(uint8_t mask) { pixelMask_ = mask; }

  const DacColor& operator[](unsigned index) const { return colors_[index & 0xFF]; }
  void set(unsigned index, DacColor color) {
    colors_[index & 0xFF] = {uint8_t(color.red & 0x3F), uint8_t(color.green & 0x3F),
                             uint8_t(color.blue & 0x3F)};
  }

 private:
  std::array<DacColor, 256> colors_{};
  std::array<uint8_t, 3> pending_{};
  uint8_t writeIndex_ = 0, writePhase_ = 0;
  uint8_t readIndex_ = 0, readPhase_ = 0;
  uint8_t pixelMask_ = 0xFF;
  bool reading_ = false;
};

}  // namespace pc
