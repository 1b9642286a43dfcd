/*
 * Translates between key names and BIOS words in both directions, from constant tables of scan
 * codes, keypad pairs and named keys. KeyByName tests a name for one form after another and leaves
 * letters and characters to KeyForCharacter, CtrlLetter and AltLetter. KeyName goes the other way,
 * trying candidates from the same tables and functions until one gives the word, so a changed
 * table entry moves both directions together.
 */
#include "platform/host/common/key_words.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

namespace pc {

namespace {

// Scan codes of the US layout's printable characters, for 0x20..0x7E: the key a character sits
// on, shifted or not (the BIOS word carries the same scan code for both).
constexpr std::array<uint8_t, 0x5F> kScanOfCharacter = [] {
  std::array<uint8_t, 0x5F> scan{};
  auto set = [&scan](std::string_view chars, uint8_t code) {
    for (char c : chars) scan[size_t(c - 0x20)] = code;
  };
  set(" ", 0x39);
  set("1!", 0x02); set("2@", 0x03); set("3#", 0x04); set("4$", 0x05); set("5%", 0x06);
  set("6^", 0x07); set("7&", 0x08); set("8*", 0x09); set("9(", 0x0A); set("0)", 0x0B);
  set("-_", 0x0C); set("=+", 0x0D);
  std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  uint8_t firsts[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r) {
    // Neighbouring letters of a row have consecutive codes: 't' is index 4 of the first row, so
    // 0x10 + 4 = 0x14.
    for (size_t i = 0; i < rows[r].size(); ++i) {
      char lower = rows[r][i];
      char upper = char(lower - 'a' + 'A');
      set({&lower, 1}, uint8_t(firsts[r] + i));
      set({&upper, 1}, uint8_t(firsts[r] + i));
    }
  }
  set("[{", 0x1A); set("]}", 0x1B); set(";:", 0x27); set("'\"", 0x28); set("`~", 0x29);
  set("\\|", 0x2B); set(",<", 0x33); set(".>", 0x34); set("/?", 0x35);
  return scan;
}();

struct NamedKey {
  std::string_view name;
  KeyWords words;
};

constexpr KeyWords Same(uint16_t word) { return {word, word}; }

// Indexed by KeypadKey, so the entries must stay in the enum's order. Both words of a pair share
// the scan code; NumLock fills the low byte with the digit or point.
constexpr std::array kKeypad = {
    KeyWords{0x4700, 0x4737}, KeyWords{0x4800, 0x4838}, KeyWords{0x4900, 0x4939},
    KeyWords{0x4B00, 0x4B34}, KeyWords{0x4C00, 0x4C35}, KeyWords{0x4D00, 0x4D36},
    KeyWords{0x4F00, 0x4F31}, KeyWords{0x5000, 0x5032}, KeyWords{0x5100, 0x5133},
    KeyWords{0x5200, 0x5230}, KeyWords{0x5300, 0x532E},
};

// KeyName takes the first match here before it tries characters, so 0x3920 reads back as Space and
// 0x0D3D as Equals. The keypad's centre key has no entry and thus no name.
constexpr std::array kNamedKeys = {
    NamedKey{"Esc", Same(KEY_ESC)},
    NamedKey{"Enter", Same(KEY_ENTER)},
    NamedKey{"KeypadEnter", Same(KEY_KEYPAD_ENTER)},
    NamedKey{"Space", Same(0x3920)},
    NamedKey{"Tab", Same(KEY_TAB)},
    NamedKey{"Backspace", Same(KEY_BACKSPACE)},
    NamedKey{"Home", kKeypad[size_t(KeypadKey::Home)]},
    NamedKey{"Up", kKeypad[size_t(KeypadKey::Up)]},
    NamedKey{"PgUp", kKeypad[size_t(KeypadKey::PgUp)]},
    NamedKey{"Left", kKeypad[size_t(KeypadKey::Left)]},
    NamedKey{"Right", kKeypad[size_t(KeypadKey::Right)]},
    NamedKey{"End", kKeypad[size_t(KeypadKey::End)]},
    NamedKey{"Down", kKeypad[size_t(KeypadKey::Down)]},
    NamedKey{"PgDn", kKeypad[size_t(KeypadKey::PgDn)]},
    NamedKey{"Insert", kKeypad[size_t(KeypadKey::Insert)]},
    NamedKey{"Delete", kKeypad[size_t(KeypadKey::Delete)]},
    NamedKey{"GrayMinus", Same(KEY_GRAY_MINUS)},
    NamedKey{"GrayPlus", Same(KEY_GRAY_PLUS)},
    NamedKey{"Equals", Same(0x0D3D)},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<uint16_t> KeyForCharacter(char c) {
  // Also keeps the table index in range: where char is signed, bytes from 0x80 up are negative and
  // fail the first test.
  if (c < 0x20 || c > 0x7E) return std::nullopt;
  return uint16_t(kScanOfCharacter[size_t(c - 0x20)] << 8 | uint8_t(c));
}

std::optional<uint16_t> CtrlLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  char lower = char(std::tolower(static_cast<unsigned char>(letter)));
  // Ctrl-C: 'c' has scan code 0x2E and is the third letter, giving 0x2E03.
  return uint16_t(kScanOfCharacter[size_t(lower - 0x20)] << 8 | (lower - 'a' + 1));
}

std::optional<uint16_t> AltLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  char lower = char(std::tolower(static_cast<unsigned char>(letter)));
  return uint16_t(kScanOfCharacter[size_t(lower - 0x20)] << 8);
}

std::optional<std::string> KeyName(uint16_t word, bool numLock) {
  // 0x4737 is Home only with NumLock on; with it off nothing matches, since the character '7' is
  // 0x0837.
  for (const NamedKey& key : kNamedKeys)
    if (key.words.word(numLock) == word) return std::string(key.name);
  for (int n = 1; n <= 10; ++n)
    if (FunctionKey(n) == word) return std::string("F").append(std::to_string(n));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (CtrlLetter(letter) == word) return std::string("Ctrl-") + letter;
    if (AltLetter(letter) == word) return std::string("Alt-") + letter;
  }
  // A script reads '#' as the start of a comment, so that key keeps its raw word.
  char c = char(word & 0xFF);
  // The whole word must match, not just its low byte: '*' types 0x092A, so the keypad's 0x372A
  // gets no name.
  if (c != '#' && KeyForCharacter(c) == word) return std::string(1, c);
  return std::nullopt;
}

