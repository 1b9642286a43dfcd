#include "platform/host/web/web_keys.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/host/common/key_words.h"
#include "platform/host/web/web_page.h"

namespace pc {

namespace {

constexpr std::array<std::pair<std::string_view, KeypadKey>, 11> KEYPAD = {{
    {"Numpad7", KeypadKey::Home},   {"Numpad8", KeypadKey::Up},     {"Numpad9", KeypadKey::PgUp},
    {"Numpad4", KeypadKey::Left},   {"Numpad5", KeypadKey::Center}, {"Numpad6", KeypadKey::Right},
    {"Numpad1", KeypadKey::End},    {"Numpad2", KeypadKey::Down},   {"Numpad3", KeypadKey::PgDn},
    {"Numpad0", KeypadKey::Insert}, {"NumpadDecimal", KeypadKey::Delete},
}};

// The gray editing keys: the standard BIOS functions give them the keypad's NumLock-off words
// whatever NumLock says.
constexpr std::array<std::pair<std::string_view, KeypadKey>, 10> GRAY = {{
    {"Home", KeypadKey::Home},   {"ArrowUp", KeypadKey::Up},      {"PageUp", KeypadKey::PgUp},
    {"ArrowLeft", KeypadKey::Left}, {"ArrowRight", KeypadKey::Right}, {"End", KeypadKey::End},
    {"ArrowDown", KeypadKey::Down}, {"PageDown", KeypadKey::PgDn},  {"Insert", KeypadKey::Insert},
    {"Delete", KeypadKey::Delete},
}};

constexpr std::array<std::pair<std::string_view, uint16_t>, 9> NAMED = {{
    {"Escape", KEY_ESC},
    {"Enter", KEY_ENTER},
    {"NumpadEnter", KEY_KEYPAD_ENTER},
    {"Backspace", KEY_BACKSPACE},
    {"Tab", KEY_TAB},
    {"NumpadSubtract", KEY_GRAY_MINUS},
    {"NumpadAdd", KEY_GRAY_PLUS},
    {"NumpadMultiply", KEY_GRAY_STAR},
    // The standard read-key function turns the enhanced E02Fh into 352Fh.
    {"NumpadDivide", 0x352F},
}};

}  // namespace

std::optional<uint16_t> WebKeyWord(std::string_view code, int character, int mods) {
  const bool numLock = (mods & PageEvent::NUM_LOCK) != 0;
  for (const auto& [name, key] : KEYPAD)
    if (code == name) return KeypadWords(key).word(numLock);
  for (const auto& [name, key] : GRAY)
    if (code == name) return KeypadWords(key).numLockOff;
  for (const auto& [name, word] : NAMED)
    if (code == name) return word;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
    if (n >= 1 && n <= 10) return FunctionKey(n);
    return std::nullopt;
  }
  // Ctrl or the left Alt with a letter: the letter the layout gives the key, or where it gives
  // none the browser reports (Alt on some systems types other characters), the physical key's.
  // A printable character that is no letter is typed as it is: AltGr, which some systems
  // report as Ctrl with Alt, gives characters such as '@'.
  const bool printable = character >= 0x20 && character < 0x7F;
  char letter = 0;
  if (printable && std::isalpha(character)) letter = char(std::tolower(character));
  else if (!printable && code.size() == 4 && code.substr(0, 3) == "Key")
    letter = char(code[3] - 'A' + 'a');
  if (letter) {
    // Only the left Alt: the right one is AltGr on many layouts.
    if (mods & PageEvent::ALT_LEFT) return AltLetter(letter);
    if (mods & PageEvent::CTRL) return CtrlLetter(letter);
  }
  if (printable) return KeyForCharacter(char(character));
  return std::nullopt;
}

uint16_t WebShiftFlags(int mods) {
  // Low byte: right shift 01h, left shift 02h, Ctrl 04h, Alt 08h, Scroll Lock 10h, NumLock
  // 20h, CapsLock 40h; high byte: left Ctrl 01h, left Alt 02h.
  uint16_t flags = 0;
  if (mods & PageEvent::SHIFT_RIGHT) flags |= 0x01;
  if (mods & PageEvent::SHIFT_LEFT) flags |= 0x02;
  if (mods & PageEvent::CTRL) flags |= 0x04;
  if (mods & PageEvent::ALT) flags |= 0x08;
  if (mods & PageEvent::SCROLL_LOCK) flags |= 0x10;
  if (mods & PageEvent::NUM_LOCK) flags |= 0x20;
  if (mods & PageEvent::CAPS_LOCK) flags |= 0x40;
  if (mods & PageEvent::CTRL_LEFT) flags |= 0x0100;
  if (mods & PageEvent::ALT_LEFT) flags |= 0x0200;
  return flags;
}

}  // namespace pc
