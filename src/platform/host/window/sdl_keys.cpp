#include "platform/host/window/sdl_keys.h"

#include "platform/host/common/key_words.h"

namespace pc {

namespace {

std::optional<KeypadKey> KeypadOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_KP_7: return KeypadKey::Home;
    case SDLK_KP_8: return KeypadKey::Up;
    case SDLK_KP_9: return KeypadKey::PgUp;
    case SDLK_KP_4: return KeypadKey::Left;
    case SDLK_KP_5: return KeypadKey::Center;
    case SDLK_KP_6: return KeypadKey::Right;
    case SDLK_KP_1: return KeypadKey::End;
    case SDLK_KP_2: return KeypadKey::Down;
    case SDLK_KP_3: return KeypadKey::PgDn;
    case SDLK_KP_0: return KeypadKey::Insert;
    case SDLK_KP_PERIOD: return KeypadKey::Delete;
    default: return std::nullopt;
  }
}

// The gray editing keys beside the keypad: the standard BIOS functions give them the keypad's
// NumLock-off words whatever NumLock says.
std::optional<KeypadKey> GrayKeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_HOME: return KeypadKey::Home;
    case SDLK_UP: return KeypadKey::Up;
    case SDLK_PAGEUP: return KeypadKey::PgUp;
    case SDLK_LEFT: return KeypadKey::Left;
    case SDLK_RIGHT: return KeypadKey::Right;
    case SDLK_END: return KeypadKey::End;
    case SDLK_DOWN: return KeypadKey::Down;
    case SDLK_PAGEDOWN: return KeypadKey::PgDn;
    case SDLK_INSERT: return KeypadKey::Insert;
    case SDLK_DELETE: return KeypadKey::Delete;
    default: return std::nullopt;
  }
}

bool IsKeypadOperator(SDL_Keycode code) {
  return code == SDLK_KP_MINUS || code == SDLK_KP_PLUS || code == SDLK_KP_MULTIPLY ||
         code == SDLK_KP_DIVIDE;
}

bool IsLetter(SDL_Keycode code) { return code >= SDLK_a && code <= SDLK_z; }

}  // namespace

std::optional<uint16_t> SdlKeyWord(const SDL_Keysym& key, bool numLock) {
  SDL_Keycode code = key.sym;
  if (auto pad = KeypadOf(code)) return KeypadWords(*pad).word(numLock);
  if (auto gray = GrayKeyOf(code)) return KeypadWords(*gray).numLockOff;
  if (code >= SDLK_F1 && code <= SDLK_F10) return FunctionKey(int(code - SDLK_F1) + 1);
  switch (code) {
    case SDLK_ESCAPE: return KEY_ESC;
    case SDLK_RETURN: return KEY_ENTER;
    case SDLK_KP_ENTER: return KEY_KEYPAD_ENTER;
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_KP_MINUS: return KEY_GRAY_MINUS;
    case SDLK_KP_PLUS: return KEY_GRAY_PLUS;
    case SDLK_KP_MULTIPLY: return KEY_GRAY_STAR;
    // The standard read-key function turns the enhanced E02Fh into 352Fh.
    case SDLK_KP_DIVIDE: return uint16_t(0x352F);
    default: break;
  }
  if (IsLetter(code)) {
    char letter = char('a' + (code - SDLK_a));
    // Only the left Alt: the right one is AltGr on many layouts, whose characters (AltGr-Q is
    // '@' on a German keyboard) come as text input.
    if (key.mod & KMOD_LALT) return AltLetter(letter);
    if (key.mod & KMOD_CTRL) return CtrlLetter(letter);
  }
  return std::nullopt;
}

bool SdlKeyMakesText(const SDL_Keysym& key, bool numLock) {
  SDL_Keycode code = key.sym;
  if (KeypadOf(code)) return numLock;
  if (IsKeypadOperator(code)) return true;
  if (IsLetter(code) && (key.mod & (KMOD_LALT | KMOD_CTRL))) return true;
  return false;
}

std::vector<uint16_t> SdlTextWords(std::string_view utf8) {
  std::vector<uint16_t> words;
  for (char c : utf8) {
    if (auto word = KeyForCharacter(c)) words.push_back(*word);
  }
  return words;
}

uint16_t SdlShiftFlags(SDL_Keymod mod) {
  // Low byte: right shift 01h, left shift 02h, Ctrl 04h, Alt 08h, Scroll Lock 10h, NumLock
  // 20h, CapsLock 40h; high byte: left Ctrl 01h, left Alt 02h.
  uint16_t flags = 0;
  if (mod & KMOD_RSHIFT) flags |= 0x01;
  if (mod & KMOD_LSHIFT) flags |= 0x02;
  if (mod & KMOD_CTRL) flags |= 0x04;
  if (mod & KMOD_ALT) flags |= 0x08;
  if (mod & KMOD_SCROLL) flags |= 0x10;
  if (mod & KMOD_NUM) flags |= 0x20;
  if (mod & KMOD_CAPS) flags |= 0x40;
  if (mod & KMOD_LCTRL) flags |= 0x0100;
  if (mod & KMOD_LALT) flags |= 0x0200;
  return flags;
}

}  // namespace pc