KeyWords KeypadWords(KeypadKey key) { return kKeypad[size_t(key)]; }

std::optional<KeyWords> KeyByName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.size() == 1) {
    if (auto word = KeyForCharacter(name[0])) return Same(*word);
    return std::nullopt;
  }
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    unsigned value = 0;
    std::string_view digits = name.substr(2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end test turns away
    // 0x1G; the last test turns away 0x10000.
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF)
      return std::nullopt;
    return Same(uint16_t(value));
  }
  for (const NamedKey& key : kNamedKeys) {
    if (EqualNoCase(name, key.name)) return key.words;
  }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // "F" alone fails to parse and F11 fails the range; F10 gives (0x3A + 10) << 8 = 0x4400.
    if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10)
      return Same(FunctionKey(n));
  }
  // Six characters fit Ctrl- and five fit Alt-, each with one letter. Ctrl-1 passes this test but
  // leaves word empty, so it ends in nullopt.
  if ((name.size() == 6 && name[4] == '-') || (name.size() == 5 && name[3] == '-')) {
    std::string_view modifier = name.substr(0, name.size() - 2);
    char letter = name.back();
    std::optional<uint16_t> word;
    if (EqualNoCase(modifier, "Ctrl")) word = CtrlLetter(letter);
    if (EqualNoCase(modifier, "Alt")) word = AltLetter(letter);
    if (word) return Same(*word);
  }
  return std::nullopt;
}

}  // namespace pc
