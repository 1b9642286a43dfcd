// BIOS key words (scan code high, ASCII low) as a PC keyboard with the standard BIOS functions
// gives them: by key name for scripts, by character for typed text, by keypad key for hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The word a key gives with NumLock off and with it on; they differ only on the keypad.
struct KeyWords {
  uint16_t numLockOff;
  uint16_t numLockOn;
  uint16_t word(bool numLock) const { return numLock ? numLockOn : numLockOff; }
};

// A key named as scripts name it: F1-F10, Esc, Enter, KeypadEnter, Space, Home, Up, PgUp, Left,
// Right, End, Down, PgDn, Insert, Delete, Backspace, Tab, GrayMinus, GrayPlus, Equals, Alt-Q,
// Ctrl-T, Ctrl-X, Ctrl-Y, Ctrl-Z, a single printable character, or 0xNNNN for a raw word.
std::optional<KeyWords> KeyByName(std::string_view name);

// The name a script gives the key that types word with NumLock in the given state, as
// KeyByName reads it back: a named key, F1-F10, Ctrl- or Alt- with a letter, or a printable
// character; nullopt for a word no name gives (a script writes it as 0xNNNN).
std::optional<std::string> KeyName(uint16_t word, bool numLock);

// The word of a printable ASCII character (0x20-0x7E) typed on the US layout; nullopt for any
// other character.
std::optional<uint16_t> KeyForCharacter(char c);

// The keypad keys that change with NumLock.
enum class KeypadKey { Home, Up, PgUp, Left, Center, Right, End, Down, PgDn, Insert, Delete };
KeyWords KeypadWords(KeypadKey key);

// Keyboard words that scripts and hosts use by name.
constexpr uint16_t KEY_ALT_Q = 0x1000;
constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_KEYPAD_ENTER = 0xE00D;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_TAB = 0x0F09;
constexpr uint16_t KEY_GRAY_MINUS = 0x4A2D;
constexpr uint16_t KEY_GRAY_PLUS = 0x4E2B;
constexpr uint16_t KEY_GRAY_STAR = 0x372A;
constexpr uint16_t KEY_GRAY_SLASH = 0xE02F;

// The BIOS word of F1..F10 (n = 1..10).
constexpr uint16_t FunctionKey(int n) { return uint16_t((0x3A + n) << 8); }
// Ctrl with a letter: the letter's scan code and its control code (Ctrl-T 0x1414).
std::optional<uint16_t> CtrlLetter(char letter);
// Alt with a letter: the letter's scan code and ASCII 0 (Alt-Q 0x1000).
std::optional<uint16_t> AltLetter(char letter);

}  // namespace pc
