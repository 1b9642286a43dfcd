// Browser keys to BIOS key words: the keys the user's layout does not decide (editing and
// function keys, the keypad) by the physical key, every other key by the character the layout
// gives it, Ctrl or the left Alt with a letter as the PC's Ctrl or Alt with that letter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// The word for a key going down, given its KeyboardEvent.code, the character it types (0 for
// none) and the PageEvent modifier bits; nullopt when it gives the program nothing.
std::optional<uint16_t> WebKeyWord(std::string_view code, int character, int mods);

// The BIOS shift-state word (0040:0017) for the PageEvent modifier bits.
uint16_t WebShiftFlags(int mods);

}  // namespace pc
