// Host keys to BIOS key words. Keys that carry a character the host keyboard layout decides
// come as text input instead (see SdlTextWords), so only the keys the layout does not decide
// are mapped here: editing and function keys, the keypad, and Ctrl or left Alt with a letter.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pc {

// The word for a key going down, or nullopt when the key's text input will supply it (or the
// key gives nothing). numLock is the host's NumLock state.
std::optional<uint16_t> SdlKeyWord(const SDL_Keysym& key, bool numLock);

// True when SDL follows this key-down with a text input event that SdlKeyWord already covered
// (keypad digits with NumLock, keypad operators, left Alt or Ctrl with a letter).
bool SdlKeyMakesText(const SDL_Keysym& key, bool numLock);

// The words of a text input event (UTF-8): printable ASCII only, other characters are dropped.
std::vector<uint16_t> SdlTextWords(std::string_view utf8);

// The BIOS shift-state word (0040:0017) for the host's modifier state.
uint16_t SdlShiftFlags(SDL_Keymod mod);

}  // namespace pc
