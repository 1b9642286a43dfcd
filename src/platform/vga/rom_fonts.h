// The character generator tables of the video BIOS ROM: 8 pixels wide, code page 437, one byte
// per glyph row with bit 7 the leftmost pixel. Converted at build time from the console fonts
// Lat15-VGA8, Lat15-VGA14 and Lat15-VGA16.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 8> FONT_8X8;
extern const std::array<uint8_t, 256 * 14> FONT_8X14;
extern const std::array<uint8_t, 256 * 16> FONT_8X16;

}  // namespace pc
